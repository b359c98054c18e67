# The suite on a real display: it starts the built program on Xvfb under openbox and drives it
# through the X server (tests/display/DisplaySession.h). Each test runs on a display of its own,
# so ctest runs them side by side.
find_package(X11)
if(TARGET resources AND TARGET kelmora AND TARGET X11::Xtst)
  file(GLOB _display_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/display/*.cpp)
  add_executable(test_display ${_display_srcs})
  target_link_libraries(test_display PRIVATE resources testsupport X11::X11 X11::Xtst GTest::gtest_main)
  add_dependencies(test_display kelmora kelmora-run demo_model)
  # The chart's test compares the curve with the values kelmora-run gives for the same model.
  target_compile_definitions(test_display PRIVATE KELMORA_RUN_PROGRAM="$<TARGET_FILE:kelmora-run>")
  # Each test holds an X server, a window manager and the program, whose runs take a thread per
  # core: it counts as that many of ctest's -j slots, so `ctest -j$(nproc)` runs no more of them
  # side by side than the machine can hold.
  set(KELMORA_DISPLAY_PROCESSORS 3 CACHE STRING "ctest -j slots that one test on a real display takes")
  # ctest's limit on a test grows with the limits inside it (KELMORA_DISPLAY_TIME_FACTOR, else 2
  # where CI is set, as the configuring shell has them): a machine slow enough to need them longer
  # slows the whole test as much.
  set(_display_factor 1)
  if("$ENV{KELMORA_DISPLAY_TIME_FACTOR}" MATCHES "^([0-9]+)(\\.[0-9]*)?$" AND CMAKE_MATCH_1 GREATER 0)
    set(_display_factor ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 MATCHES "[1-9]")
      math(EXPR _display_factor "${_display_factor} + 1")
    endif()
  elseif(NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false" AND NOT "$ENV{CI}" STREQUAL "0")
    set(_display_factor 2)
  endif()
  math(EXPR _display_timeout "300 * ${_display_factor}")
  set(_display_props TIMEOUT ${_display_timeout} LABELS display PROCESSORS ${KELMORA_DISPLAY_PROCESSORS})
  # The drainage dialog where fontconfig gives DejaVu Sans for Arial runs only as the test below.
  gtest_discover_tests(test_display DISCOVERY_TIMEOUT 60
    TEST_FILTER "-ReadableOnDisplay.TheDrainageDialogWhereFontconfigGivesDejaVuForArial"
    PROPERTIES ${_display_props})
  # The drainage dialog once more where fontconfig gives DejaVu Sans for Arial (tests/Gui.cmake).
  add_test(NAME ReadableOnDisplay.ArialAsDejaVuSans COMMAND test_display
           --gtest_filter=ReadableOnDisplay.TheDrainageDialogWhereFontconfigGivesDejaVuForArial)
  set_tests_properties(ReadableOnDisplay.ArialAsDejaVuSans PROPERTIES ${_display_props} ENVIRONMENT
    "FONTCONFIG_FILE=${CMAKE_CURRENT_BINARY_DIR}/arial-as-dejavu.conf")
elseif(TARGET kelmora)
  message(STATUS "The tests on a real display are not built: libxtst-dev is missing (tools/install-deps.sh)")
endif()
