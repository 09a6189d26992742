# Shared build settings and the helpers every folder uses.

set(TERRAMUND_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
set(TERRAMUND_CONTENT_DIR ${CMAKE_CURRENT_SOURCE_DIR}/content)

add_library(terramund_options INTERFACE)
target_compile_options(terramund_options INTERFACE -Wall -Wextra)
if(TERRAMUND_WERROR)
  target_compile_options(terramund_options INTERFACE -Werror)
endif()
if(TERRAMUND_SANITIZE)
  target_compile_options(terramund_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(terramund_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(terramund_options INTERFACE ${TERRAMUND_ROOT})
target_compile_definitions(terramund_options INTERFACE TERRAMUND_CONTENT_DIR="${TERRAMUND_CONTENT_DIR}")

# terramund_library(<name> [DEPENDS <targets>...] [EXCLUDE <regex>...])
# One static library of every .cpp under the calling folder.
function(terramund_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC terramund_options ${ARG_DEPENDS})
endfunction()

# terramund_tests(<name> LABEL <label> [DEPENDS <targets>...])
# One GoogleTest program of every .cpp under the calling folder, each test registered with CTest.
function(terramund_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE terramund_options ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TERRAMUND_FIXTURES_DIR="${TERRAMUND_ROOT}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${ARG_LABEL}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
