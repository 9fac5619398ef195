/*
 * Builds the behaviour table of the tutorial once and answers lookups in it. Build fills a slot
 * per objective, Table keeps the result, and At hands out single steps by number. Find runs the
 * other way, from a tool kind and pass to the objective that listens for it, so a report can be
 * matched to its number. WaitOf and Blocks depend on the action alone, not on the objective.
 */
#include "game/tutorial/TutorialSteps.h"

#include <array>

#include "engine/core/Assert.h"

namespace TutorialSteps {
namespace {

// One slot more than Count, so objective n sits at index n; slot 0 stays a default step that At
// and Find don't reach.
std::array<Step, Count + 1> Build() {
  std::array<Step, Count + 1> t{};  // every objective is plain unless set below
  auto timed = [&](int n, Action a, int filter = -1) { t[n] = {Kind::Timed, a, filter}; };
  auto tap = [&](int n, TType k, bool second) { t[n] = {Kind::ToolTap, Action::None, -1, k, second}; };
  auto cover = [&](int n, TType k, bool second) { t[n] = {Kind::Cover, Action::None, -1, k, second}; };
  auto toggle = [&](int n) { t[n] = {Kind::Toggle}; };
  auto button = [&](int n, Action a) { t[n] = {Kind::Button, a}; };

  timed(10, Action::OpenWallFirst);
  timed(12, Action::OpenFilter);
  timed(13, Action::Filter, Scrub);
  tap(14, TType::DustRemoval, false);
  timed(16, Action::UseTool);
  cover(17, TType::DustRemoval, false);
  toggle(19);

  // Four lessons of one shape: the wall, the filter, the family, tap the tool, use it, cover
  // the rug, a word, the controls back.
  struct Lesson {
    int first;
    int filter;
    TType tool;
  };
  // With first = 20: 20 opens the wall, 21 and 22 set the filter, 23 awaits the tap, 24 uses the
  // tool, 25 awaits the cover, 27 toggles; 26 stays plain. The bare Brush and Wiper are list
  // filter numbers, not the TType of the same name.
  for (Lesson l : {Lesson{20, Soap, TType::Shampoo}, Lesson{28, Brush, TType::Brush},
                   Lesson{36, Water, TType::WaterPipe}, Lesson{44, Wiper, TType::Wiper}}) {
    timed(l.first, Action::OpenWall);
    timed(l.first + 1, Action::OpenFilter);
    timed(l.first + 2, Action::Filter, l.filter);
    tap(l.first + 3, l.tool, false);
    timed(l.first + 4, Action::UseTool);
    cover(l.first + 5, l.tool, false);
    toggle(l.first + 7);
  }

  timed(53, Action::OpenHints);
  button(55, Action::RevealHint);
  button(57, Action::CloseHints);
  timed(58, Action::OpenWall);
  timed(59, Action::OpenShop);
  button(60, Action::BuyMudRemover);
  button(61, Action::CloseShop);
  timed(62, Action::OpenFilter);
  timed(63, Action::Filter, Soap);
  tap(64, TType::MudStainRemoval, false);
  timed(65, Action::UseTool);
  cover(66, TType::MudStainRemoval, false);
  toggle(68);

  for (Lesson l : {Lesson{69, Brush, TType::Brush}, Lesson{77, Water, TType::WaterPipe},
                   Lesson{85, Wiper, TType::Wiper}}) {
    timed(l.first, Action::OpenWall);
    timed(l.first + 1, Action::OpenFilter);
    timed(l.first + 2, Action::Filter, l.filter);
    // The second-pass flag keeps these apart from the first lessons: the brush tap is 31 in the
    // first pass and 72 in the second.
    tap(l.first + 3, l.tool, true);
    timed(l.first + 4, Action::UseTool);
    cover(l.first + 5, l.tool, true);
    // 69 and 77 toggle at 76 and 84; for 85 the sum is 92, which is the last objective and not a
    // toggle.
    if (l.first + 7 < 90) toggle(l.first + 7);
  }
  timed(91, Action::End);
  t[92] = {Kind::Last};
  return t;
}

const std::array<Step, Count + 1>& Table() {
  static const std::array<Step, Count + 1> table = Build();
  return table;
}

}  // namespace

bool Valid(int n) { return n >= 1 && n <= Count; }

const Step& At(int n) {
  RW_ASSERT(Valid(n), "tutorial objectives are numbered 1 to 92");
  return Table()[static_cast<size_t>(n)];
}

float WaitOf(Action action) {
  switch (action) {
    case Action::OpenWall:
    case Action::OpenWallFirst:
    case Action::UseTool: return 1.5f;
    case Action::OpenFilter:
    case Action::OpenShop: return 1.0f;
    case Action::Filter:
    case Action::OpenHints: return 0.5f;
    case Action::End: return 7.0f;
    // Button actions and None have no wait.
    default: return 0.0f;
  }
}

bool Blocks(Action action) { return action != Action::End; }

namespace {
// The kind must match too, because plain and timed steps also carry the default tool WaterPipe.
int Find(Kind kind, TType k, bool second) {
  for (int n = 1; n <= Count; ++n) {
    const Step& s = At(n);
    if (s.kind == kind && s.tool == k && s.secondPass == second) return n;
  }
  return 0;
}
}  // namespace

int TapObjective(TType kind, bool secondPass) { return Find(Kind::ToolTap, kind, secondPass); }
int CoverObjective(TType kind, bool secondPass) { return Find(Kind::Cover, kind, secondPass); }

}  // namespace TutorialSteps
