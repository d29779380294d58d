# Runs a fuzz target once on every file of its seed corpus and of its kept reproducers.
# cmake -DFUZZER=<binary> -DINPUTS=<dir> -DFINDINGS=<dir> -P replay.cmake
file(GLOB seeds LIST_DIRECTORIES false "${INPUTS}/*")
file(GLOB findings LIST_DIRECTORIES false "${FINDINGS}/*")
list(FILTER findings EXCLUDE REGEX "\\.md$")
set(inputs ${seeds} ${findings})
if(NOT inputs)
  message(FATAL_ERROR "no inputs in ${INPUTS}")
endif()
# With files rather than a directory, libFuzzer runs each of them once and does not fuzz.
execute_process(COMMAND "${FUZZER}" ${inputs} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed on one of its inputs (exit ${status})")
endif()
