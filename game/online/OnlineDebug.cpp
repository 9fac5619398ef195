/*
 * Builds the JSON of the "online" dump section and adds two developer commands that open the
 * leaderboard and the profile. Register hands Section to the dump, and Section then reads the
 * client, the login panel and the leaderboard through their static handles. It keeps no state of
 * its own, so a result shows the moment of the call.
 */
#include "game/online/OnlineDebug.h"

#include <nlohmann/json.hpp>

#include "engine/debug/DebugDump.h"
#include "engine/app/DevCommands.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/online/LeaderBoardData.h"
#include "game/online/Leaderboard.h"
#include "game/online/LoginPanel.h"
#include "game/online/NetworkAPImanager.h"
#include "game/online/PlayerProfilePanel.h"
#include "game/player/SaveKeys.h"

using nlohmann::json;

namespace {
// An empty label handle gives "", so a label that was never assigned shows up as blank text and is
// not dereferenced.
std::string TextOf(const rw::Handle<rw::Text>& t) { return t ? t->text : std::string(); }

// "rows" comes from the scene objects under content, while "entries" is the size of board.data, so
// the two counts can differ. Children without a LeaderBoardData component are skipped.
json BoardJson(Leaderboard& board) {
  json rows = json::array();
  if (rw::SceneObject* content = board.content.Get())
    for (rw::Transform* child : content->GetTransform().Children())
      if (auto* row = child->Object().GetComponent<LeaderBoardData>()) {
        // The sprite's name is reported only while the image is active. A row whose image is
        // switched off gives "" even if a sprite is still assigned to it.
        bool medal = row->RnakImage && row->RnakImage->Object().ActiveSelf();
        rows.push_back({{"place", TextOf(row->rank)},
                        {"medal", medal && row->RnakImage->sprite ? row->RnakImage->sprite->Name : ""},
                        {"name", TextOf(row->userNameText)},
                        {"score", TextOf(row->scoreText)}});
      }
  return {{"myRank", TextOf(board.myRankText)},
          {"myName", TextOf(board.myUserNameText)},
          {"myScore", TextOf(board.myScoreText)},
          {"entries", board.data.size()},
          {"rows", rows}};
}

// Without a client there is no section at all, even if a login panel or leaderboard exists.
std::optional<json> Section() {
  NetworkAPImanager* c = NetworkAPImanager::Instance.Get();
  if (!c) return std::nullopt;
  // HasToken tells only whether the saved token is non-empty.
  json out = {{"ServerURL", c->ServerURL},
              {"Username", c->Username},
              {"SignedUp", SaveKeys::SignUp.Read() == 1},
              {"HasToken", !SaveKeys::AuthToken.Read().empty()},
              {"HasServerBalance", c->HasServerBalance()},
              {"OutboxEmpty", c->OutboxEmpty()},
              {"fanPictures", c->pic.size()}};
  // "red" tests for a green channel of exactly 0: white text gives false, pure red gives true, and
  // a missing label gives false.
  if (LoginPanel* login = LoginPanel::instance.Get())
    out["login"] = {{"error", TextOf(login->ErrorMsg)}, {"red", login->ErrorMsg && login->ErrorMsg->color.g == 0}};
  if (Leaderboard* board = Leaderboard::instance.Get()) out["leaderboard"] = BoardJson(*board);
  return out;
}
}  // namespace

namespace OnlineDebug {
void Register() {
  rw::DebugDump::AddSection("online", Section);
  // The hub's leaderboard and profile buttons, for scripts (and for this build's shop front,
  // which has neither button yet).
  rw::DevCommands::AddCall("online.Leaderboard", [](const std::vector<std::string>&) {
    // The empty string stands for success; a null panel from ShowUI gives the message instead.
    return Leaderboard::ShowUI() ? std::string() : std::string("the leaderboard could not open (see the log)");
  });
  rw::DevCommands::AddCall("online.Profile", [](const std::vector<std::string>&) {
    return PlayerProfilePanel::ShowUI() ? std::string() : std::string("the profile could not open (see the log)");
  });
}
}  // namespace OnlineDebug
