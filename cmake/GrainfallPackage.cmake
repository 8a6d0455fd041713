# The packages, made from the install rules by `cpack` in the build folder:
# on Linux `cpack -G DEB` makes the Debian package grainfall_<version>_<arch>.deb,
# its dependencies worked out from the binary by dpkg-shlibdeps; on Windows
# `cpack -G ZIP` makes grainfall-<version>-win64.zip, one folder that runs as
# it is.
set(GRAINFALL_MAINTAINER "The Grainfall developers <maintainers@users.noreply.c-seed-a52f6bf8.example>"
    CACHE STRING "The package's maintainer, as name <address>")

set(CPACK_PACKAGE_NAME grainfall)
set(CPACK_PACKAGE_VENDOR "The Grainfall developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "visualiser of the Abelian sandpile model")
set(CPACK_PACKAGE_DESCRIPTION [[
Grainfall drops 400000 grains of sand on the centre of a 600 x 600 field
and lets them topple, pass after pass: every cell that holds four grains or
more hands one to each of its four neighbours. One window shows the pile as
it spreads out and comes to rest as a fractal.
]])
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME grainfall-${PROJECT_VERSION}-win64)
  include(CPack)
  return()
endif()

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(GRAINFALL_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${GRAINFALL_DEBIAN_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRAINFALL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
