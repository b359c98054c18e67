# Command-line writer of model files; the build runs it to make the start-up model beside the
# program, where the README's run command starts it.
if(TARGET fixture)
  add_executable(kelmora-fixture ${CMAKE_CURRENT_SOURCE_DIR}/FixtureProgram.cpp)
  target_link_libraries(kelmora-fixture PRIVATE fixture)

  set(_demo ${CMAKE_BINARY_DIR}/demo.kmr)
  add_custom_command(OUTPUT ${_demo}
    COMMAND kelmora-fixture --program-folder ${PROJECT_SOURCE_DIR} demo ${_demo}
    DEPENDS kelmora-fixture ${PROJECT_SOURCE_DIR}/Info/English.txt ${PROJECT_SOURCE_DIR}/Info/langs.txt
            ${PROJECT_SOURCE_DIR}/Info/contam.dat
    COMMENT "Writing demo.kmr"
    VERBATIM)
  add_custom_target(demo_model ALL DEPENDS ${_demo})
endif()
