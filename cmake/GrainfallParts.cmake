# The optional parts of the build: the tests, the benchmarks, the tools.
# Each is AUTO (built where what it needs is found), ON (what it needs is
# required) or OFF. What was left out, and why, is gathered for one message
# at the end of the configuration.

function(grainfall_part name doc)
  set(${name} AUTO CACHE STRING "${doc}: AUTO (where what it needs is found), ON or OFF")
  set_property(CACHE ${name} PROPERTY STRINGS AUTO ON OFF)
endfunction()

# Sets `result` to whether a part set to `mode` (AUTO, ON or OFF) is built.
# `missing` lists what it lacks, each entry "what|Debian package". With ON
# anything missing stops the configuration, naming the packages.
function(grainfall_decide result mode label missing)
  set(built FALSE)
  if(NOT mode STREQUAL "AUTO" AND NOT mode)
    set(why "turned off")
  elseif(missing)
    set(whats)
    set(packages)
    foreach(entry IN LISTS missing)
      string(REPLACE "|" ";" pair "${entry}")
      list(GET pair 0 what)
      list(GET pair 1 package)
      list(APPEND whats "${what}")
      list(APPEND packages "${package}")
    endforeach()
    list(JOIN whats ", " whats)
    list(JOIN packages " " packages)
    if(mode STREQUAL "AUTO")
      set(why "need ${whats}: apt-get install ${packages}")
    else()
      message(FATAL_ERROR "Grainfall: ${label} were asked for; not found: ${whats}. "
                          "On Debian or Ubuntu: apt-get install ${packages}")
    endif()
  else()
    set(built TRUE)
  endif()
  if(NOT built)
    set_property(GLOBAL APPEND PROPERTY GRAINFALL_LEFT_OUT "${label} (${why})")
  endif()
  set(${result} ${built} PARENT_SCOPE)
endfunction()

# Sets `result` to the entries "program|Debian package" whose program is not
# found.
function(grainfall_find_programs result)
  set(missing)
  foreach(entry IN LISTS ARGN)
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 program)
    find_program(GRAINFALL_FOUND_${program} ${program})
    if(NOT GRAINFALL_FOUND_${program})
      list(APPEND missing "${entry}")
    endif()
  endforeach()
  set(${result} "${missing}" PARENT_SCOPE)
endfunction()

# Stops the configuration where SDL2 is not found, saying where to get it.
function(grainfall_sdl2_missing)
  if(EMSCRIPTEN)
    set(how "./web.sh builds it for the browser")
  elseif(WIN32)
    set(how "./windows.sh builds it for Windows")
  elseif(GRAINFALL_DEBIAN_ARCH)
    set(how "dpkg --add-architecture ${GRAINFALL_DEBIAN_ARCH} && apt-get update && "
            "apt-get install libsdl2-dev${GRAINFALL_FOR_ARCH}")
  else()
    set(how "apt-get install libsdl2-dev")
  endif()
  string(CONCAT how ${how})
  message(FATAL_ERROR "Grainfall: need SDL2: ${how}, or -DGRAINFALL_PROGRAM=OFF for the kernels and their tests alone")
endfunction()

# The one message: what is built and what was left out.
function(grainfall_report)
  get_property(left_out GLOBAL PROPERTY GRAINFALL_LEFT_OUT)
  if(left_out)
    list(JOIN left_out "; " left_out)
    message(STATUS "Grainfall: left out ${left_out}")
  else()
    if(EMSCRIPTEN)
      message(STATUS "Grainfall: building everything for the browser: the program, its page and the tests")
    elseif(WIN32)
      message(STATUS "Grainfall: building everything for Windows: the program and the tests")
    else()
      message(STATUS "Grainfall: building everything: the program, the tests, the benchmarks and the tools")
    endif()
  endif()
endfunction()
