#pragma once
// The walk-in shop's panel: a row per shelf tool, the first page with four group buttons,
// the information panel of the chosen tool with its buy button, the next and previous
// buttons, and the family filter. Opened by the hub's walk-in shop button; the hub's back
// button closes it.
//
// The look is the template "PhysicalShopPanel" (content/economy/) with rows
// "Shop/WalkInRow".

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Animator;
class Button;
class Text;
}  // namespace rw
class PhysicalShopTools;
class PhyscialShopToolsPrefabs;

class PhysicalShopPanel : public rw::Component {
  RW_COMPONENT(PhysicalShopPanel)

  inline static rw::Handle<PhysicalShopPanel> instance;
  static constexpr const char* TemplateName = "PhysicalShopPanel";
  // The list rows where the four group buttons go.
  static constexpr int GroupRows[4] = {0, 9, 14, 21};

  std::vector<rw::Handle<PhysicalShopTools>> AllTools;
  std::string RowPrefab;
  rw::Handle<rw::SceneObject> Content;
  rw::Handle<rw::SceneObject> InfoPanel;
  rw::Handle<rw::Text> Toolname, Description, Effectiveness, OwnedAmount, BuyingCost, BuyOrOwnedButtonText;
  rw::Handle<rw::Button> BuyButton;
  rw::Handle<PhysicalShopTools> CurrentDisplayingTool;
  std::vector<rw::Handle<PhyscialShopToolsPrefabs>> CurrentDisplayingToolPrefabs;
  rw::Handle<rw::SceneObject> SideButtons;
  rw::Handle<rw::SceneObject> InitialPanel;
  rw::Handle<rw::SceneObject> FilterOptions, FilterOptionsButton;
  rw::Handle<rw::Animator> ToolsFilterAnimator;
  std::string FilterOpen, FilterClose;
  bool Opened = false;
  rw::Handle<rw::Text> CoinsText;

  static PhysicalShopPanel* ShowUI();

  void Awake() override;
  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void NextOrbackTool(int a) { NextOrPrevTool(a); }
  void NextOrPrevTool(int a);
  void BuyToolButton();
  void GoToTools(int a);
  void OpenFilter();
  void SetAllAvailableToolScroll(int a);
  void backpressed();

  // The row of the model on show, or null.
  PhyscialShopToolsPrefabs* RowOnShow() const;
  void UpdateCoins();
};
