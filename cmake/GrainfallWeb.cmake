# Building for the browser with Emscripten (emcmake cmake ...; ./web.sh does
# it). Everything a web build does otherwise than a desktop build is here:
#   - every target is compiled for WebAssembly SIMD, and the vector kernels
#     are built only where it is there: without it GCC's vector extensions
#     compile to scalar code, slower than the plain kernels;
#   - the tests run under node, and see its environment
#     (grainfall_web_tests());
#   - grainfall_web_site(): the program as grainfall.js and grainfall.wasm,
#     in site/ with its page.
# The x86 kernels are left out in src/kernels (Emscripten calls its
# processor x86), and so are the desktop's install rules.

target_compile_options(grainfall_options INTERFACE -msimd128)
target_link_options(grainfall_options INTERFACE -msimd128)
set(CMAKE_REQUIRED_FLAGS "${CMAKE_REQUIRED_FLAGS} -msimd128")

# Emscripten 3.1.6's output loads its .wasm with fetch() where there is one,
# which node 18 and 20 have and which cannot read files.
find_program(GRAINFALL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GRAINFALL_NODE} --no-experimental-fetch)

function(grainfall_web_tests)
  foreach(target IN LISTS ARGN)
    target_link_options(${target} PRIVATE --pre-js ${PROJECT_SOURCE_DIR}/tests/support/node_env.js)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/node_env.js)
  endforeach()
endfunction()

# The program and its page, in site/: any static web server can serve it.
function(grainfall_web_site target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  # The loop stays as it is; around its SDL calls (web/sdl_wraps.cpp) the
  # program sleeps with Asyncify while the browser draws (web/pacing.*), only
  # the presents the browser may show are drawn (web/presents.*), and
  # makes its renderer again after a lost WebGL context (web/context.*). ENV
  # lets the page choose SDL's renderer.
  target_sources(${target} PRIVATE ${web}/sdl_wraps.cpp ${web}/pacing.cpp ${web}/presents.cpp ${web}/context.cpp)
  # Every SDL function that sdl_wraps.cpp has a __wrap_ function for, and no other.
  file(STRINGS ${web}/sdl_wraps.cpp wrappers REGEX "__wrap_SDL_[A-Za-z]+\\(")
  string(REGEX MATCHALL "__wrap_SDL_[A-Za-z]+" wrapped "${wrappers}")
  list(TRANSFORM wrapped REPLACE "^__wrap_" "LINKER:--wrap=")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web}/sdl_wraps.cpp)
  target_link_options(${target} PRIVATE -sASYNCIFY -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=['ENV']"
    ${wrapped} "SHELL:--js-library ${web}/pacing.js" "SHELL:--js-library ${web}/context.js"
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 "-sASYNCIFY_IMPORTS=['grainfall_yield']" -sASYNCIFY_IGNORE_INDIRECT=1)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pacing.js ${web}/context.js)

  # The page's own files are copied whenever they change, not only when the
  # program is linked again; the icons are those make_icons draws.
  set(icons ${PROJECT_SOURCE_DIR}/data/icons)
  set(sources ${web}/page.js ${web}/manifest.webmanifest
              ${icons}/hicolor/48x48/apps/${GRAINFALL_APP_ID}.png ${icons}/web/icon-192.png ${icons}/web/icon-512.png)
  set(names page.js manifest.webmanifest favicon.png icon-192.png icon-512.png)
  set(copies)
  foreach(source name IN ZIP_LISTS sources names)
    add_custom_command(OUTPUT ${site}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${site}/${name}
                       DEPENDS ${source})
    list(APPEND copies ${site}/${name})
  endforeach()
  # The page, the service worker and the list of what the page needs
  # (build.json), named by a hash of the whole site.
  list(APPEND names grainfall.js grainfall.wasm)
  list(JOIN names "," hashed)
  set(templates ${web}/index.html.in ${web}/sw.js.in)
  list(JOIN templates "," templated)
  set(kept index.html page.js grainfall.js grainfall.wasm favicon.png manifest.webmanifest)
  list(JOIN kept "," kept)
  add_custom_command(OUTPUT ${site}/index.html ${site}/sw.js ${site}/build.json
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DFILES=${hashed} -DTEMPLATES=${templated} -DKEPT=${kept}
            -P ${PROJECT_SOURCE_DIR}/cmake/GrainfallBuildId.cmake
    DEPENDS ${target} ${copies} ${templates} ${PROJECT_SOURCE_DIR}/cmake/GrainfallBuildId.cmake
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${copies} ${site}/index.html ${site}/sw.js ${site}/build.json)
endfunction()
