# The game binary drawing the demo scene offscreen to PNG, by --screenshot and
# by the script's screenshot line; each PNG is then checked at places of
# known colour (DemoScreenshot in test_engine_sdl). A screenshot that
# cannot be written makes the run fail.
set(backend_demo ${CMAKE_CURRENT_SOURCE_DIR}/assets/demo)
set(backend_env "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
add_test(NAME scenario_backend_demo_offscreen
    COMMAND $<TARGET_FILE:nimbra> --assets ${backend_demo} --scene demo
            --offscreen 540x1170 --frames 5 --screenshot scenario_backend_demo.png
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_test(NAME scenario_backend_demo_script
    COMMAND $<TARGET_FILE:nimbra> --assets ${backend_demo} --scene demo --offscreen 540x1170
            --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/backend/shot.txt
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(scenario_backend_demo_offscreen scenario_backend_demo_script PROPERTIES
    FIXTURES_SETUP backend_demo_png ENVIRONMENT "${backend_env}")
foreach(shot demo script)
    add_test(NAME scenario_backend_${shot}_pixels
        COMMAND $<TARGET_FILE:test_engine_sdl> --gtest_filter=DemoScreenshot.*
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(scenario_backend_${shot}_pixels PROPERTIES
        FIXTURES_REQUIRED backend_demo_png
        ENVIRONMENT "NIMBRA_DEMO_SCREENSHOT=${CMAKE_CURRENT_BINARY_DIR}/scenario_backend_${shot}.png;${backend_env}")
endforeach()
add_test(NAME scenario_backend_bad_screenshot
    COMMAND ${CMAKE_COMMAND} -DNIMBRA=$<TARGET_FILE:nimbra> -DASSETS=${backend_demo}
            -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/backend/badshot.txt
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/backend/badshot.cmake
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(scenario_backend_bad_screenshot PROPERTIES ENVIRONMENT "${backend_env}")

# The window backend on a virtual X display, where xvfb-run is installed:
# the game loop runs for a second and saves the window's last frame.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    add_test(NAME scenario_backend_demo_window
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1080x2340x24"
                $<TARGET_FILE:nimbra> --assets ${backend_demo} --scene demo --seconds 1
                --screenshot scenario_backend_window.png
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(scenario_backend_demo_window PROPERTIES
        FIXTURES_SETUP backend_window_png TIMEOUT 60
        # The X and GL client libraries keep a few allocations to the end of
        # the process; leak checks stay on for every other test.
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    add_test(NAME scenario_backend_window_pixels
        COMMAND $<TARGET_FILE:test_engine_sdl> --gtest_filter=DemoScreenshot.*
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(scenario_backend_window_pixels PROPERTIES
        FIXTURES_REQUIRED backend_window_png
        ENVIRONMENT "NIMBRA_DEMO_SCREENSHOT=${CMAKE_CURRENT_BINARY_DIR}/scenario_backend_window.png;${backend_env}")
endif()
