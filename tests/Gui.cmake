# Tests of the windowing layer and the windows; they run on Qt's offscreen platform and drive the
# windows with real input events (QtTest).
if(TARGET platform)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  kelmora_test(platform QT LINK platform Qt6::Test)
  if(TARGET fixture)
    kelmora_test(gui QT LINK gui fixture Qt6::Test)
  else()
    kelmora_test(gui QT LINK gui Qt6::Test)
  endif()
endif()
