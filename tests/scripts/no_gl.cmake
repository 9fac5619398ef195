# A machine with no OpenGL at all: libglvnd finds no EGL vendor and Mesa no driver, so no
# context can open. Asking for gl must fail at start; the null renderer, asked for or
# fallen back to, still aims clicks and scrubs through the camera.
set(_dir ${CMAKE_CURRENT_BINARY_DIR}/no-gl)
set(_script ${CMAKE_CURRENT_SOURCE_DIR}/scripts/no_gl_click_and_scrub.rws)
set(_no_gl "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent;LIBGL_DRIVERS_PATH=/nonexistent")
add_test(NAME headless.no_gl_refuses_gl
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:rugwright> -DSCRIPT=${_script} -DCODE=1 -DRENDERER=gl
          "-DSTDERR_MATCH=--renderer gl: no OpenGL context" -DDATA=${_dir}/data-gl
          -P ${PROJECT_SOURCE_DIR}/tests/tools/expect_exit.cmake)
add_test(NAME headless.no_gl_null
  COMMAND rugwright --headless --quiet --renderer null --size 640x360 --script ${_script} --data-dir ${_dir}/data-null)
add_test(NAME headless.no_gl_falls_back_to_null
  COMMAND rugwright --headless --quiet --size 640x360 --script ${_script} --data-dir ${_dir}/data-default)
set_tests_properties(headless.no_gl_refuses_gl headless.no_gl_null headless.no_gl_falls_back_to_null
  PROPERTIES ENVIRONMENT "${_no_gl}" TIMEOUT 120)
