# Plays the full session headless, then starts the game again on the same data folder and
# checks what was saved. -DEXE=rugwright -DWORK=dir -DSCRIPTS=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script play after_restart)
  execute_process(
    COMMAND ${EXE} --headless --quiet --size 640x360 --script ${SCRIPTS}/${script}.rws --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${script}: exit ${rc}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}.rws exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/end_panel.png)
  message(FATAL_ERROR "the end panel's screenshot was not written")
endif()
