#include "game/tutorial/TutorialGameplay.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/HintPanel.h"
#include "game/economy/HintPrefab.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopToolPrefab.h"
#include "game/player/GameHandler.h"
#include "game/player/ToolClen.h"
#include "game/session/GameManager.h"
#include "game/session/end/SessionEnd.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/session/screen/WallTools.h"
#include "game/tutorial/TutorialChain.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/PanelPattern.h"

namespace {
using TutorialSteps::Action;
using TutorialSteps::Kind;

// The shop row objective 60 buys: the sixth of the soap family.
constexpr size_t MudRemoverRow = 5;

GamePlayCanvas* Screen() { return GamePlayCanvas::instance.Get(); }
void Info(const char* what, int n) { rw::Log::Info("tutorial: objective {}: {}", n, what); }
}  // namespace

TutorialGameplay* TutorialGameplay::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas2"); }

void TutorialGameplay::Awake() { instance.Reset(this); }

void TutorialGameplay::Start() {
  instance.Reset(this);
  // The panel opens on objective 1, over its background, whatever the template left shown.
  for (int n = 1; n <= TutorialSteps::Count; ++n) Show(n, n == 1);
  if (BgImage) BgImage->SetActive(true);
  if (DynamicBlocker) DynamicBlocker->SetActive(false);
}

void TutorialGameplay::Update() {
  GamePlayCanvas* screen = Screen();
  rw::SceneObject* take = screen ? screen->SelectToolOpt.Get() : nullptr;
  if (!take) return;
  const bool tapAwaited = Awaiting_ != 0 && TutorialSteps::At(Awaiting_).kind == Kind::ToolTap;
  if (tapAwaited && take->ActiveSelf()) {
    take->SetActive(false);
    HidTake_ = true;
  } else if (!tapAwaited && HidTake_) {
    take->SetActive(true);
    HidTake_ = false;
  }
}

void TutorialGameplay::OnDestroy() {
  if (!instance || instance.Get() == this) instance.Reset();
}

void TutorialGameplay::RemapReferences(const rw::CloneMap& map) {
  map.Remap(BgImage);
  map.Remap(Obj);
  map.Remap(DynamicBlocker);
}

rw::SceneObject* TutorialGameplay::Objective(int n) const {
  if (n < 1 || static_cast<size_t>(n) > Obj.size()) return nullptr;
  return Obj[static_cast<size_t>(n - 1)].Get();
}

void TutorialGameplay::Show(int n, bool shown) {
  if (rw::SceneObject* o = Objective(n)) o->SetActive(shown);
  // A tap objective waits for its tool from the moment it is up.
  if (shown && TutorialSteps::Valid(n) && TutorialSteps::At(n).kind == Kind::ToolTap) Awaiting_ = n;
}

int TutorialGameplay::Current() const {
  for (int n = 1; n <= TutorialSteps::Count; ++n)
    if (rw::SceneObject* o = Objective(n); o && o->ActiveSelf()) return n;
  return 0;
}

void TutorialGameplay::Press(int n) {
  if (!TutorialSteps::Valid(n)) return;
  const TutorialSteps::Step& step = TutorialSteps::At(n);
  if (Busy_) {
    // The blocker stops taps; a script or a second report in the same frame must not start
    // a second step.
    Info("a step is still running; the press waits for it", n);
    return;
  }
  switch (step.kind) {
    case Kind::Plain:
      Show(n, false);
      if (n == 1 && BgImage) BgImage->SetActive(false);
      Show(n + 1, true);
      break;
    case Kind::Toggle:
      Show(n, false);
      Show(n + 1, true);
      if (GamePlayCanvas* screen = Screen()) screen->ShowUnShowButtonFunc();
      break;
    case Kind::Timed: StartRoutine(Delay(n)); break;
    case Kind::ToolTap:
      Show(n, false);
      if (Awaiting_ == n) Awaiting_ = 0;
      Show(n + 1, true);
      break;
    case Kind::Cover: Show(n, false); break;  // the card steps aside; the rug still counts
    case Kind::Button:
      Show(n, false);
      Act(n);
      Show(n + 1, true);
      break;
    case Kind::Last: Finish(true); break;
  }
}

void TutorialGameplay::Half(int n) {
  if (!TutorialSteps::Valid(n) || TutorialSteps::At(n).kind != Kind::Cover) return;
  Show(n, false);
  Awaiting_ = 0;
  if (n == 90)
    if (GamePlayCanvas* screen = Screen()) screen->ShowUnShowButtonFunc();
  Show(n + 1, true);
}

void TutorialGameplay::Report(int n) {
  if (!TutorialSteps::Valid(n)) return;
  const Kind kind = TutorialSteps::At(n).kind;
  if (kind != Kind::ToolTap && kind != Kind::Cover) return;
  if (Awaiting_ != n) {
    // The wall shows every tool: a brush opened while the squeegee is asked for is not
    // the brush lesson coming back.
    rw::Log::Info("tutorial: objective {} was reported while {} is awaited; nothing changes", n, Awaiting_);
    return;
  }
  if (kind == Kind::ToolTap)
    Press(n);
  else
    Half(n);
}

void TutorialGameplay::Act(int n) {
  const TutorialSteps::Step& step = TutorialSteps::At(n);
  GamePlayCanvas* screen = Screen();
  switch (step.action) {
    case Action::OpenWallFirst:
      if (screen) {
        screen->ChooseToolsButton();
        screen->ChooseBTN();
      }
      break;
    case Action::OpenWall:
      if (screen) {
        screen->ChooseBTN();
        screen->ChooseToolsButton();
      }
      break;
    case Action::OpenFilter:
      if (screen) screen->OpenFilter();
      break;
    case Action::Filter:
      if (screen) screen->SetAllAvailableToolScroll(step.filter);
      break;
    case Action::UseTool: {
      if (!screen) break;
      GameHandler* player = GameHandler::instance.Get();
      WallTools* wall = screen->CurrentWallTool.Get();
      ToolClen* record = wall ? wall->ThisTool : nullptr;
      // The tutorial lends a tool whose stock ran short (a run left half-way may have used
      // it up): a refusal here would leave the player with nothing to do and no card up.
      const bool shortStock = record && player && record->ToolType != TType::WaterPipe &&
                              record->ToolType != TType::JetSpray && record->OwnedAmount < record->MinRequiredAmount;
      if (shortStock)
        screen->TakePresentedTool();
      else
        screen->SelectToolButton();
      break;
    }
    case Action::OpenHints: HintPanel::ShowUI(); break;
    case Action::OpenShop: ShopManager::ShowUI(true, BaseToolType::Soap); break;
    case Action::RevealHint:
      if (HintPanel* hints = HintPanel::instance.Get()) {
        HintPrefab* revealed = nullptr;
        for (auto& row : hints->AllHints)
          if (row && !row->hintUsed) {
            revealed = row.Get();
            break;
          }
        hints->RevealHint();
        // The list scrolls to the hint just revealed (the sixth, the mud-stain remover), so
        // the player reads it under the card; the list stops at its own end.
        auto* content = hints->Content ? hints->Content->GetComponent<rw::RectTransform>() : nullptr;
        auto* row = revealed ? revealed->Object().GetComponent<rw::RectTransform>() : nullptr;
        if (content && row && row->CanvasScale() > 0)
          content->AnchoredPosition.y = -(row->ScreenRect().Y - content->ScreenRect().Y) / row->CanvasScale();
      } else {
        Info("the hint panel is not open; nothing was revealed", n);
      }
      break;
    case Action::CloseHints:
      if (HintPanel* hints = HintPanel::instance.Get()) hints->GoBack();
      break;
    case Action::BuyMudRemover: {
      ShopManager* shop = ShopManager::instance.Get();
      ShopToolPrefab* row = shop && shop->objTOols.size() > MudRemoverRow ? shop->objTOols[MudRemoverRow].Get() : nullptr;
      if (!row || !row->ThisTool) {
        Info("the shop has no sixth soap row; nothing was bought", n);
      } else if (row->ThisTool->ToolUnlocked == 1) {
        // Bought in an earlier, unfinished tutorial: buying again would only say so.
        rw::Log::Info("tutorial: '{}' is already in the workshop; the tutorial buys nothing", row->ThisTool->ToolName);
      } else {
        row->SetToolButton();
      }
      break;
    }
    case Action::CloseShop:
      if (ShopManager* shop = ShopManager::instance.Get()) shop->GoBack();
      break;
    case Action::End:
      if (GameManager* session = GameManager::instance.Get())
        session->TutorialEndButton();
      else
        Info("no session to end", n);
      break;
    case Action::None: break;
  }
}

rw::Routine TutorialGameplay::Delay(int n) {
  const TutorialSteps::Step& step = TutorialSteps::At(n);
  Busy_ = true;
  if (step.action == Action::OpenWallFirst) {
    Act(n);
    Show(n, false);
  } else {
    Show(n, false);
    Act(n);
  }
  const bool blocks = TutorialSteps::Blocks(step.action);
  if (blocks && DynamicBlocker) DynamicBlocker->SetActive(true);
  co_await rw::WaitSecondsRealtime(TutorialSteps::WaitOf(step.action));
  if (blocks && DynamicBlocker) DynamicBlocker->SetActive(false);
  Busy_ = false;
  if (step.action == Action::UseTool) {
    // The cover objective is the card the player reads while working the rug; the rug's
    // report of the whole rug covered is awaited from now on.
    Awaiting_ = n + 1;
    Show(n + 1, true);
  } else {
    Show(n + 1, true);
  }
}

void TutorialGameplay::Obj92FreeButton() { Finish(false); }

void TutorialGameplay::Finish(bool video) {
  if (GameHandler* player = GameHandler::instance.Get()) player->Tutorial = false;
  TutorialChain::Finish();
  Show(TutorialSteps::Count, false);
  SessionEnd* end = SessionEnd::instance.Get();
  if (!end) {
    rw::Log::Warning("tutorial: no session end in this scene; the tutorial ended without it");
    return;
  }
  if (video)
    end->RewardVideo();
  else
    end->EndGame();
}
