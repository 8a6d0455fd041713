# Run as a script when the web site is built:
#   cmake -DSITE=folder -DFILES=a,b,... -DTEMPLATES=x.in,y.in -DKEPT=a,x,... -P GrainfallBuildId.cmake
# Names the build by a hash of the named files of the site and of the
# templates, and writes each template X.in into SITE/X with GRAINFALL_BUILD
# that name: the page asks for its files by it, and the service worker keeps
# them under it, so that a new build of any of them is a new worker with a
# cache of its own. SITE/build.json names the build and lists the files the
# page needs (KEPT), for the worker to keep.
string(REPLACE "," ";" files "${FILES}")
string(REPLACE "," ";" templates "${TEMPLATES}")
string(REPLACE "," ";" kept "${KEPT}")
set(hashes)
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  list(APPEND hashes "${file}:${hash}")
endforeach()
foreach(template IN LISTS templates)
  get_filename_component(name ${template} NAME)
  file(SHA256 ${template} hash)
  list(APPEND hashes "${name}:${hash}")
endforeach()
string(SHA256 whole "${hashes}")
string(SUBSTRING ${whole} 0 16 GRAINFALL_BUILD)
foreach(template IN LISTS templates)
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  configure_file(${template} ${SITE}/${name} @ONLY)
endforeach()

set(listed "[]")
foreach(file IN LISTS kept)
  string(JSON at LENGTH "${listed}")
  string(JSON listed SET "${listed}" ${at} "\"${file}\"")
endforeach()
set(build "{}")
string(JSON build SET "${build}" build "\"${GRAINFALL_BUILD}\"")
string(JSON build SET "${build}" files "${listed}")
file(WRITE ${SITE}/build.json "${build}\n")
