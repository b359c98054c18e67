# kelmora-run: runs a model file headless and prints the statistics of every result series.
add_executable(kelmora-run ${CMAKE_CURRENT_SOURCE_DIR}/RunProgram.cpp)
target_link_libraries(kelmora-run PRIVATE engine model)
