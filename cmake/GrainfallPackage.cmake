# The Debian package: `cpack -G DEB` in the build folder makes
# grainfall_<version>_<arch>.deb from the install rules, its dependencies
# worked out from the binary by dpkg-shlibdeps.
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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRAINFALL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
