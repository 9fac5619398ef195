// Command-line values: a frame size and a frame time are taken only whole and in range.
#include <gtest/gtest.h>

#include "engine/app/App.h"

TEST(CommandLine, SizesAreWholePixelsInRangeWithNothingAround) {
  struct Case {
    const char* Text;
    bool Ok;
    int W = 0, H = 0;
  };
  // The rows pin the limits from both sides: 16 passes and 15 fails, 7680 passes and 7681 fails.
  // The separator is a lower-case x, and signs, spaces and trailing text are refused.
  const Case cases[] = {
      {"1280x720", true, 1280, 720}, {"16x16", true, 16, 16},   {"7680x4320", true, 7680, 4320},
      {"1280x720junk", false},       {"640x360x3", false},      {"16384x16384", false},
      {"7681x100", false},           {"15x100", false},         {"x720", false},
      {"1280x", false},              {"-640x360", false},       {" 640x360", false},
      {"640 x360", false},           {"0x10x10", false},        {"99999999999x1", false},
      {"+640x360", false},           {"640X360", false},        {"", false},
  };
  for (const Case& c : cases) {
    // Starting from -1, which no row expects, shows up a parser that reports success without
    // writing both values.
    int w = -1, h = -1;
    EXPECT_EQ(rw::App::ParseSize(c.Text, w, h), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.W, c.H)) << c.Text;
    }
  }
}

TEST(CommandLine, FrameTimesAreFiniteSecondsInRange) {
  struct Case {
    const char* Text;
    bool Ok;
  };
  // The limits lie between neighbouring rows: 0.0001 passes and 1e-5 fails, 1 passes and 1.5
  // fails. Exponents are accepted, but hexadecimal, a unit or a trailing space is not.
  const Case cases[] = {{"0.0166667", true}, {"1", true},     {"0.0001", true}, {"1e-3", true},  {"nan", false},
                        {"NaN", false},      {"inf", false},  {"-0.01", false}, {"0", false},    {"1.5", false},
                        {"0.01s", false},    {"0x1p-6", false}, {"", false},     {"1e-5", false}, {"0.01 ", false}};
  for (const Case& c : cases) {
    float v = -1;
    EXPECT_EQ(rw::App::ParseFrameTime(c.Text, v), c.Ok) << c.Text;
  }
}
