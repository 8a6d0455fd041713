# Run as a script when the web site is built:
#   cmake -DSITE=folder -DFILES=a,b,... -DTEMPLATE=sw.js.in -P GrainfallServiceWorker.cmake
# Writes SITE/sw.js from the template, with GRAINFALL_SITE_HASH a hash of the
# named files of the site: a new build of any of them is a new worker with a
# cache of its own.
string(REPLACE "," ";" files "${FILES}")
set(hashes)
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  list(APPEND hashes "${file}:${hash}")
endforeach()
string(SHA256 whole "${hashes}")
string(SUBSTRING ${whole} 0 16 GRAINFALL_SITE_HASH)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
