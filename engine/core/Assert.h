#pragma once
// Programmer errors trip an assertion with a message saying what was misused.
// Runtime and data faults never come here: they log one line and fall back.

#include <cstdio>
#include <cstdlib>

#define RW_ASSERT(cond, msg)                                                              \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, msg, \
                   #cond);                                                                \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)
