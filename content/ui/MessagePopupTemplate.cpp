/*
 * Builds the message popup as a template: Build puts one child per message under an overlay root,
 * hides it and stores it in the matching field of ErrorMessagePOP. The wording and layout live
 * here, while what a button does stays in the popup class and is reached through On.
 * RegisterMessagePopupTemplate hands Build to the world under ErrorMessagePOP::TemplateName.
 */
#include "content/ui/MessagePopupTemplate.h"

#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "game/ui/ErrorMessagePOP.h"

namespace content {
namespace {
using look::ButtonSpec;

// A button action on the popup that owns it; nothing once the popup has gone.
std::function<void()> On(ErrorMessagePOP* popup, void (ErrorMessagePOP::*action)()) {
  // Captures a handle rather than the raw pointer, which would dangle after the popup is
  // destroyed; the handle is asked again at each click.
  return [h = rw::Handle<ErrorMessagePOP>(popup), action] {
    if (ErrorMessagePOP* p = h.Get()) (p->*action)();
  };
}

void Build(rw::SceneObject& root) {
  // Runs first, so the root has a stretched RectTransform before the messages are placed under it.
  look::MakeOverlayRoot(root);
  auto* pop = root.AddComponent<ErrorMessagePOP>();
  rw::SceneObject* r = &root;
  // Switches the message off before storing it, so the finished template shows none of them.
  auto keep = [](rw::Handle<rw::SceneObject>& field, rw::SceneObject* message) {
    message->SetActive(false);
    field.Reset(message);
  };
  keep(
      pop->NotEnoughCusMsg,
      look::Toast(r, "NotEnoughCusMsg", "No customers yet. Clean a rug for a house in the city and word will spread."));
  // Kind 1 replaces this text with the house's own level when it is given one.
  keep(pop->NotEnoughLevelMsg, look::Toast(r, "NotEnoughLevelMsg", "Not Enough Reputation to accept this task."));
  keep(pop->NotEnoughLevelForCityMsg,
       look::Toast(r, "NotEnoughLevelForCityMsg",
                   "Your reputation does not reach that far yet. Clean more rugs first."));
  keep(pop->NotCarpetsCleanedYet,
       look::Toast(r, "NotCarpetsCleanedYet", "No rugs cleaned yet. Your cleaned rugs will be shown here."));
  keep(pop->NotEnoughCoins, look::Toast(r, "NotEnoughCoins", "Not enough coins."));
  // The trailing true makes Later the secondary button, drawn in cream. The list order is the
  // order on screen, left to right.
  keep(pop->LeaderBoardActive,
       look::Dialog(r, "LeaderBoardActive", "Leaderboard unlocked!",
                    "You cleaned your first rug. See how you rank among the cleaners.",
                    {ButtonSpec{"LaterButton", "Later", On(pop, &ErrorMessagePOP::CloseLeaderboardActive), true},
                     ButtonSpec{"ShowButton", "Show me", On(pop, &ErrorMessagePOP::GOTOTLeaderboard)}}));
  // Its button shares CloseLeaderboardActive with Later above, so a change to that action affects
  // both leaderboard messages.
  keep(pop->LeaderBoardActiveDetails,
       look::Dialog(r, "LeaderBoardActiveDetails", "Climb the board",
                    "Every session's score counts. Clean rugs well to rise above the other cleaners.",
                    {ButtonSpec{"OkButton", "Got it", On(pop, &ErrorMessagePOP::CloseLeaderboardActive)}}));
  // A toast with a button: Toast aligns the text left and takes 300 * 0.8 + 16 = 256 units from
  // its width.
  keep(pop->GameEndWarning,
       look::Toast(r, "GameEndWarning", "Finish with a squeegee: dry the rug before you end the session.",
                   {ButtonSpec{"OkButton", "OK", On(pop, &ErrorMessagePOP::EndWarningClose)}}));
  keep(pop->AreSureWantToEnd,
       look::Dialog(r, "AreSureWantToEnd", "End the session?",
                    "Are you sure you are done with this rug? Your score is counted now.",
                    {ButtonSpec{"NoButton", "Keep cleaning", On(pop, &ErrorMessagePOP::Goback), true},
                     ButtonSpec{"YesButton", "Yes, finish", On(pop, &ErrorMessagePOP::EndYesClose)}}));
  // NoButton calls Goback, as it does in the end-of-session dialog above.
  keep(pop->NotEnoughWater,
       look::Dialog(r, "NotEnoughWater", "Out of water",
                    "Your water tank is empty. Refill it in the tool shop to keep cleaning.",
                    {ButtonSpec{"NoButton", "Not now", On(pop, &ErrorMessagePOP::Goback), true},
                     ButtonSpec{"BuyWaterButton", "Buy water", On(pop, &ErrorMessagePOP::BuyWater)}}));
  keep(pop->NoEnoughtAmount,
       look::Toast(r, "NoEnoughtAmount", "This tool has run out. Pick another one from the wall.",
                   {ButtonSpec{"ChooseToolButton", "Choose tool", On(pop, &ErrorMessagePOP::ChooseTool)}}));
}
}  // namespace

void RegisterMessagePopupTemplate(rw::World& world) { world.RegisterTemplate(ErrorMessagePOP::TemplateName, Build); }

}  // namespace content
