# The gallery panels through the game binary on save fixtures, checked
# through the state dump (see gallery/check.cmake).
foreach(case five award locked special notrans scroll shots)
    add_test(NAME scenario_gallery_${case}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DASSETS=${PROJECT_SOURCE_DIR}/assets
            -DDIR=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/gallery
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_gallery_${case}
            -DCASE=${case}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/gallery/check.cmake)
endforeach()
