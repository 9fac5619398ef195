# The driver's exit codes as other people's test runners see them.
set(_dir ${CMAKE_CURRENT_BINARY_DIR}/driver-errors)
file(MAKE_DIRECTORY ${_dir})
file(WRITE ${_dir}/failing-expect.rws "wait 0.1\nexpect /scene/index == 2\nquit\n")
file(WRITE ${_dir}/unknown-command.rws "wait 0.1\n\nfly 3 4\n")
file(WRITE ${_dir}/bad-number.rws "wait 1O\n")
file(WRITE ${_dir}/missing-element.rws "click MainCanvas/NoSuchButton\n")
file(WRITE ${_dir}/screenshot-without-pictures.rws "wait 0.1\nscreenshot shot.png\n")
foreach(case "failing-expect;1;failing-expect.rws:2: expect failed: /scene/index is 0"
              "unknown-command;2;unknown-command.rws:3: unknown command 'fly'"
              "bad-number;2;bad-number.rws:1: wait needs SECONDS"
              "missing-element;2;missing-element.rws:1: no active element"
              "screenshot-without-pictures;2;screenshot-without-pictures.rws:2: screenshot shot.png: this run draws no pictures")
  list(GET case 0 name)
  list(GET case 1 code)
  list(GET case 2 match)
  add_test(NAME headless.driver_${name}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:rugwright> -DSCRIPT=${_dir}/${name}.rws -DCODE=${code}
            -DSTDERR_MATCH=${match} -DDATA=${_dir}/data-${name} -P ${PROJECT_SOURCE_DIR}/tests/tools/expect_exit.cmake)
endforeach()
