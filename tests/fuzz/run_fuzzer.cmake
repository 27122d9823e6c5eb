# Runs one fuzzer for RUNS inputs, starting from SEED_CORPUS. Inputs it finds go into a fresh
# directory in the build tree, so the seed corpus in the repository is only ever read.
#   cmake -DFUZZER=... -DSEED_CORPUS=... -DDICTIONARY=... -DWORK_DIR=... -DRUNS=...
#         -DMAX_LEN=... -DSEED=... -P run_fuzzer.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/corpus" "${WORK_DIR}/artifacts")

execute_process(
    COMMAND "${FUZZER}"
        -runs=${RUNS}
        -seed=${SEED}
        -max_len=${MAX_LEN}
        -dict=${DICTIONARY}
        -use_value_profile=1
        -print_final_stats=1
        -artifact_prefix=${WORK_DIR}/artifacts/
        "${WORK_DIR}/corpus" "${SEED_CORPUS}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK_DIR}/artifacts/")
endif()
