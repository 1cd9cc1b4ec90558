# Fails unless the script writes exactly the checked-in table.
#   cmake -DPYTHON=<python3> -DSCRIPT=<plotted_heights.py> -DTABLE=<plotted_heights.txt> -P ...
execute_process(COMMAND ${PYTHON} ${SCRIPT} OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed: ${status}")
endif()
file(READ ${TABLE} table)
if(NOT written STREQUAL table)
  message(FATAL_ERROR "${TABLE} is not what ${SCRIPT} writes")
endif()
