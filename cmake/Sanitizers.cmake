# KORVALIN_SANITIZE=address (ASan+UBSan) or thread (TSan) instruments the whole build.

if(KORVALIN_SANITIZE STREQUAL "address")
    # GCC leaves float-to-integer conversions out of "undefined"; the plots convert computed
    # coordinates, so they are checked too.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
elseif(KORVALIN_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT KORVALIN_SANITIZE STREQUAL "")
    message(FATAL_ERROR "KORVALIN_SANITIZE must be empty, address or thread")
endif()

# The sanitizer trees also check that what is documented as main thread only runs there
# (main_thread_check.h); the other trees pay nothing for it.
if(NOT KORVALIN_SANITIZE STREQUAL "")
    add_compile_definitions(KORVALIN_CHECK_MAIN_THREAD)
endif()
