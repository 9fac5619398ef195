# The session end played through the real game, headless: a first run plays a job from
# the shop to the collected coins (and saves the end panel's screenshot), a second run on
# the same data folder checks what the first one saved when it quit.
#   -DEXE=rugwright -DWORK=dir -DSCRIPTS=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script play_and_collect.rws check_saved.rws)
  execute_process(
    COMMAND ${EXE} --headless --quiet --size 640x360 --frame-time 0.033333 --script ${SCRIPTS}/${script}
            --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${script} -> exit ${rc}")
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${script} exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/end_panel.png)
  message(FATAL_ERROR "the end panel's screenshot was not written")
endif()
