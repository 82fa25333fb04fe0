# The language catalogues: each po/<code>.po built by msgfmt (which also checks it, the {slots} of
# every text included) into build/<preset>/locale/<code>/LC_MESSAGES/velmira.mo, where a game run
# from the build tree reads it (app/core/DataLayout.h); cmake/Package.cmake installs them.
# tools/i18n/update-po.sh brings the catalogues up to the sources.

find_program(VELMIRA_MSGFMT msgfmt REQUIRED)
set(VELMIRA_CATALOGUE_DIR "${CMAKE_BINARY_DIR}/locale")
file(GLOB velmira_po_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/*.po")
set(VELMIRA_CATALOGUE_CODES)  # "de;es;...", for the install rules
set(velmira_mo_files)
foreach(po IN LISTS velmira_po_files)
  get_filename_component(code "${po}" NAME_WE)
  set(mo "${VELMIRA_CATALOGUE_DIR}/${code}/LC_MESSAGES/velmira.mo")
  add_custom_command(
    OUTPUT "${mo}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VELMIRA_CATALOGUE_DIR}/${code}/LC_MESSAGES"
    COMMAND "${VELMIRA_MSGFMT}" --check --output-file "${mo}" "${po}"
    DEPENDS "${po}"
    COMMENT "Building the ${code} catalogue"
    VERBATIM)
  list(APPEND velmira_mo_files "${mo}")
  list(APPEND VELMIRA_CATALOGUE_CODES "${code}")
endforeach()
add_custom_target(velmira_catalogues ALL DEPENDS ${velmira_mo_files})
