# Tests of the windowing layer and the windows; they run on Qt's offscreen platform.
if(TARGET platform)
  kelmora_test(platform QT LINK platform)
  if(TARGET fixture)
    kelmora_test(gui QT LINK gui fixture)
  else()
    kelmora_test(gui QT LINK gui)
  endif()
endif()
