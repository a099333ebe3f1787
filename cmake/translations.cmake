# Each program's texts are translated in translations/PROGRAM_LANG.ts. lrelease makes the .qm
# files beside the programs' prefix in the build tree (share/ next to bin/, as installed), so a
# program finds them from either. `cmake --build build --target update_translations` runs
# lupdate over the sources; the test translations-current fails when that would change a .ts.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(SUITE_TRANSLATION_LANGUAGES de)
set(SUITE_QM_DIR ${CMAKE_BINARY_DIR}/share/webpage-suite/translations)
set(SUITE_LUPDATE_OPTIONS -silent -locations none -no-obsolete -no-ui-lines)
# The shared parts the windows show (status fields, Go to Line, the common questions) go into
# each program's own file; vanto's lower layers translate their messages for the user too.
set(SUITE_LUPDATE_SOURCES_vanto vanto common)
set(SUITE_LUPDATE_SOURCES_folvar folvar common)
set(SUITE_LUPDATE_SOURCES_tolmund tolmund common)

add_custom_target(update_translations)
set(suite_qm_files)
foreach(prog vanto folvar tolmund)
  set(ts_files)
  foreach(lang ${SUITE_TRANSLATION_LANGUAGES})
    set(ts ${CMAKE_SOURCE_DIR}/translations/${prog}_${lang}.ts)
    set(qm ${SUITE_QM_DIR}/${prog}_${lang}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${SUITE_QM_DIR}
      COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
      DEPENDS ${ts} VERBATIM)
    list(APPEND suite_qm_files ${qm})
    list(APPEND ts_files ${ts})
  endforeach()
  add_custom_target(update_translations_${prog}
    COMMAND Qt6::lupdate ${SUITE_LUPDATE_OPTIONS} ${SUITE_LUPDATE_SOURCES_${prog}} -ts ${ts_files}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
  add_dependencies(update_translations update_translations_${prog})
endforeach()
add_custom_target(suite_translations ALL DEPENDS ${suite_qm_files})
foreach(prog vanto folvar tolmund)
  add_dependencies(${prog} suite_translations)
endforeach()
install(FILES ${suite_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/webpage-suite/translations)
