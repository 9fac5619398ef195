/*
 * Builds the hub's screen under one canvas and wires it to a Canvasmanager that is created first,
 * so the controls made after it can call it and be handed to it. A click runs from the button's
 * listener through a checked handle into a hub method; in return the hub holds references to the
 * labels, bars and panels it works with. Two small components work the other way round, comparing
 * state on each update to show or hide a row or caption. The room must be built beforehand,
 * because its camera positions are copied into the hub and its stands receive their caption labels
 * here.
 */
#include "content/shop/HubCanvas.h"

#include <functional>

#include "content/shop/CustomerQueue.h"
#include "content/shop/Decoration.h"
#include "content/shop/ShopRoom.h"
#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/shop/Canvasmanager.h"
#include "game/shop/CleanedCarModel.h"
#include "game/shop/CleanedCarpetCatalogue.h"

namespace content {
namespace {
using namespace rw;

using look::ActionButton;

// A bottom-row button: child 0 the selected backing, child 1 the plain label, child 2 the
// icon dot, child 3 the selected label.
Button* BottomButton(SceneObject* row, const std::string& name, const std::string& label, glm::vec4 accent) {
  // The children are created in the order given above, and that order is part of the contract:
  // adding or moving a child here shifts the numbers by which they are known.
  SceneObject* o = UIFactory::Element(row, name, {0, 0.5f}, {0, 0}, {180, 86});
  auto* img = o->AddComponent<Image>();
  img->SetSprite("Button");
  img->type = ImageType::Sliced;
  img->color = UIStyle::CreamDark;
  auto* b = o->AddComponent<Button>();
  Image* selected = UIFactory::ImageBox(o, "Selected", {0.5f, 0.5f}, {0, 0}, {0, 0}, UIStyle::Teal, "Button");
  selected->type = ImageType::Sliced;
  // The backing is created with no size and then stretched over the whole button, so it follows
  // the button's size if that changes.
  selected->Object().GetComponent<RectTransform>()->Fill();
  selected->Object().SetActive(false);
  Text* plain = UIFactory::Label(o, "Label", label, UIStyle::SmallSize);
  plain->Object().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 12}, {170, 40});
  UIFactory::ImageBox(o, "Icon", {0.5f, 0}, {0, 8}, {22, 22}, accent, "Circle");
  Text* sel = UIFactory::Label(o, "SelectedLabel", label, UIStyle::SmallSize, UIStyle::Cream);
  sel->Object().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 12}, {240, 40});
  // The plain label and the selected one share a position, so only one of them may be visible at a
  // time; the button starts in its plain state.
  sel->Object().SetActive(false);
  return b;
}

// Shows the fans' close-up buttons while the top-fan view is the open one.
class ShowWhileViewOpen : public Component {
  RW_COMPONENT(ShowWhileViewOpen)
  Handle<Canvasmanager> Hub;
  Handle<SceneObject> Row;
  ShowWhileViewOpen() = default;
  ShowWhileViewOpen(Handle<Canvasmanager> hub, SceneObject* row) : Hub(hub), Row(row) {}
  void Update() override {
    // Testing TopFanButton itself matters: without it, an empty TopFanButton and an empty
    // ActiveButton would compare equal and the row would show with no view open.
    const bool open = Hub && Hub->TopFanButton && Hub->ActiveButton.Get() == Hub->TopFanButton.Get();
    // The row is switched only when its state differs from the wanted one, so an unchanged view
    // causes no SetActive call on each update.
    if (Row && Row->ActiveSelf() != open) Row->SetActive(open);
  }
};

// Shows a stand's caption while that stand is the catalogue's one on show.
class ShowWhileOnShow : public Component {
  RW_COMPONENT(ShowWhileOnShow)
  Handle<CleanedCarModel> Stand;
  Handle<SceneObject> Caption;
  ShowWhileOnShow() = default;
  ShowWhileOnShow(Handle<CleanedCarModel> stand, SceneObject* caption) : Stand(stand), Caption(caption) {}
  void Update() override {
    // The catalogue is looked up on each update, so it may appear or go away at any time; while
    // there is none, the caption is hidden.
    auto* cat = CleanedCarpetCatalogue::instance.Get();
    // Both sides are compared by object, not by name, so two stands showing the same rug would
    // still be told apart.
    const bool on = cat && Stand && cat->CurrentRugDisplayed.Get() == Stand.Get();
    if (Caption && Caption->ActiveSelf() != on) Caption->SetActive(on);
  }
};

}  // namespace

void BuildHubCanvas(const ShopRoomParts& room) {
  SceneObject* canvas = UIFactory::Canvas("MainCanvas");
  canvas->SetName("MainCanvas");
  SceneObject* hubObject = CreateObject("Canvasmanager", canvas);
  auto* hub = hubObject->AddComponent<Canvasmanager>();
  Handle<Canvasmanager> h(hub);
  // Turns a hub method without arguments into a click listener. The returned lambda keeps its own
  // copies of the handle and the method pointer, so it stays valid after this function returns,
  // and it does nothing once the hub is gone.
  auto call = [h](void (Canvasmanager::*f)()) {
    return [h, f] {
      if (h) (h.Get()->*f)();
    };
  };
  hub->Canvas.Reset(canvas);
  hub->MainCam = room.Rig;
  hub->PlayerCamera = room.PlayerCamera;
  hub->LeaderBoardCam = room.LeaderBoardCam;
  hub->TopFanCam = room.TopFanCam;
  hub->TopFanCams = room.TopFanCams;
  hub->WalkInShopCam = room.WalkInShopCam;
  hub->Walls = room.Walls;
  hub->Floor = room.Floor;
  // The hub gets the queue's template name, not an object; no queue is created here.
  hub->CustomerManager = CustomerQueueTemplate;
  hub->NotSelectedSprite = "Button";

  // The balances, name and level across the top.
  SceneObject* top = UIFactory::Panel(canvas, "TopBar", {0, 0}, {16, 12}, {760, 96});
  Text* name = UIFactory::Label(top, "PlayerName", "Name", UIStyle::BodySize);
  name->Object().GetComponent<RectTransform>()->Place({0, 0}, {96, 10}, {260, 40});
  name->alignment = TextAnchor::MiddleLeft;
  SceneObject* badge =
      UIFactory::ImageBox(top, "LevelBadge", {0, 0.5f}, {14, 0}, {70, 70}, UIStyle::Teal, "Circle")->ObjectPtr();
  Text* level = UIFactory::Label(badge, "PlayerCurrentLevel", "0", UIStyle::TitleSize, UIStyle::Cream);
  Slider* bar = UIFactory::MakeSlider(top, "ExpBar", {0, 0}, {96, 56}, {260, 24});
  // The bar only displays progress; the player must not be able to drag it.
  bar->interactable = false;
  Text* exp = UIFactory::Label(top, "PlayerExpReqired", "0/100 RP", UIStyle::SmallSize);
  exp->Object().GetComponent<RectTransform>()->Place({0, 0}, {364, 52}, {150, 32});
  exp->alignment = TextAnchor::MiddleLeft;
  UIFactory::ImageBox(top, "CoinIcon", {0, 0.5f}, {520, -18}, {28, 28}, UIStyle::Gold, "Circle");
  Text* coins = UIFactory::Label(top, "CoinsShow", "0", UIStyle::BodySize);
  coins->Object().GetComponent<RectTransform>()->Place({0, 0.5f}, {556, -18}, {120, 36});
  coins->alignment = TextAnchor::MiddleLeft;
  SceneObject* coinsPlus =
      UIFactory::ImageBox(top, "CoinsPlusimage", {0, 0.5f}, {700, -18}, {30, 30}, UIStyle::Teal, "Circle")->ObjectPtr();
  UIFactory::Label(coinsPlus, "Plus", "+", UIStyle::BodySize, UIStyle::Cream);
  UIFactory::ImageBox(top, "GemIcon", {0, 0.5f}, {520, 22}, {28, 28}, UIStyle::Violet, "Circle");
  Text* gems = UIFactory::Label(top, "JemsShow", "0", UIStyle::BodySize);
  gems->Object().GetComponent<RectTransform>()->Place({0, 0.5f}, {556, 22}, {120, 36});
  gems->alignment = TextAnchor::MiddleLeft;
  SceneObject* gemsPlus =
      UIFactory::ImageBox(top, "GemsPlusimage", {0, 0.5f}, {700, 22}, {30, 30}, UIStyle::Teal, "Circle")->ObjectPtr();
  UIFactory::Label(gemsPlus, "Plus", "+", UIStyle::BodySize, UIStyle::Cream);
  // An element without a picture that only marks a spot near the coin icon for the hub. If the
  // icon is moved, this has to move with it.
  SceneObject* coinsPos = UIFactory::Element(top, "CoinsPos", {0, 0.5f}, {534, -18}, {10, 10});
  hub->PlayerName.Reset(name);
  hub->PlayerCurrentLevel.Reset(level);
  hub->ExpBar.Reset(bar);
  hub->PlayerExpReqired.Reset(exp);
  hub->CoinsShow.Reset(coins);
  hub->JemsShow.Reset(gems);
  hub->CoinsPlusimage.Reset(coinsPlus);
  hub->GemsPlusimage.Reset(gemsPlus);
  hub->CoinsPos.Reset(coinsPos);

  // Main-view controls (hidden in the other views).
  SceneObject* base = UIFactory::Element(canvas, "BaseUi", {0, 0}, {0, 0}, {0, 0});
  // The element is created with zero size, so it must be stretched over the canvas before the
  // anchors of its children can refer to the screen's edges.
  base->GetComponent<RectTransform>()->Fill();
  hub->baseUiOff.Reset(base);
  ActionButton(base, "ProfileButton", "Profile", {1, 0}, {-300, 16}, {150, 64},
               call(&Canvasmanager::PlayerProfileButton), UIStyle::CreamDark);
  ActionButton(base, "SettingsButton", "Settings", {1, 0}, {-140, 16}, {150, 64},
               call(&Canvasmanager::SettingPanelButton), UIStyle::CreamDark);
  ActionButton(base, "QuitButton", "Quit", {1, 0}, {-16, 16}, {110, 64}, call(&Canvasmanager::QuitGame),
               UIStyle::CreamDark);
  hub->TopFanButton.Reset(ActionButton(base, "TopFanButton", "Top fans", {1, 0.5f}, {-16, -110}, {220, 72},
                                       call(&Canvasmanager::TopFanBTN), UIStyle::CreamDark));
  hub->CatalougeButton.Reset(ActionButton(base, "CatalougeButton", "Cleaned rugs", {1, 0.5f}, {-16, -24}, {220, 72},
                                          call(&Canvasmanager::Catalouge), UIStyle::CreamDark));
  // The click action is empty on purpose here: BuildDecorationStrip adds the listener that opens
  // and closes the strip, which is why the button is kept in a variable.
  Button* decorate = ActionButton(
      base, "DecorateButton", "Decorate", {1, 0.5f}, {-16, 62}, {220, 72}, [] {}, UIStyle::CreamDark);

  // The customer call stays apart from the main-view controls: the hub hides and shows it
  // on its own clock (one blend time after going back).
  Button* customers = ActionButton(canvas, "CustomerButton", "Call customers", {0.5f, 1}, {0, -126}, {320, 84},
                                   call(&Canvasmanager::CustomerCall));
  hub->CustomerButton.Reset(&customers->Object());

  // The bottom row.
  SceneObject* lower = UIFactory::Element(canvas, "LowerBar", {0.5f, 1}, {0, -14}, {1000, 96});
  auto* rowLayout = lower->AddComponent<HorizontalLayoutGroup>();
  rowLayout->spacing = 12;
  rowLayout->childAlignment = TextAnchor::MiddleCenter;
  hub->LowerBar.Reset(lower);
  const char* labels[] = {"Coins & gems", "Tool shop", "City", "Tasks", "Leaderboard"};
  const glm::vec4 accents[] = {UIStyle::Gold, UIStyle::Teal, UIStyle::Green, UIStyle::Violet, UIStyle::Warning};
  // The loop index is both the place in BottomButtons and the number passed to BottomRowButtons,
  // so the order of the labels has meaning. Place 4 must stay the leaderboard: it is locked by
  // that number below and unlocked by it in the shop's start-up code.
  for (int i = 0; i < 5; ++i) {
    Button* b = BottomButton(lower, "BottomButton" + std::to_string(i), labels[i], accents[i]);
    b->onClick.AddListener([h, i] {
      if (h) h->BottomRowButtons(i);
    });
    hub->BottomButtons.emplace_back(b);
  }
  // The leaderboard waits for the first cleaned rug (the hub makes it usable then).
  hub->BottomButtons[4]->interactable = false;

  // Back buttons.
  Button* back = ActionButton(canvas, "GoBackMainCamButton", "Back", {0, 0}, {16, 124}, {170, 72},
                              call(&Canvasmanager::GoBackMainCamBTN), UIStyle::CreamDark);
  back->Object().SetActive(false);
  hub->GoBackMainCamButton.Reset(&back->Object());
  // A second back button in the same place and with the same action as the first. The hub holds
  // them separately and can show either one; both start hidden so they do not overlap.
  Button* toolsBack = ActionButton(canvas, "ToolsBackButton", "Back", {0, 0}, {16, 124}, {170, 72},
                                   call(&Canvasmanager::GoBackMainCamBTN), UIStyle::CreamDark);
  toolsBack->Object().SetActive(false);
  hub->ToolsBackButton.Reset(&toolsBack->Object());

  // The top fans' close-ups: one button per fan while their view is up.
  SceneObject* fans = UIFactory::Element(canvas, "TopFanButtons", {0, 0}, {0, 0}, {0, 0});
  fans->GetComponent<RectTransform>()->Fill();
  // The buttons are spread 200 apart around the centre for three fans: k = 0, 1, 2 gives x = -200,
  // 0, 200. The conversion to float comes before the subtraction because an unsigned 0 - 1 would
  // wrap to a huge number.
  for (size_t k = 0; k < room.TopFanCams.size(); ++k) {
    const int32_t a = static_cast<int32_t>(k);
    ActionButton(
        fans, "TopFan" + std::to_string(k), "Fan " + std::to_string(k + 1), {0.5f, 1},
        {(static_cast<float>(k) - 1) * 200, -120}, {180, 64},
        [h, a] {
          if (h) h->TopFansCloseUp(a);
        },
        UIStyle::CreamDark);
  }
  fans->SetActive(false);
  // The watcher sits on an object of its own beside the row, so hiding the row does not switch off
  // the object whose update has to show it again.
  CreateObject("TopFanButtonsShow", canvas)->AddComponent<ShowWhileViewOpen>(h, fans);

  // The catalogue's controls.
  SceneObject* catUi = UIFactory::Element(canvas, "CarpetCatlogueUI", {0, 0}, {0, 0}, {0, 0});
  catUi->GetComponent<RectTransform>()->Fill();
  // The argument gives the direction: 0 for the previous rug, 1 for the next.
  ActionButton(catUi, "PrevButton", "<", {0, 0.5f}, {24, 0}, {96, 96}, [h] {
    if (h) h->DisplayCarpetsNextOrPrev(0);
  });
  ActionButton(catUi, "NextButton", ">", {1, 0.5f}, {-24, 0}, {96, 96}, [h] {
    if (h) h->DisplayCarpetsNextOrPrev(1);
  });
  // The catalogue and its current rug are looked up at the moment of the click, so the button acts
  // on whichever stand is on show then and does nothing when there is none.
  ActionButton(catUi, "CleanAgainButton", "Clean again", {0.5f, 1}, {0, -24}, {300, 84}, [] {
    if (auto* cat = CleanedCarpetCatalogue::instance.Get(); cat && cat->CurrentRugDisplayed)
      cat->CurrentRugDisplayed->CleanCarpetAgain();
  });
  // Each stand's name and score, shown while it is the stand on show.
  for (size_t k = 0; k < room.Stands.size(); ++k) {
    // Used without a check further down, so each entry in Stands must refer to a living stand when
    // the canvas is built.
    CleanedCarModel* stand = room.Stands[k].Get();
    SceneObject* caption = UIFactory::Panel(catUi, "StandCaption" + std::to_string(k), {0.5f, 0}, {0, 24}, {560, 110});
    Text* rugName = UIFactory::Label(caption, "RugName", "", UIStyle::BodySize);
    rugName->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 10}, {540, 44});
    Text* score = UIFactory::Label(caption, "RugScore", "", UIStyle::BodySize, UIStyle::Teal);
    score->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 58}, {540, 40});
    // The labels start empty and are handed to the stand; the text is not set here.
    stand->RugName.Reset(rugName);
    stand->RugScore.Reset(score);
    caption->SetActive(false);
    // The watcher is a sibling of the caption, not its child, so it is not switched off along with
    // the caption. It still belongs to the catalogue's controls and goes with them.
    CreateObject("StandCaptionShow" + std::to_string(k), catUi)
        ->AddComponent<ShowWhileOnShow>(Handle<CleanedCarModel>(stand), caption);
  }
  catUi->SetActive(false);
  hub->CarpetCatlogueUI.Reset(catUi);

  BuildDecorationStrip(canvas, decorate);

  // The note a new player reads after signing up; closing it starts the tutorial.
  SceneObject* note =
      look::Dialog(canvas, "DeveloperMsgPage", "Welcome to the workshop!",
                   "Thank you for joining us. We built this little workshop for people who love a clean "
                   "rug as much as we do. Close this note and we'll show you around.",
                   {look::ButtonSpec{"CloseButton", "Close", call(&Canvasmanager::CloseDeveloperMsgPage)}});
  note->SetActive(false);
  // The note starts hidden, and the hub keeps the reference through which it can be shown; its
  // only button leads back to the hub's CloseDeveloperMsgPage.
  hub->DeveloperMsgPage.Reset(note);
}

}  // namespace content
