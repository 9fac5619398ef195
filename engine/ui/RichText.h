#pragma once
// Rich-text markup of text labels: <color=#RRGGBB>, <color=#RRGGBBAA> and named colours
// (<color=red> ...) closed by </color>, and <b>...</b>. Tags nest; a tag that is not
// one of these, or not closed with '>', is shown as written.

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace rw {

struct RichChar {
  uint32_t Codepoint;
  glm::vec4 Color;
  bool Bold;
};

// `base` is the label's own colour; decoding UTF-8 is part of the job.
std::vector<RichChar> ParseRichText(const std::string& text, glm::vec4 base, bool baseBold, bool rich);
// A colour by name or #hex; false when it is neither.
bool ParseColor(const std::string& s, glm::vec4& out);

}  // namespace rw
