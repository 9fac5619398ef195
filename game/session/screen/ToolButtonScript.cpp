/*
 * Fills a tool button from the session's AvailableTools record with the same ToolID, then pops it
 * in. A click passes only the ToolNum on to the GamePlayCanvas.
 */
#include "game/session/screen/ToolButtonScript.h"

#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/session/GameManager.h"
#include "game/session/screen/GamePlayCanvas.h"

void ToolButtonScript::RemapReferences(const rw::CloneMap& map) {
  map.Remap(ToolImage);
  map.Remap(ToolName);
}

void ToolButtonScript::Start() {
  GameManager* session = GameManager::instance.Get();
  const ToolClen* record = nullptr;
  if (session)
    for (const ToolClen* t : session->AvailableTools)
      if (t->ToolID == ToolNum) record = t;
  // Without a session or a matching record the button stays as it was built, with no pop.
  if (!record) return;
  GameHandler* player = GameHandler::instance.Get();
  // The move to the front comes before the pop, whose delay is read from the sibling index: index
  // 0 starts at once, index 4 after 0.12 s.
  if (player && player->Tutorial && record->ToolType == TType::MudStainRemoval)
    Object().GetTransform().SetSiblingIndex(0);
  if (ToolImage && !record->ToolPic.empty()) ToolImage->SetSprite(record->ToolPic);
  if (ToolName) ToolName->text = record->ToolName;
  // The list fills in with a short pop, one button after the other.
  rw::Transform& t = Object().GetTransform();
  t.LocalScale = glm::vec3(0.85f);
  rw::Tweens::Scale(t, 1.0f, 0.22f).SetEase(rw::Ease::OutBack).SetDelay(0.03f * static_cast<float>(t.SiblingIndex()));
}

void ToolButtonScript::ShowToolDes() {
  if (GamePlayCanvas* screen = GamePlayCanvas::instance.Get()) screen->PresentWallTool(ToolNum);
}
