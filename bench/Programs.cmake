# kelmora-run: runs a model file headless and prints the statistics of every result series.
add_executable(kelmora-run ${CMAKE_CURRENT_SOURCE_DIR}/RunProgram.cpp)
target_link_libraries(kelmora-run PRIVATE engine model)
# Its tests run the program itself.
if(TARGET test_tools)
  target_compile_definitions(test_tools PRIVATE KELMORA_RUN_PROGRAM="$<TARGET_FILE:kelmora-run>")
  add_dependencies(test_tools kelmora-run info_folder)
endif()
