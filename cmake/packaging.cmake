# Installation and the Debian package: the program, the files `torvex --init` writes (made by
# the program itself at build time, so that they are exactly those it embeds), the manual page
# torvex(1) and the documentation; CPack builds a .deb whose dependencies dpkg-shlibdeps finds
# from the libraries the program links.
include(GNUInstallDirs)

install(TARGETS torvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for its PDF joining module in ../lib/torvex/ from its own place.
install(TARGETS torvex_pdfjoin LIBRARY DESTINATION lib/torvex)

set(TORVEX_WORKSPACE_TEMPLATE ${CMAKE_BINARY_DIR}/workspace-template)
add_custom_command(
  OUTPUT ${TORVEX_WORKSPACE_TEMPLATE}/TORVEX.CFG
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TORVEX_WORKSPACE_TEMPLATE}
  COMMAND $<TARGET_FILE:torvex> --init ${TORVEX_WORKSPACE_TEMPLATE}
  DEPENDS torvex
  COMMENT "Writing the workspace files to install")

# Manual pages are installed compressed, without a time stamp in the gzip header.
set(TORVEX_MAN_PAGE ${CMAKE_BINARY_DIR}/man/torvex.1)
add_custom_command(
  OUTPUT ${TORVEX_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/torvex.1 ${TORVEX_MAN_PAGE}
  COMMAND gzip -9nf ${TORVEX_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/torvex.1
  COMMENT "Compressing the manual page")
add_custom_target(torvex_install_files ALL
                  DEPENDS ${TORVEX_WORKSPACE_TEMPLATE}/TORVEX.CFG ${TORVEX_MAN_PAGE}.gz)

install(DIRECTORY ${TORVEX_WORKSPACE_TEMPLATE}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/torvex/workspace)
install(FILES ${TORVEX_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/results-json.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TORVEX project")
set(CPACK_PACKAGE_CONTACT "TORVEX project support <support@torvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "size the pump of a process piping system")
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive design tool for pumping systems in process plants. The engineer builds one \
pumping system (water, other liquids, paper stock) on an 80x25 colour text screen, key by \
key; TORVEX computes every loss, balances the branches, sizes control valves, states the \
pump's duty and prints its reports. The analysis also runs from the command line, as text, \
JSON or CSV.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
