# The game binary's command line tells the truth: a table of command lines
# with their exit codes and messages (see driver/cli.cmake).
set(driver_cli_game --assets ${PROJECT_SOURCE_DIR}/assets --data-dir data)
set(driver_cli_probe --assets ${CMAKE_CURRENT_SOURCE_DIR}/assets --scene probe)
function(driver_cli name exit match)
    cmake_parse_arguments(PARSE_ARGV 3 X "" "NOMATCH;MAX_LINES;LOG;LOG_MATCH;PROGRAM" "ARGS")
    if(NOT DEFINED X_PROGRAM)
        set(X_PROGRAM $<TARGET_FILE:nimbra>)
    endif()
    set(extra)
    foreach(v NOMATCH MAX_LINES LOG LOG_MATCH)
        if(DEFINED X_${v})
            list(APPEND extra "-D${v}=${X_${v}}")
        endif()
    endforeach()
    # Passed joined by '|': a ;-list would reach the script as one argument.
    list(JOIN X_ARGS "|" args)
    add_test(NAME scenario_driver_cli_${name}
        COMMAND ${CMAKE_COMMAND} -DNIMBRA=${X_PROGRAM} "-DARGS=${args}" -DEXIT=${exit}
            "-DMATCH=${match}" ${extra} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_driver_cli_${name}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/cli.cmake)
    set_tests_properties(scenario_driver_cli_${name} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

# Backends that cannot go together, and screenshots where nothing is drawn.
driver_cli(headless_and_offscreen 2 "--headless and --offscreen cannot be combined"
    ARGS --headless --offscreen 100x200 ${driver_cli_probe})
driver_cli(headless_screenshot 2 "--screenshot needs drawing: use --offscreen WxH"
    ARGS --headless --screenshot shot.png ${driver_cli_probe})
driver_cli(headless_screenshot_line 2 "headless_shot.txt: line 2: screenshot needs drawing"
    ARGS --headless --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/headless_shot.txt
         ${driver_cli_probe})
driver_cli(offscreen_screenshot_line 0 ".*"
    ARGS --offscreen 54x117 --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/headless_shot.txt
         ${driver_cli_probe})
# A missing assets folder stops the run at once with one message.
driver_cli(missing_assets 2 "nimbra: assets folder '/nonexistent/assets' is missing or unreadable"
    MAX_LINES 1 ARGS --headless --frames 5 --assets /nonexistent/assets)
driver_cli(bad_log_level 2 "bad value for --log-level: 'loud'" ARGS --log-level loud)
# Quiet by default: the game's debug lines (every save writes some) stay out
# of stderr but all reach --log; --log-level info shows them.
driver_cli(quiet_by_default 0 ".*" NOMATCH "(^|\n)D " ARGS --headless --frames 30 --log game.log ${driver_cli_game}
    LOG game.log LOG_MATCH "D \\[KQ\\]KivSdkMgr: SaveUserData")
driver_cli(log_level_info 0 "D \\[KQ\\]" ARGS --headless --frames 30 --log-level info
    ${driver_cli_game})
driver_cli(log_level_error 1 "^E \\[KQ\\]Driver: script line 1 failed; no object at path=Yard/NoSuchCat\n$"
    ARGS --headless --frames 30 --log-level error
         --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/missing.txt ${driver_cli_probe})
# Without a display scripts/run draws offscreen rather than skipping
# screenshots headless; a backend chosen by hand is left alone.
find_program(DRIVER_CLI_ENV env)
driver_cli(run_without_display 0 "build/release/nimbra --offscreen 1080x2340 --frames 3"
    PROGRAM ${DRIVER_CLI_ENV}
    ARGS -u DISPLAY -u WAYLAND_DISPLAY NIMBRA_RUN_PRINT=1 ${PROJECT_SOURCE_DIR}/scripts/run --frames 3)
driver_cli(run_without_display_headless 0 "build/release/nimbra --headless --frames 3\n$"
    PROGRAM ${DRIVER_CLI_ENV}
    ARGS -u DISPLAY -u WAYLAND_DISPLAY NIMBRA_RUN_PRINT=1 ${PROJECT_SOURCE_DIR}/scripts/run
         --headless --frames 3)
