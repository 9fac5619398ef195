# The engine demonstration under its headless script: a lit scene, a camera blend and a
# panel of every widget, with screenshots written next to the test's data.
set(SENSES_DIR ${CMAKE_CURRENT_BINARY_DIR}/senses-demo)
file(MAKE_DIRECTORY ${SENSES_DIR})
add_test(NAME headless.senses_demo
  COMMAND rugwright --headless --demo senses --script ${PROJECT_SOURCE_DIR}/scripts/senses-demo.rws
          --data-dir ${SENSES_DIR}/data
  WORKING_DIRECTORY ${SENSES_DIR})
set_tests_properties(headless.senses_demo PROPERTIES ENVIRONMENT "LP_NUM_THREADS=2" TIMEOUT 300)
