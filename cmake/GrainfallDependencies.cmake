# Finds what the optional parts need and decides which are built:
# GRAINFALL_BUILD_TESTS, _PROGRAM_TESTS, _STATIC_CHECKS, _BENCH and _TOOLS.

# Adds `entry` ("what|Debian package") to `missing` unless `found` is true.
macro(grainfall_need found entry)
  if(NOT ${found})
    list(APPEND missing "${entry}")
  endif()
endmacro()

# GoogleTest: Debian's libgtest-dev, or else its sources (Debian's
# googletest), which is what a cross build for another processor has.
set(GRAINFALL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built when no GoogleTest is installed")
set(missing)
find_package(GTest QUIET)
if(NOT GTest_FOUND AND NOT EXISTS ${GRAINFALL_GTEST_SOURCE}/CMakeLists.txt)
  if(CMAKE_CROSSCOMPILING)
    list(APPEND missing "GoogleTest|googletest")
  else()
    list(APPEND missing "GoogleTest|libgtest-dev")
  endif()
endif()
grainfall_decide(GRAINFALL_BUILD_TESTS ${GRAINFALL_TESTS} "the tests" "${missing}")
if(GRAINFALL_BUILD_TESTS AND NOT GTest_FOUND)
  set(BUILD_GMOCK OFF CACHE BOOL "")
  set(INSTALL_GTEST OFF CACHE BOOL "")
  add_subdirectory(${GRAINFALL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest 1.11 and later name their targets so themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()

# The tools and Google Benchmark run natively only: a web build has neither,
# and asks for neither.
if(EMSCRIPTEN)
  set(GRAINFALL_BUILD_TOOLS FALSE)
  set(GRAINFALL_BUILD_PROGRAM_TESTS FALSE)
  set(GRAINFALL_BUILD_STATIC_CHECKS FALSE)
  set(GRAINFALL_BUILD_INSTALL_CHECKS FALSE)
  set(GRAINFALL_BUILD_BENCH FALSE)
  return()
endif()

# A library for another processor is Debian's package of that architecture.
set(for_arch "")
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(for_arch ":arm64")
endif()

# The tools: the X11 helper that finds, photographs and closes windows, and
# the icon maker.
set(missing)
find_package(X11 QUIET)
find_package(PNG QUIET)
grainfall_need(X11_FOUND "X11|libx11-dev${for_arch}")
grainfall_need(X11_Xtst_FOUND "XTest|libxtst-dev${for_arch}")
grainfall_need(PNG_FOUND "libpng|libpng-dev${for_arch}")
set(tools_missing "${missing}")
grainfall_decide(GRAINFALL_BUILD_TOOLS ${GRAINFALL_TOOLS} "the tools" "${missing}")

# The tests of the real program run it on this machine, under a preloaded
# probe, headless and on a virtual X display: native Linux builds only. They
# use the tools' libraries, and check the icon and what is installed. With
# the tests asked for, they and the static checks are required too.
set(GRAINFALL_BUILD_PROGRAM_TESTS FALSE)
set(GRAINFALL_BUILD_STATIC_CHECKS FALSE)
set(GRAINFALL_BUILD_INSTALL_CHECKS FALSE)
if(GRAINFALL_BUILD_TESTS AND GRAINFALL_PROGRAM AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
  grainfall_decide(GRAINFALL_BUILD_PROGRAM_TESTS ${GRAINFALL_TESTS} "the tests of the real program" "${tools_missing}")

  grainfall_find_programs(missing clang-tidy|clang-tidy cppcheck|cppcheck)
  grainfall_decide(GRAINFALL_BUILD_STATIC_CHECKS ${GRAINFALL_TESTS} "the static checks" "${missing}")

  grainfall_find_programs(missing desktop-file-validate|desktop-file-utils appstreamcli|appstream
                          lintian|lintian dpkg-shlibdeps|dpkg-dev file|file man|man-db)
  grainfall_decide(GRAINFALL_BUILD_INSTALL_CHECKS ${GRAINFALL_TESTS} "the install checks" "${missing}")
endif()

set(missing)
find_package(benchmark QUIET)
grainfall_need(benchmark_FOUND "Google Benchmark|libbenchmark-dev${for_arch}")
grainfall_decide(GRAINFALL_BUILD_BENCH ${GRAINFALL_BENCH} "the benchmarks" "${missing}")
