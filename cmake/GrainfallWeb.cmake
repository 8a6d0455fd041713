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
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  # The loop stays as it is: with Asyncify the program sleeps at a present
  # while the browser draws, about once a display frame (web/pacing.*, in
  # place of SDL's own sleep at every present). ENV lets the page choose
  # SDL's renderer.
  set(pacing ${PROJECT_SOURCE_DIR}/web/pacing)
  target_sources(${target} PRIVATE ${pacing}.cpp)
  target_link_options(${target} PRIVATE -sASYNCIFY -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=['ENV']"
    LINKER:--wrap=SDL_Init LINKER:--wrap=SDL_UpdateTexture LINKER:--wrap=SDL_RenderPresent
    --js-library ${pacing}.js "-sASYNCIFY_IMPORTS=['grainfall_wait_for_frame']" -sASYNCIFY_IGNORE_INDIRECT=1)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pacing}.js)
  # The page and its icon are copied whenever they change, not only when the
  # program is linked again.
  set(page ${PROJECT_SOURCE_DIR}/web/index.html)
  set(icon ${PROJECT_SOURCE_DIR}/data/icons/hicolor/48x48/apps/${GRAINFALL_APP_ID}.png)
  add_custom_command(OUTPUT ${site}/index.html ${site}/favicon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${site}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${site}/favicon.png
    DEPENDS ${page} ${icon})
  add_custom_target(${target}_page ALL DEPENDS ${site}/index.html ${site}/favicon.png)
endfunction()
