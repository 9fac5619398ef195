/*
 * Helpers for purchases: a guard against double presses, the withdrawal itself, saving, sounds and
 * screen refreshes. Take changes only the balance it is given; saving and refreshing are separate
 * calls left to the caller.
 */
#include "game/economy/Ledger.h"

#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/GameHandler.h"
#include "game/session/GameManager.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/session/screen/WallTools.h"
#include "game/ui/UiSeams.h"

namespace Ledger {
namespace {
struct Seen {
  // Starts at -1 so that a press in frame 0 still counts as the first.
  long Frame = -1;
};
std::map<std::string, Seen>& Actions() {
  static std::map<std::string, Seen> actions;
  return actions;
}
}  // namespace

// Frames are kept per action name, so two different actions in one frame both count.
bool FirstThisFrame(const std::string& action) {
  Seen& s = Actions()[action];
  const long frame = rw::Time::FrameCount();
  if (s.Frame == frame) {
    rw::Log::Info("shop: '{}' was pressed twice in one frame; it counts once", action);
    return false;
  }
  s.Frame = frame;
  return true;
}

bool Take(int32_t& balance, int32_t price) {
  // A negative price would raise the balance, so it is refused. A price equal to the balance
  // passes: 50 from 50 leaves 0.
  if (price < 0 || balance < price) return false;
  balance -= price;
  return true;
}

void SaveNow() {
  if (GameHandler* player = GameHandler::instance.Get())
    player->SaveProgressNow();
  else
    rw::Prefs::Save();
}

void InterfaceSound(int n) { UiSeams::Call(UiSeams::PlayInterfaceSound, "an interface sound", n); }
void EffectsSound(int n) { UiSeams::Call(UiSeams::PlayEffectsSound, "an effects sound", n); }

void RefreshHub() {
  // The hook may be unset, in which case there is nothing to refresh.
  if (UiSeams::UpdateMainCanvasStats) UiSeams::UpdateMainCanvasStats();
}

void RefreshSession() {
  if (GameManager* session = GameManager::instance.Get()) {
    session->SetAvailableTools();
    session->SetAllWallTools();
  }
  if (GamePlayCanvas* screen = GamePlayCanvas::instance.Get()) {
    if (screen->CurrentWallTool) {
      // A tool bought while it is presented stays on the wall: its check runs again.
      screen->CurrentWallTool->SetTool();
      screen->CurrentWallTool->SetToolData();
    }
    screen->UpdateGameplayCanvasStats();
  }
}

int SectionOf(BaseToolType family) {
  switch (family) {
    case BaseToolType::Scrub: return 0;
    case BaseToolType::Wiper: return 1;
    case BaseToolType::Soap: return 2;
    case BaseToolType::Water: return 3;
    case BaseToolType::Brush: return 4;
  }
  // Reached only by a value outside the five families; it shares section 0 with Scrub.
  return 0;
}

std::string Shortest(float v) {
  char buf[32];
  // Without a format, to_chars writes the fewest digits that read back as the same float: 2 gives
  // "2", where to_string gives "2.000000".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace Ledger
