# Engine pieces through the game binary on the test scenes of tests/assets/demo:
# the 40-cell test gallery scrolled by a drag and jumped to cell 30 by its
# button (dumps checked by ScrollScenario in test_engine_toolkit).
set(engine_demo ${CMAKE_CURRENT_SOURCE_DIR}/assets/demo)
set(engine_env "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
set(engine_work ${CMAKE_CURRENT_BINARY_DIR}/scenario_engine_scroll)
file(MAKE_DIRECTORY ${engine_work})
add_test(NAME scenario_engine_scroll
    COMMAND $<TARGET_FILE:nimbra> --assets ${engine_demo} --scene scroll --offscreen 540x1170
            --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/engine/scroll.txt
    WORKING_DIRECTORY ${engine_work})
set_tests_properties(scenario_engine_scroll PROPERTIES
    FIXTURES_SETUP engine_scroll_dumps ENVIRONMENT "${engine_env}")
add_test(NAME scenario_engine_scroll_cells
    COMMAND $<TARGET_FILE:test_engine_toolkit> --gtest_filter=ScrollScenario.*
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenario_engine_scroll_cells PROPERTIES
    FIXTURES_REQUIRED engine_scroll_dumps
    ENVIRONMENT "NIMBRA_SCROLL_DUMPS=${engine_work};${engine_env}")

# The effects scene through the binary: its screenshot checked at known
# pixels (EffectsScreenshot in test_engine_sdl).
add_test(NAME scenario_engine_effects
    COMMAND $<TARGET_FILE:nimbra> --assets ${engine_demo} --scene effects --offscreen 540x1170
            --frames 5 --screenshot scenario_engine_effects.png
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(scenario_engine_effects PROPERTIES
    FIXTURES_SETUP engine_effects_png ENVIRONMENT "${engine_env}")
add_test(NAME scenario_engine_effects_pixels
    COMMAND $<TARGET_FILE:test_engine_sdl> --gtest_filter=EffectsScreenshot.*
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenario_engine_effects_pixels PROPERTIES
    FIXTURES_REQUIRED engine_effects_png
    ENVIRONMENT "NIMBRA_EFFECTS_SCREENSHOT=${CMAKE_CURRENT_BINARY_DIR}/scenario_engine_effects.png;${engine_env}")
