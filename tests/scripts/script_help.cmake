# The grammar the game prints is the one docs/headless.md describes: every registered
# command, the game's own included, has its row in the page's command table.
add_test(NAME headless.script_help_documented
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:rugwright> -DDOC=${PROJECT_SOURCE_DIR}/docs/headless.md
          -DDATA=${CMAKE_CURRENT_BINARY_DIR}/script-help-data -P ${PROJECT_SOURCE_DIR}/tests/tools/check_script_help.cmake)
