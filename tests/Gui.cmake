# Tests of the windowing layer and the windows; they run on Qt's offscreen platform and drive the
# windows with real input events (QtTest).
if(TARGET platform)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  # Test-only windowing support: the script that answers modal dialogs, and screenshots.
  file(GLOB _gui_support_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/gui/*.cpp)
  add_library(guisupport STATIC ${_gui_support_srcs})
  target_link_libraries(guisupport PUBLIC testsupport platform)
  kelmora_test(platform QT LINK guisupport platform Qt6::Test)
  # The program started as a user starts it, which the tests of the windows share.
  file(GLOB _app_support_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/app/*.cpp)
  add_library(appsupport STATIC ${_app_support_srcs})
  target_link_libraries(appsupport PUBLIC guisupport app Qt6::Test)
  if(TARGET fixture)
    target_link_libraries(appsupport PUBLIC fixture)
  endif()
  # The dialogs, the results and the application, one program each; the application's tests
  # copy the build's demo.kmr.
  foreach(folder dialogs results)
    kelmora_test(${folder} QT LINK appsupport)
  endforeach()
  kelmora_test(app QT MODEL_FILES LINK appsupport)
  # The test build's extra series in every place that shows one (tools/test-probe.sh); it needs
  # neither the dialogs nor the application.
  if(KELMORA_PROBE_SERIES AND TARGET fixture)
    kelmora_test(probe QT LINK guisupport results engine fixture)
  endif()
  # The dialog layouts once more where fontconfig gives DejaVu Sans for Arial, as on a Debian
  # desktop without fonts-liberation2.
  set(FONT_CACHE_DIR ${CMAKE_CURRENT_BINARY_DIR}/fontconfig-cache)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/dialogs/fonts/arial-as-dejavu.conf.in
                 ${CMAKE_CURRENT_BINARY_DIR}/arial-as-dejavu.conf @ONLY)
  add_test(NAME DialogLayoutTest.ArialAsDejaVuSans COMMAND test_dialogs --gtest_filter=DialogLayoutTest.*)
  set_tests_properties(DialogLayoutTest.ArialAsDejaVuSans PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${CMAKE_CURRENT_BINARY_DIR}/arial-as-dejavu.conf")
endif()
