# Checks of the generated assets. The tools run on the system's python3,
# which carries python3-fonttools (scripts/setup installs it).
find_program(NIMBRA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT NIMBRA_SYSTEM_PYTHON)
    find_program(NIMBRA_SYSTEM_PYTHON python3 REQUIRED)
endif()

# Every character of every text under assets/ has a glyph in the shipped font.
add_test(NAME assets_font_covers_texts
         COMMAND ${NIMBRA_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/font/check)

# Every asset the game loads by name is present: cat sprites for every alias
# of the cat table, the audio clips, the inline sheet, the texts and pictures.
add_test(NAME assets_generated_complete
         COMMAND ${NIMBRA_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/art/check)

# The sound clips: all there, none clipping, effects short and starting and
# ending at silence, the music a seamless loop of 30 s or more (needs sox).
find_program(NIMBRA_SOX sox)
if(NIMBRA_SOX)
    add_test(NAME assets_sounds_clean
             COMMAND ${NIMBRA_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/audio/check)
endif()
