# The game binary drawing the demo scene offscreen to a PNG, then the PNG
# checked at places of known colour (DemoScreenshot in test_engine_backend).
set(backend_demo_png ${CMAKE_CURRENT_BINARY_DIR}/scenario_backend_demo.png)
add_test(NAME scenario_backend_demo_offscreen
    COMMAND $<TARGET_FILE:nimbra> --assets ${CMAKE_CURRENT_SOURCE_DIR}/assets/demo --scene demo
            --offscreen 540x1170 --frames 5 --screenshot ${backend_demo_png})
set_tests_properties(scenario_backend_demo_offscreen PROPERTIES
    FIXTURES_SETUP backend_demo_png
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
add_test(NAME scenario_backend_demo_pixels
    COMMAND $<TARGET_FILE:test_engine_backend> --gtest_filter=DemoScreenshot.*)
set_tests_properties(scenario_backend_demo_pixels PROPERTIES
    FIXTURES_REQUIRED backend_demo_png
    ENVIRONMENT "NIMBRA_DEMO_SCREENSHOT=${backend_demo_png};SDL_AUDIODRIVER=dummy"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
