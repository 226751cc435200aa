# The home screen's layout on phones from 3:4 to 9:21, with a notch's
# safe-area insets, on a small window and on a landscape one (the portrait
# game in a centred column): a played save drawn offscreen at each size, its state
# dump checked by nimbra_layout_check (buttons inside the safe area, yard
# props and cats inside the free yard area, no two touch targets overlapping).
add_executable(nimbra_layout_check ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/layout/LayoutCheck.cpp)
target_link_libraries(nimbra_layout_check PRIVATE nlohmann_json::nlohmann_json nimbra_warnings)

function(layout_scenario name size insets)
    add_test(NAME scenario_layout_${name}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DCHECK=$<TARGET_FILE:nimbra_layout_check>
            -DHERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/layout
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_layout_${name}
            -DSIZE=${size} -DINSETS=${insets}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/layout/check.cmake)
    set_tests_properties(scenario_layout_${name} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

layout_scenario(16x9 1080x1920 "")
layout_scenario(18x9 1080x2160 "")
layout_scenario(19x9 1080x2340 "")
layout_scenario(21x9 1080x2520 "")
layout_scenario(4x3 1200x1600 "")
layout_scenario(notch 1080x2340 "110,0,70,0")
layout_scenario(window 540x700 "")
layout_scenario(landscape 1600x900 "")
