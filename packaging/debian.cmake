# The Debian package, made by CPack's DEB generator from a Release build:
#   cmake -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVENTOREL_BENCH=OFF
#   cmake --build build/release && cpack --config build/release/CPackConfig.cmake -G DEB -B build/release
# gives ventorel-cd4060_<version>_<arch>.deb holding what `cmake --install`
# installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QUENTARO")
# GPL-3.0-or-later: the licence text CPack shows or bundles where a generator
# has room for one. A Debian package has no licence field of its own: it says
# so in share/doc/<package>/copyright (packaging/debian/copyright.in).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT ${VENTOREL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for the RC oscillator of the CD4060, in French")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Ventorel (4) le CD4060 dimensions the RC oscillator of the CD4060, the\n"
    "14-stage CMOS ripple counter with a built-in oscillator. One page gives R1\n"
    "and the range for R2 from a wanted frequency at a chosen output and a\n"
    "capacitor C1; the other gives the base frequency and every output's\n"
    "frequency from R1 and C1. The window and its texts are in French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VENTOREL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VENTOREL_HOMEPAGE})
# The libraries, as dpkg-shlibdeps finds them, and the face the window is
# laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")

# Compressed manual page and changelog, no .comment section, as Debian asks.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/compress.cmake)

include(CPack)
