# Tests of the windowing layer and the windows; they run on Qt's offscreen platform and drive the
# windows with real input events (QtTest).
if(TARGET platform)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  # Test-only windowing support: the script that answers modal dialogs, and screenshots.
  file(GLOB _gui_support_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/gui/*.cpp)
  add_library(guisupport STATIC ${_gui_support_srcs})
  target_link_libraries(guisupport PUBLIC testsupport platform)
  kelmora_test(platform QT LINK guisupport platform Qt6::Test)
  if(TARGET fixture)
    kelmora_test(gui QT LINK guisupport app fixture Qt6::Test)
  else()
    kelmora_test(gui QT LINK guisupport app Qt6::Test)
  endif()
endif()
