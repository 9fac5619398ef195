# Runs the game headless on SCRIPT and checks its exit code and, when given, that its
# error output matches STDERR_MATCH.
#   cmake -DEXE=... -DSCRIPT=... -DCODE=n [-DSTDERR_MATCH=re] [-DRENDERER=gl|null] -DDATA=dir -P
# The driver's own errors need no picture: RENDERER defaults to null.
if(NOT DEFINED RENDERER)
  set(RENDERER null)
endif()
execute_process(COMMAND ${EXE} --headless --quiet --renderer ${RENDERER} --script ${SCRIPT} --data-dir ${DATA}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${rc}, expected ${CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDERR_MATCH AND NOT err MATCHES "${STDERR_MATCH}")
  message(FATAL_ERROR "stderr does not match '${STDERR_MATCH}':\n${err}")
endif()
