/*
 * Ties a tool on the wall to its catalogue record and writes the details panel when it is
 * presented. Enabling schedules SetTool, which finds the record and takes the tool off the wall if
 * the session does not offer it. ShowToolDec selects the tool on the screen, switches on its
 * camera view and calls SetToolData. That picks a stock row by ToolID, or by tool kind for IDs the
 * table does not name, and shares the screen's caption, value and box with the other tools.
 */
#include "game/session/screen/WallTools.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/session/GameManager.h"
#include "game/session/screen/GamePlayCanvas.h"

namespace {
// How the stock line is shown: the first four fill caption and value with their own wording,
// Hidden clears the line, CaptionHidden drops only the caption, and Other changes nothing further.
enum class StockRow { Water, Soap, Bottles, Amount, Hidden, CaptionHidden, Other };

// The stock line by catalogue ToolID.
StockRow RowOfId(int32_t id, bool& listed) {
  // listed tells a named ID from the default case, so RowOf knows when to search by kind.
  listed = true;
  switch (id) {
    case 0:
    case 6: return StockRow::Water;
    case 1:
    case 4: return StockRow::Soap;
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 29:
    case 31:
    case 32:
    case 34:
    case 36:
    case 37: return StockRow::Bottles;
    case 27:
    case 30:
    case 33: return StockRow::Amount;
    case 2:
    case 3:
    case 10:
    case 11:
    case 13:
    case 15:
    case 35: return StockRow::Hidden;
    case 5:
    case 7: return StockRow::CaptionHidden;
    default: listed = false; return StockRow::Other;
  }
}

// A catalogue tool whose ToolID the table does not name takes the row of a named tool of
// the same kind (a garden hose reads its water like the water pipe). A kind no named tool
// shares is used without stock, like the brushes: showing the last tool's stock there
// would tell the player a wrong amount.
StockRow RowOf(const ToolClen* record, int32_t id) {
  bool listed = false;
  const StockRow row = RowOfId(id, listed);
  if (listed || !record || !GameHandler::instance) return row;
  // The first tool in catalogue order with the same ToolType and a named ID decides. If an unnamed
  // tool shares its type with ToolID 6, and no named one comes earlier, it gets the Water row.
  for (const ToolClen& other : GameHandler::instance->CleaningTool) {
    if (other.ToolType != record->ToolType || other.ToolID == id) continue;
    bool otherListed = false;
    const StockRow r = RowOfId(other.ToolID, otherListed);
    if (otherListed) return r;
  }
  return StockRow::Hidden;
}

// The shortest decimal form that reads back as the same float ("200", "0.5").
std::string Shortest(float v) {
  // 32 characters hold any float in this form; the fallback would print six decimals.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

void SetActive(rw::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

// The check waits 0.1 s after each enabling, so a tool switched on again is tested against the
// session again.
void WallTools::OnEnable() {
  Invoke("SetTool", 0.1f, [this] { SetTool(); });
}

void WallTools::SetTool() {
  GameHandler* player = GameHandler::instance.Get();
  ThisTool = player ? player->FindTool(ToolNum) : nullptr;
  // With no session nothing is available, so the tool hides itself as well. SetTool only ever
  // switches the object off; something else has to show it.
  bool available = false;
  if (GameManager* session = GameManager::instance.Get())
    for (const ToolClen* t : session->AvailableTools)
      if (t->ToolID == ToolNum) available = true;
  if (!available) Object().SetActive(false);
}

void WallTools::ShowToolDec() {
  rw::Log::Debug("{}", TOolName);
  GamePlayCanvas* screen = GamePlayCanvas::instance.Get();
  if (screen) screen->ToBeSelectedWallTool(ToolNum);
  if (VirtualCam) VirtualCam->SetActive(true);
  SetToolData();
  if (GameHandler::instance) GameHandler::instance->canSelectTool = false;
}

void WallTools::SetToolData() {
  GamePlayCanvas* screen = GamePlayCanvas::instance.Get();
  if (!screen) return;
  // The tool can be presented before the delayed SetTool has run, so the record is looked up here
  // if it is still missing.
  if (!ThisTool && GameHandler::instance) ThisTool = GameHandler::instance->FindTool(ToolNum);
  rw::Text* caption = screen->ToolAmountPtext.Get();
  rw::Text* value = screen->ToolAmounttext.Get();
  rw::SceneObject* box = value ? value->Object().Parent() : nullptr;
  // The caption is shared, and an earlier tool may have hidden it, so it is shown first and the
  // hidden rows switch it off again.
  SetActive(caption ? &caption->Object() : nullptr, true);

  const float owned = ThisTool ? ThisTool->OwnedAmount : 0.0f;
  // Used by the rows with a real amount; it also raises the session's CheckToolAmount flag, which
  // the hidden rows leave alone.
  auto fill = [&](const char* title, std::string amount) {
    if (caption) caption->text = title;
    if (value) value->text = std::move(amount);
    SetActive(box, true);
    if (GameManager::instance) GameManager::instance->CheckToolAmount = true;
  };
  switch (RowOf(ThisTool, ToolNum)) {
    case StockRow::Water: {
      // Water comes from the player's shared capacity, not from the tool's OwnedAmount. The
      // fraction is cut, not rounded: 12.9 shows as "12 L ".
      const float left = GameHandler::instance ? GameHandler::instance->AvailableWaterCapacity : 0.0f;
      fill("Available Water", std::to_string(static_cast<long long>(std::trunc(left))) + " L ");
      break;
    }
    case StockRow::Soap: fill("Available Soap", Shortest(owned) + " ml "); break;
    case StockRow::Bottles: fill("Available Bottles", Shortest(owned) + " "); break;
    case StockRow::Amount: fill("Available Amount", Shortest(owned) + "ml"); break;
    case StockRow::Hidden:
      SetActive(caption ? &caption->Object() : nullptr, false);
      if (value) value->text.clear();
      SetActive(box, false);
      break;
    case StockRow::CaptionHidden: SetActive(caption ? &caption->Object() : nullptr, false); break;
    case StockRow::Other: break;
  }
  // Without a record the name and the texts keep what they had; the stock line above has already
  // been handled.
  if (!ThisTool) return;
  if (screen->ToolNameText) screen->ToolNameText->text = ThisTool->ToolName;
  if (screen->ToolDiscriptionText) screen->ToolDiscriptionText->text = ThisTool->Discription;
  if (screen->ToolEffectivenessText) screen->ToolEffectivenessText->text = ThisTool->Effectiveness;
}
