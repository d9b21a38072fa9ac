# What `cmake --install` puts where, and the Debian package of `make package`. The
# package follows Debian policy as lintian checks it: stripped binaries, compressed man
# pages and changelog, a machine-readable copyright file.
set(KELVANE_MAINTAINER "Kelvane maintainers <kelvane@example.org>"
    CACHE STRING "Name and address of the package's maintainer (Maintainer field, changelog)")

install(TARGETS kelvan boardmak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS src/hooks/kelvan-edit src/hooks/kelvan-poll DESTINATION ${CMAKE_INSTALL_BINDIR})

# gzip -9n: maximal compression and no time stamp, so that two builds give the same bytes.
set(kvn_doc_dir ${CMAKE_BINARY_DIR}/debian-doc)
configure_file(cmake/debian/copyright.in ${kvn_doc_dir}/copyright @ONLY)
configure_file(cmake/debian/changelog.in ${kvn_doc_dir}/changelog @ONLY)
set(kvn_gzipped)
foreach(source man/kelvan.1 man/boardmak.1 man/kelvan-edit.1 man/kelvan-poll.1
               ${kvn_doc_dir}/changelog)
  get_filename_component(name ${source} NAME)
  set(target ${kvn_doc_dir}/${name}.gz)
  add_custom_command(OUTPUT ${target}
                     COMMAND gzip -9n -c ${source} > ${target}
                     DEPENDS ${source}
                     WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                     VERBATIM)
  list(APPEND kvn_gzipped ${target})
endforeach()
# The German pages, for `man kelvan` in a German locale.
foreach(name kelvan.1 boardmak.1 kelvan-edit.1 kelvan-poll.1)
  set(target ${kvn_doc_dir}/de/${name}.gz)
  add_custom_command(OUTPUT ${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${kvn_doc_dir}/de
                     COMMAND gzip -9n -c man/de/${name} > ${target}
                     DEPENDS man/de/${name}
                     WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                     VERBATIM)
  list(APPEND kvn_gzipped ${target})
endforeach()
add_custom_target(kvn_compressed_docs ALL DEPENDS ${kvn_gzipped})

install(FILES ${kvn_doc_dir}/kelvan.1.gz ${kvn_doc_dir}/boardmak.1.gz ${kvn_doc_dir}/kelvan-edit.1.gz
              ${kvn_doc_dir}/kelvan-poll.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${kvn_doc_dir}/de/kelvan.1.gz ${kvn_doc_dir}/de/boardmak.1.gz
              ${kvn_doc_dir}/de/kelvan-edit.1.gz ${kvn_doc_dir}/de/kelvan-poll.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES completions/kelvan completions/boardmak
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
install(FILES README.md ${kvn_doc_dir}/copyright ${kvn_doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane/examples
        PATTERN "demo.sh" EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KELVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "signatures, taglines and origins for point program mail")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvane finishes the messages a DOS-style point and mail program writes: a
full-screen selection dialog offers the user's signature blocks, taglines
and origins, with random picks, in-place editing and per-board choices.
.
Started with a poll buffer and /TL, kelvan stamps outgoing mail with a
random tearline and its MAILER token. boardmak turns the host's board
database into the macro file that ties signatures, taglines and origins to
boards, keeping the user's own lines with --merge.")
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
