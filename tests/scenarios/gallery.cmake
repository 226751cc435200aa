# The gallery panels through the game binary on save fixtures, checked
# through the state dump (see gallery/check.cmake).
foreach(case five award locked special notrans scroll shots)
    nimbra_scenario(gallery_${case} ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/gallery/check.cmake
        DEFINES HERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/gallery CASE=${case})
endforeach()
