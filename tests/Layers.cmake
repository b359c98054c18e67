# The link rules of cmake/Layers.cmake, each case a configuration of the stand-ins in layers/
# with one link more: the case's name, that link, whether the table lets it in first, and the
# message that must stop the configuration (none: it configures).
set(_layer_cases
  "TableAsItIs||NO|"
  "DialogsLinkEngine|dialogs,PUBLIC,engine|NO|Library dialogs links engine, which the table"
  "ResultsLinkDialogs|results,PUBLIC,dialogs|NO|Library results links dialogs, which the table"
  "ProgramLinksModelPrivately|kelmora,PRIVATE,model|NO|Library kelmora links model, which the table"
  "CycleLetIntoTheTable|model,PUBLIC,dialogs|YES|Library model links itself through"
  "QtLetIntoTheEngine|engine,PUBLIC,Qt6::Widgets|YES|Library engine uses the standard library only but links Qt6::Widgets"
)
foreach(_case ${_layer_cases})
  string(REPLACE "|" ";" _fields "${_case}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _link)
  list(GET _fields 2 _allow)
  list(GET _fields 3 _expect)
  add_test(NAME LayerLinks.${_name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}/layers/${_name}
            -DGENERATOR=${CMAKE_GENERATOR} -DLINK=${_link} -DALLOW=${_allow} "-DEXPECT=${_expect}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/ConfigureCase.cmake)
  set_tests_properties(LayerLinks.${_name} PROPERTIES LABELS layers TIMEOUT 60)
endforeach()
