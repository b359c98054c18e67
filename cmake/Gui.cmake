# The windowing layer (Qt) and the program's windows, dialogs and reports, one library per folder:
#   platform  -> kbase, language, Qt       resources -> platform
#   dialogs   -> resources, model          results   -> resources, model
#   app       -> dialogs, results, engine  kelmora (app/main) -> app
set(CMAKE_AUTOMOC ON)
kelmora_library(platform DIRS platform LINK kbase language Qt6::Widgets Qt6::PrintSupport)
kelmora_library(resources DIRS resources LINK platform)
kelmora_library(dialogs DIRS dialogs LINK resources model)
kelmora_library(results DIRS results LINK resources model)
kelmora_library(app DIRS app LINK dialogs results engine)
file(GLOB _main_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/main/*.cpp)
if(_main_srcs)
  add_executable(kelmora ${_main_srcs})
  target_link_libraries(kelmora PRIVATE app)
  set_target_properties(kelmora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(kelmora info_folder)
endif()
