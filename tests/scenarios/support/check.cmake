# What every scenario check shares, for `cmake -P` scripts: include it with
#   include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
# A file name that is not absolute is taken inside WORK. A number that JSON
# wrote as 540.0 reads as 540. A failed check ends the script with a message
# that says what was found and what was expected.

# The value at the keys of the JSON text `json`, in `var` ("<error>" where it
# is missing).
function(json_text_get var json)
    string(JSON value ERROR_VARIABLE bad GET "${json}" ${ARGN})
    if(bad)
        set(value "<${bad}>")
    endif()
    string(REGEX REPLACE "^(-?[0-9]+)\\.0+$" "\\1" value "${value}")
    set(${var} "${value}" PARENT_SCOPE)
endfunction()

# The value at the keys of a JSON file, in `var`, as json_text_get reads it.
function(json_get var file)
    if(NOT IS_ABSOLUTE "${file}")
        set(file ${WORK}/${file})
    endif()
    file(READ ${file} json)
    json_text_get(value "${json}" ${ARGN})
    set(${var} "${value}" PARENT_SCOPE)
endfunction()

function(expect_json file expected)
    json_get(actual ${file} ${ARGN})
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "${file}: ${ARGN} is '${actual}', expected '${expected}'")
    endif()
endfunction()

# The number of entries of the array or object at the keys.
function(expect_length file expected)
    if(NOT IS_ABSOLUTE "${file}")
        set(file ${WORK}/${file})
    endif()
    file(READ ${file} json)
    string(JSON actual LENGTH "${json}" ${ARGN})
    if(NOT actual EQUAL expected)
        message(FATAL_ERROR "${file}: ${ARGN} has ${actual} entries, expected ${expected}")
    endif()
endfunction()

# Whether `value` is an element of the array at the keys of the JSON text
# `json`: ON or OFF in `var`.
function(json_has var json value)
    string(JSON n ERROR_VARIABLE bad LENGTH "${json}" ${ARGN})
    set(found OFF)
    if(NOT bad AND n GREATER 0)
        math(EXPR last "${n} - 1")
        foreach(i RANGE ${last})
            string(JSON item GET "${json}" ${ARGN} ${i})
            if(item STREQUAL value)
                set(found ON)
            endif()
        endforeach()
    endif()
    set(${var} ${found} PARENT_SCOPE)
endfunction()

# Whether `value` is an element of the array at the keys of a JSON file.
function(expect_member file value present)
    if(NOT IS_ABSOLUTE "${file}")
        set(file ${WORK}/${file})
    endif()
    file(READ ${file} json)
    json_has(found "${json}" "${value}" ${ARGN})
    if(NOT found STREQUAL present)
        message(FATAL_ERROR "${file}: '${value}' in ${ARGN} is ${found}, expected ${present}")
    endif()
endfunction()

# Checks of the log of the last run, kept by the caller in `log`.
function(expect_log pattern)
    if(NOT log MATCHES "${pattern}")
        message(FATAL_ERROR "the log has no line matching '${pattern}'\n${log}")
    endif()
endfunction()

function(expect_no_log pattern)
    if(log MATCHES "${pattern}")
        message(FATAL_ERROR "the log has a line matching '${pattern}'")
    endif()
endfunction()

# How many lines of the log match `pattern`, in `var`.
function(count_log var pattern)
    string(REGEX MATCHALL "${pattern}" found "${log}")
    list(LENGTH found n)
    set(${var} ${n} PARENT_SCOPE)
endfunction()

# The exit code of the last run, kept by the caller in `rc` (with `out`, `err`).
function(expect_rc expected)
    if(NOT rc EQUAL expected)
        message(FATAL_ERROR "exit code ${rc}, expected ${expected}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
endfunction()
