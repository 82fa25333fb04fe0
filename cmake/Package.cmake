# Installing and packaging: what `cmake --install` lays out under a prefix, and the Debian package
# that `cpack` makes of it (./run package). The sources of the desktop entry, the listing, the
# manual page's extra text, the copyright and the changelog are in packaging/; the icon is the
# art's (assets/Icon/velmira.svg).

include(GNUInstallDirs)
# Debian's places for a game: the executable in games/ (/usr/games), its files in
# share/games/velmira. The game finds them from its own folder (app/core/DataLayout.h), so the
# prefix can be anywhere.
set(VELMIRA_INSTALL_BIN games)
set(VELMIRA_INSTALL_DATA "${CMAKE_INSTALL_DATADIR}/games/velmira")
file(RELATIVE_PATH velmira_data_from_bin "/prefix/${VELMIRA_INSTALL_BIN}" "/prefix/${VELMIRA_INSTALL_DATA}")
file(RELATIVE_PATH velmira_locale_from_bin "/prefix/${VELMIRA_INSTALL_BIN}" "/prefix/${CMAKE_INSTALL_LOCALEDIR}")
target_compile_definitions(velmira_app_core PRIVATE VELMIRA_INSTALLED_DATA_DIR="${velmira_data_from_bin}"
                                                   VELMIRA_INSTALLED_CATALOGUE_DIR="${velmira_locale_from_bin}")

set(VELMIRA_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(VELMIRA_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
set(VELMIRA_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/Icon/velmira.svg")
set(VELMIRA_METAINFO "${VELMIRA_PACKAGING_DIR}/com.velmirastudio.velmira.metainfo.xml")

find_program(VELMIRA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELMIRA_HELP2MAN help2man REQUIRED)
find_program(VELMIRA_GZIP gzip REQUIRED)

# The changelog's newest entry and the listing's newest release name the project's version.
file(STRINGS "${VELMIRA_PACKAGING_DIR}/changelog" velmira_changelog_top LIMIT_COUNT 1)
file(READ "${VELMIRA_METAINFO}" velmira_metainfo_text)
string(FIND "${velmira_metainfo_text}" "<release version=\"${PROJECT_VERSION}\"" velmira_release_at)
if(NOT velmira_changelog_top MATCHES "^velmira \\(${PROJECT_VERSION}\\) " OR velmira_release_at EQUAL -1)
  message(FATAL_ERROR "Version ${PROJECT_VERSION} needs an entry at the top of packaging/changelog and a "
                      "<release> in ${VELMIRA_METAINFO}")
endif()

# Icons at the sizes desktops ask the hicolor theme for, rasterised from our SVG.
set(velmira_packaging_files)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  set(png "${VELMIRA_PACKAGING_OUT}/icons/${size}x${size}/velmira.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VELMIRA_PACKAGING_OUT}/icons/${size}x${size}"
    COMMAND "${VELMIRA_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${VELMIRA_ICON_SVG}"
    DEPENDS "${VELMIRA_ICON_SVG}"
    VERBATIM)
  list(APPEND velmira_packaging_files "${png}")
  install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page is the game's own --help, with packaging/velmira.h2m's sections around it.
set(VELMIRA_MAN_PAGE "${VELMIRA_PACKAGING_OUT}/velmira.6")
add_custom_command(
  OUTPUT "${VELMIRA_MAN_PAGE}.gz"
  COMMAND "${VELMIRA_HELP2MAN}" --no-info --section 6 --name "a sewing and dress-up game for young children"
          --include "${VELMIRA_PACKAGING_DIR}/velmira.h2m" --output "${VELMIRA_MAN_PAGE}" $<TARGET_FILE:velmira>
  COMMAND "${VELMIRA_GZIP}" -9nf "${VELMIRA_MAN_PAGE}"
  DEPENDS velmira "${VELMIRA_PACKAGING_DIR}/velmira.h2m"
  COMMENT "Writing the manual page from velmira --help"
  VERBATIM)
list(APPEND velmira_packaging_files "${VELMIRA_MAN_PAGE}.gz")

set(VELMIRA_CHANGELOG "${VELMIRA_PACKAGING_OUT}/changelog")
add_custom_command(
  OUTPUT "${VELMIRA_CHANGELOG}.gz"
  COMMAND "${CMAKE_COMMAND}" -E copy "${VELMIRA_PACKAGING_DIR}/changelog" "${VELMIRA_CHANGELOG}"
  COMMAND "${VELMIRA_GZIP}" -9nf "${VELMIRA_CHANGELOG}"
  DEPENDS "${VELMIRA_PACKAGING_DIR}/changelog"
  VERBATIM)
list(APPEND velmira_packaging_files "${VELMIRA_CHANGELOG}.gz")

# The listing's screenshots: the whole tour is kept in packaging/tour (the install check compares
# an installed game's tour with it), and the pictures the listing names are copied from it, so a
# renamed stop fails the build here.
set(VELMIRA_SCREENSHOTS main-menu dress-grid gameplay stitching dress-up final-photo)
set(VELMIRA_TOUR_DIR "${VELMIRA_PACKAGING_OUT}/tour")
file(GLOB_RECURSE velmira_art CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.svg" "${CMAKE_SOURCE_DIR}/assets/*.json")
set(velmira_screenshot_files)
set(velmira_screenshot_copies)
foreach(name IN LISTS VELMIRA_SCREENSHOTS)
  list(APPEND velmira_screenshot_files "${VELMIRA_PACKAGING_OUT}/screenshots/${name}.png")
  list(APPEND velmira_screenshot_copies COMMAND "${CMAKE_COMMAND}" -E copy "${VELMIRA_TOUR_DIR}/${name}.png"
       "${VELMIRA_PACKAGING_OUT}/screenshots/${name}.png")
endforeach()
add_custom_command(
  OUTPUT ${velmira_screenshot_files}
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VELMIRA_TOUR_DIR}" "${VELMIRA_PACKAGING_OUT}/screenshots"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${VELMIRA_PACKAGING_OUT}/screenshots"
  # Only a failure is worth reading in the build's output: the tour names every picture it takes.
  COMMAND sh -c "\"$0\" --tour \"$1\" --lang en --quiet >/dev/null" $<TARGET_FILE:velmira> "${VELMIRA_TOUR_DIR}"
  ${velmira_screenshot_copies}
  DEPENDS velmira ${velmira_art}
  COMMENT "Taking the listing's screenshots with velmira --tour"
  VERBATIM)
list(APPEND velmira_packaging_files ${velmira_screenshot_files})
add_custom_target(velmira_packaging_files ALL DEPENDS ${velmira_packaging_files})

install(TARGETS velmira RUNTIME DESTINATION ${VELMIRA_INSTALL_BIN})
# Icon/ is the desktop's icon, installed into the icon theme below; the game does not read it.
install(DIRECTORY "${VELMIRA_ASSET_DIR}/" DESTINATION ${VELMIRA_INSTALL_DATA}/assets
        PATTERN "*.md" EXCLUDE PATTERN "Icon" EXCLUDE)
install(DIRECTORY "${VELMIRA_GENERATED_ASSET_DIR}/" DESTINATION ${VELMIRA_INSTALL_DATA}/assets)
install(DIRECTORY "${VELMIRA_PRIMED_RASTER_DIR}/" DESTINATION ${VELMIRA_INSTALL_DATA}/rasters
        FILES_MATCHING PATTERN "*.raster")
install(FILES ${velmira_screenshot_files} DESTINATION ${VELMIRA_INSTALL_DATA}/screenshots)
# The language catalogues where gettext keeps them (cmake/Languages.cmake builds them).
foreach(code IN LISTS VELMIRA_CATALOGUE_CODES)
  install(FILES "${VELMIRA_CATALOGUE_DIR}/${code}/LC_MESSAGES/velmira.mo"
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${code}/LC_MESSAGES)
endforeach()
install(FILES "${VELMIRA_PACKAGING_DIR}/velmira.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${VELMIRA_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${VELMIRA_ICON_SVG}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${VELMIRA_MAN_PAGE}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${VELMIRA_PACKAGING_DIR}/copyright" "${VELMIRA_CHANGELOG}.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmira)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmira)
set(CPACK_PACKAGE_VENDOR "Velmira Studio")
set(CPACK_PACKAGE_CONTACT "Velmira Studio <feedback@velmira-studio.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sewing and dress-up game for young children")
# Lines of the extended description as the control file shows them (under 80 columns).
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Velmira is a touch-screen game for young children, played with a finger or\n"
  "the mouse. The player measures a girl with a tape, picks one of nine dresses,\n"
  "prepares the cloth with a spray, an iron, chalk, pins and scissors, stitches\n"
  "it on a sewing machine, dresses the girl up with shoes, a necklace and a\n"
  "crown, and takes a photo.\n"
  "\n"
  "Nothing leaves the computer: there are no ads from outside, the game's\n"
  "statistics stay in its data folder, and links out of the game wait behind a\n"
  "sum for a grown-up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmira-studio.example/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries the binary links come from dpkg-shlibdeps. Two needs no linked library
# shows are listed by hand: SDL2_mixer, which the sound device loads when it opens
# (platform/sdl/SdlAudio.cpp), and Comic Neue, the font the game opens by its path
# (platform/sdl/FontLocator.cpp). Links open with xdg-open and the pictures folder comes from
# xdg-user-dir, each with a fallback, so those are recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xdg-user-dirs")
include(CPack)
