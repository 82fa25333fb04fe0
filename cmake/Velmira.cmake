# Shared build settings and the two helpers every folder uses.

set(VELMIRA_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(VELMIRA_WERROR)
  list(APPEND VELMIRA_WARNINGS -Werror)
endif()
# GCC 12 warns of overlapping copies in `"text" + std::string` once optimisation inlines it (a false
# report of its own, gone in GCC 13), wherever such a sum is written.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VELMIRA_WARNINGS -Wno-restrict)
endif()

if(VELMIRA_SANITIZE)
  # GCC 12 reports false maybe-uninitialized warnings inside the standard library (std::regex,
  # std::function) once the sanitizers change its inlining.
  list(APPEND VELMIRA_WARNINGS -Wno-maybe-uninitialized)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# velmira_add_library(NAME DIR <dir> [DEPS ...] [PUBLIC_DEPS ...])
# Builds every .cpp below DIR (re-globbed at build time, so new files need no CMake edit).
function(velmira_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VELMIRA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# velmira_add_tests(NAME DIR <dir> [DEPS ...]): one GoogleTest binary for a folder of tests.
function(velmira_add_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${VELMIRA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELMIRA_ASSET_DIR="${VELMIRA_ASSET_DIR}"
    VELMIRA_GENERATED_ASSET_DIR="${VELMIRA_GENERATED_ASSET_DIR}"
    VELMIRA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VELMIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
