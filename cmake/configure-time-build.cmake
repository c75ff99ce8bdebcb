# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# qel_configure_time_build(DIR NAME COMMAND...): runs COMMAND, a build of a
# dependency from Debian's source package into DIR/install (its own stamp
# keeps what it built), while the project is configured, so that the
# libraries exist when imported targets name them. Its output goes to
# DIR.log; a failure stops the configuration with the log's end. NAME says
# which build in messages.
function(qel_configure_time_build dir name)
  message(STATUS "${name}: ${dir} (log: ${dir}.log)")
  execute_process(COMMAND ${ARGN} OUTPUT_FILE ${dir}.log ERROR_FILE ${dir}.log RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(READ ${dir}.log log)
    string(LENGTH "${log}" length)
    if(length GREATER 4000)
      math(EXPR start "${length} - 4000")
      string(SUBSTRING "${log}" ${start} -1 log)
    endif()
    message(FATAL_ERROR "The build of ${name} failed (${dir}.log):\n${log}")
  endif()
endfunction()

# Parallel jobs for these builds: the machine's cores, at most 8.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 8)
  set(cores 8)
endif()
set(QEL_DEPENDENCY_JOBS ${cores} CACHE STRING "Parallel jobs for the builds of dependencies from Debian's sources")
