# Installs the three programs where the desktop finds them (menu entries, icons, AppStream
# data) and describes the Debian package CPack builds from the same install rules.
include(GNUInstallDirs)

set(SUITE_ID_PREFIX org.example)
set(SUITE_VERSION_vanto 1.0)
set(SUITE_VERSION_folvar 2.4)
set(SUITE_VERSION_tolmund 1.1)
set(SUITE_RELEASE_DATE 2026-12-18)
set(SUITE_ICON_SIZES 16 22 24 32 48 64 128 256)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(suite_icon_pngs)
foreach(prog vanto folvar tolmund)
  set(id ${SUITE_ID_PREFIX}.${prog})
  set(PROGRAM_VERSION ${SUITE_VERSION_${prog}})
  target_compile_definitions(${prog} PRIVATE PROGRAM_VERSION="${PROGRAM_VERSION}"
                                             PROGRAM_ID="${id}")
  install(TARGETS ${prog} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/${prog}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          RENAME ${id}.desktop)
  configure_file(packaging/${prog}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${id}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(svg ${CMAKE_SOURCE_DIR}/packaging/icons/${prog}.svg)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${id}.svg)
  foreach(size ${SUITE_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${id}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND suite_icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()
add_custom_target(suite_icons ALL DEPENDS ${suite_icon_pngs})

# Manual pages and the package's changelog go compressed, as the distribution keeps them
# (-n: no name or time stamp, so the same source gives the same bytes).
find_program(GZIP gzip REQUIRED)
set(suite_gz_files)
macro(suite_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND suite_gz_files ${output})
endmacro()
foreach(prog vanto folvar tolmund)
  suite_gzip(${CMAKE_SOURCE_DIR}/packaging/man/${prog}.1 ${CMAKE_BINARY_DIR}/packaging/${prog}.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${prog}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
suite_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_target(suite_docs ALL DEPENDS ${suite_gz_files})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/webpage-suite)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME webpage-suite)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Web page suite developers")
set(CPACK_PACKAGE_CONTACT "Web page suite developers <suite@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three desktop programs for writing web pages")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrel (vanto) edits documents on local disks, FTP, FTPS and SFTP servers and\n\
at URLs, with a template language called overlays. The Dunmere Folvarin\n\
(folvar) is an HTML tag editor. Tolmund (tolmund) is an interview that writes\n\
a homepage.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Secure log-ons check servers against the system's certificate authorities.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates")
# Opening a file with its program and driving a browser window are done through these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xdotool")
set(CPACK_STRIP_FILES ON)
include(CPack)
