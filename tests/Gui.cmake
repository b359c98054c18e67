# Tests of the windowing layer and the windows; they run on Qt's offscreen platform.
if(TARGET platform)
  # Real mouse and key events for the controls.
  find_package(Qt6 COMPONENTS Test REQUIRED)
  kelmora_test(platform QT LINK platform Qt6::Test)
  if(TARGET fixture)
    kelmora_test(gui QT LINK gui fixture Qt6::Test)
  else()
    kelmora_test(gui QT LINK gui Qt6::Test)
  endif()
endif()
