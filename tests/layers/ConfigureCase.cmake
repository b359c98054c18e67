# Configures the stand-ins with one case's link (cmake -P, run by the suite) and checks the
# outcome: with EXPECT empty the configuration must pass, otherwise stop with EXPECT in its message.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
          -DKELMORA_SOURCE_DIR=${SOURCE_DIR} -DKELMORA_EXTRA_LINK=${LINK} -DKELMORA_ALLOW_EXTRA=${ALLOW}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT EXPECT)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The configuration failed:\n${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "The configuration passed; it should have stopped with \"${EXPECT}\":\n${output}")
else()
  # CMake wraps long messages: any run of blanks and line ends counts as one blank.
  string(REGEX REPLACE "[ \n]+" " " flat "${output}")
  string(FIND "${flat}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The configuration stopped, but not with \"${EXPECT}\":\n${output}")
  endif()
endif()
