# What `cmake --install` puts where, and the Debian package of `make package`.
install(TARGETS kelvan boardmak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/kelvan.1 man/boardmak.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane/examples
        PATTERN "demo.sh" EXCLUDE)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kelvane team <kelvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Signatures, taglines and origins for a point program's messages; tearline stamping")
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
