# Every target of ours builds with the same strict warnings.
function(korvalin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    if(KORVALIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
