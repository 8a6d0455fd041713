# Finds what the optional parts need and decides which are built:
# GRAINFALL_BUILD_TESTS, _AVX512_EMULATION, _PROGRAM_TESTS, _STATIC_CHECKS,
# _INSTALL_CHECKS, _BENCH and _TOOLS. What a build for another system lacks
# is named by that system's packages, and what it cannot use is not asked
# for.

# Adds `entry` ("what|Debian package") to `missing` unless `found` is true.
macro(grainfall_need found entry)
  if(NOT ${found})
    list(APPEND missing "${entry}")
  endif()
endmacro()

# GoogleTest: Debian's libgtest-dev, or else its sources (Debian's
# googletest), which is what a cross build for another processor has. A
# cross build's tests run under the emulator its toolchain file names.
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
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  if(WIN32)
    list(APPEND missing "Wine to run them|wine")
  else()
    list(APPEND missing "qemu-user to run them|qemu-user")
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

# The AVX-512 row's kernels, tested where the processor has no AVX-512 with
# its instructions emulated by SIMDe: native x86-64 builds only.
set(GRAINFALL_BUILD_AVX512_EMULATION FALSE)
if(GRAINFALL_BUILD_TESTS AND GRAINFALL_X86_KERNELS AND NOT CMAKE_CROSSCOMPILING)
  find_path(SIMDE_INCLUDE_DIR simde/x86/avx512.h)
  set(missing)
  grainfall_need(SIMDE_INCLUDE_DIR "SIMDe|libsimde-dev")
  grainfall_decide(GRAINFALL_BUILD_AVX512_EMULATION ${GRAINFALL_TESTS}
                   "the AVX-512 kernels' tests on a processor without AVX-512" "${missing}")
endif()

# The tools: the X11 helper that finds, photographs and closes windows, and
# the icon maker. They are for X11: a Windows build has none.
set(missing)
if(WIN32)
  set(GRAINFALL_BUILD_TOOLS FALSE)
else()
  find_package(X11 QUIET)
  find_package(PNG QUIET)
  grainfall_need(X11_FOUND "X11|libx11-dev${GRAINFALL_FOR_ARCH}")
  grainfall_need(X11_Xtst_FOUND "XTest|libxtst-dev${GRAINFALL_FOR_ARCH}")
  grainfall_need(PNG_FOUND "libpng|libpng-dev${GRAINFALL_FOR_ARCH}")
  grainfall_decide(GRAINFALL_BUILD_TOOLS ${GRAINFALL_TOOLS} "the tools" "${missing}")
endif()
set(tools_missing "${missing}")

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

# Google Benchmark: Debian has it for Linux only.
set(GRAINFALL_BUILD_BENCH FALSE)
if(NOT WIN32)
  set(missing)
  find_package(benchmark QUIET)
  grainfall_need(benchmark_FOUND "Google Benchmark|libbenchmark-dev${GRAINFALL_FOR_ARCH}")
  grainfall_decide(GRAINFALL_BUILD_BENCH ${GRAINFALL_BENCH} "the benchmarks" "${missing}")
endif()
