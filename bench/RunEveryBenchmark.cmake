# Runs each benchmark program once, every benchmark in it for as short a time as it allows, so
# that none stops running unnoticed: the test fails when a program fails, crashes or reports an
# error. The figures mean nothing here.
#
#   cmake -DPROGRAMS=<program>|<program>... -P RunEveryBenchmark.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(failed)
foreach(program IN LISTS programs)
    get_filename_component(name "${program}" NAME)
    string(TIMESTAMP started "%s")
    execute_process(COMMAND "${program}" --benchmark_min_time=0.001 --benchmark_repetitions=1
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 900)
    string(TIMESTAMP ended "%s")
    math(EXPR seconds "${ended} - ${started}")
    string(REGEX MATCHALL "[^\n]*ERROR OCCURRED[^\n]*" errors "${out}")
    if(NOT result EQUAL 0 OR errors)
        list(APPEND failed "${name}")
        string(REPLACE ";" "\n" errors "${errors}")
        message("${name}: did not run (${result}, ${seconds} s)\n${errors}\n${err}")
    else()
        message("${name}: ran (${seconds} s)")
    endif()
endforeach()
if(failed)
    string(REPLACE ";" ", " failed "${failed}")
    message(FATAL_ERROR "Benchmarks that did not run: ${failed}")
endif()
