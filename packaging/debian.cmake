# The Debian package, made by CPack from what `cmake --install` puts in place: the programs, the
# guide, the desktop files (data/), and the package's own copyright and changelog. dpkg-shlibdeps
# works out the libraries it depends on. scripts/package builds it from the preset "package".

set(TAVISK_MAINTAINER "Brenwick <packages@tavisk.example>")
set(TAVISK_HOMEPAGE "https://tavisk.example")

# The changelog's entry is the release, on its date.
execute_process(COMMAND date --utc --rfc-email --date=${TAVISK_RELEASE_DATE}
    OUTPUT_VARIABLE TAVISK_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)

set(package_doc ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${package_doc}/changelog @ONLY)
add_custom_command(OUTPUT ${package_doc}/changelog.gz
    COMMAND ${GZIP} --best --no-name --force --keep ${package_doc}/changelog
    DEPENDS ${package_doc}/changelog
    VERBATIM)
add_custom_target(tavisk_package_docs ALL DEPENDS ${package_doc}/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${package_doc}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavisk)

# Folders a package creates are 0755 whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavisk)
set(CPACK_PACKAGE_VENDOR Brenwick)
set(CPACK_PACKAGE_CONTACT "${TAVISK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "price quotes for the computer systems you build")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tavisk writes price quotes for the computer systems a PC system integrator\n"
    "builds. The parts of a system go into a ledger that keeps running totals;\n"
    "assembly, delivery and setup charges and a warranty are added as rows, and\n"
    "the customer's details and your own fill the quote's header. Products and\n"
    "prices can be read from supplier web pages in the built-in browser. The quote\n"
    "is printed, previewed, exported as PDF or CSV, or saved as a text file.\n"
    "tavisk-cli reads and writes quotes from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVISK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVISK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the programs link: Qt's window system plugins, so that the window opens,
# and the fonts the printout falls back on.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
