# Groups for the trees of the test command: the optimised tree builds only `benchmarks`, the
# ThreadSanitizer tree only `threaded_tests`, the tests whose code runs several threads (CTest
# label "threads"). The AddressSanitizer tree builds and runs everything but the benchmarks.
add_custom_target(benchmarks)
add_custom_target(threaded_tests)

# Benchmarks build only through `benchmarks`: the sanitizer trees, which build everything else,
# never run them.
function(korvalin_benchmark target)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    add_dependencies(benchmarks ${target})
endfunction()

function(korvalin_threaded_tests target)
    add_dependencies(threaded_tests ${target})
endfunction()
