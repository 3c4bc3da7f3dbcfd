# The program's --help and --version as a user's shell runs them: no display (DISPLAY,
# WAYLAND_DISPLAY and QT_QPA_PLATFORM unset), exit status 0, the texts on standard output, and
# the values of Qt's options not read as the program's. An argument that is neither the
# program's nor Qt's ends it with status 2 (offscreen, so the application object can be made).
# Usage: cmake -DPROGRAM=... -DVERSION=1.2.3.0 -P check_program_arguments.cmake

function(run_program)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                            --unset=QT_QPA_PLATFORM ${PROGRAM} ${ARGN}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
    set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect_version)
    run_program(${ARGN})
    string(REGEX REPLACE "\n.*" "" first "${out}")
    if(NOT rc STREQUAL "0" OR NOT first STREQUAL "korvalin ${VERSION} (Korvalin Software)"
       OR NOT out MATCHES "\nUsing DLL Version: [0-9A-F]+\nCopyright")
        message(FATAL_ERROR "korvalin ${ARGN}: status ${rc}, output:\n${out}${err}")
    endif()
endfunction()

function(expect_help)
    run_program(${ARGN})
    if(NOT rc STREQUAL "0" OR NOT out MATCHES "^Usage: korvalin ")
        message(FATAL_ERROR "korvalin ${ARGN}: status ${rc}, output:\n${out}${err}")
    endif()
    foreach(word --help --version -platform -style -geometry BVCMDS_PORTS XDG_CONFIG_HOME
                 korv2.ini)
        string(FIND "${out}" "${word}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "korvalin ${ARGN} does not mention ${word}:\n${out}")
        endif()
    endforeach()
    string(REPLACE "\n" ";" lines "${out}")
    foreach(line IN LISTS lines)
        string(LENGTH "${line}" length)
        if(length GREATER 80)
            message(FATAL_ERROR "korvalin ${ARGN}: a line of ${length} columns:\n${line}")
        endif()
    endforeach()
endfunction()

expect_version(--version)
expect_help(--help)
expect_help(-h)
# The first of the two counts; a value of Qt's options is not an option of the program.
expect_version(--version --help)
expect_version(-platform offscreen --version)
expect_version(-style -h --version)
expect_help(--title --version -h)

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} -frobnicate
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc STREQUAL "2" OR NOT err MATCHES "unknown argument '-frobnicate'\nTry korvalin --help")
    message(FATAL_ERROR "korvalin -frobnicate: status ${rc}, output:\n${out}${err}")
endif()
