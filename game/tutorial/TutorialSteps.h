#pragma once
// What each objective of the gameplay tutorial does, as a table the panel reads: its kind,
// the one action a timed objective performs on the session screen, and for the tap and cover
// objectives the tool kind and the pass (first or second) they listen in. The texts, arrows
// and highlights are the template's (content/tutorial/); this table is the behaviour.

#include "game/player/TType.h"

namespace TutorialSteps {

inline constexpr int Count = 92;

enum class Kind {
  Plain,    // its button hides it and shows the next
  Toggle,   // as plain, then the session screen's controls are hidden or shown
  Timed,    // its button hides it, the tutorial acts, waits, shows the next (a use step shows none)
  ToolTap,  // stays until the player opens the details of a tool of `Tool` on the wall
  Cover,    // shown while the player works the rug; the rug reports the tool covered it
  Button,   // its button does one thing on a panel (hints, shop) between hiding and showing
  Last,     // two buttons: the video for more coins, or collect now
};

enum class Action {
  None,
  OpenWall,       // the tool wall: the list (which flips the controls' eye), then the wall
  OpenWallFirst,  // the same in the other order, before the objective hides (the first time)
  OpenFilter,
  Filter,  // the list filtered to `Filter`
  UseTool,  // takes the presented tool into use; the cover objective follows when it is done
  OpenHints,
  OpenShop,  // the tool shop on the soap family
  RevealHint,
  CloseHints,
  BuyMudRemover,  // the sixth soap of the shop
  CloseShop,
  End,  // the session's end sequence; waits without the blocker
};

// The list filter numbers of the session screen.
enum Filter { Scrub = 0, Wiper = 1, Soap = 2, Water = 3, Brush = 4 };

struct Step {
  Kind kind = Kind::Plain;
  Action action = Action::None;
  int filter = -1;
  TType tool = TType::WaterPipe;  // tap and cover objectives
  bool secondPass = false;        // tap and cover objectives
};

// Objective n, 1 to Count. Asking for another number is a programming fault.
const Step& At(int n);
bool Valid(int n);
// Seconds a timed action waits before the next objective.
float WaitOf(Action action);
// Whether the blocker covers the screen while the action runs (every timed step but the end).
bool Blocks(Action action);
// The objective that listens for a tap (tool details) or a cover of this kind in this pass,
// 0 when none does.
int TapObjective(TType kind, bool secondPass);
int CoverObjective(TType kind, bool secondPass);

}  // namespace TutorialSteps
