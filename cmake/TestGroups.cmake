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

# A test program whose cases leave nothing behind for the next one (no ports, no environment, no
# threads): one CTest entry runs all its cases in one process. A process per case would spend most
# of the program's time starting up, above all under the sanitizers.
function(korvalin_test_program target name)
    add_test(NAME ${name} COMMAND ${target})
endfunction()
