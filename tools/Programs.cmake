# Command-line writer of model files; the build runs it to make the start-up model beside the
# program, where the README's run command starts it.
if(TARGET fixture)
  add_executable(kelmora-fixture ${CMAKE_CURRENT_SOURCE_DIR}/FixtureProgram.cpp)
  kelmora_include_folders(kelmora-fixture PRIVATE .)
  target_link_libraries(kelmora-fixture PRIVATE fixture)

  set(_demo ${CMAKE_BINARY_DIR}/demo.kmr)
  set(_bench ${CMAKE_BINARY_DIR}/bench.kmr)
  set(_info ${PROJECT_SOURCE_DIR}/Info/English.txt ${PROJECT_SOURCE_DIR}/Info/langs.txt
            ${PROJECT_SOURCE_DIR}/Info/contam.dat)
  add_custom_command(OUTPUT ${_demo}
    COMMAND kelmora-fixture --program-folder ${PROJECT_SOURCE_DIR} demo ${_demo}
    DEPENDS kelmora-fixture ${_info}
    COMMENT "Writing demo.kmr"
    VERBATIM)
  # The benchmark model, beside the start-up model.
  add_custom_command(OUTPUT ${_bench}
    COMMAND kelmora-fixture --program-folder ${PROJECT_SOURCE_DIR} bench ${_bench}
    DEPENDS kelmora-fixture ${_info}
    COMMENT "Writing bench.kmr"
    VERBATIM)
  # The small model in a folder of its own, as the start-up model of a program started there.
  set(_small ${CMAKE_BINARY_DIR}/small/demo.kmr)
  add_custom_command(OUTPUT ${_small}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/small
    COMMAND kelmora-fixture --program-folder ${PROJECT_SOURCE_DIR} small ${_small}
    DEPENDS kelmora-fixture ${_info}
    COMMENT "Writing small/demo.kmr"
    VERBATIM)
  add_custom_target(demo_model ALL DEPENDS ${_demo} ${_bench} ${_small})
endif()
