/*
 * Sends the game's backend calls and applies their replies to the player state, the preference
 * store and the UI. A rank reply asked for with `getCoin` merges the coin balance, which opens the
 * way for coin uploads. An upload raises a pending flag in the store and an in-flight flag on the
 * component; success lowers both, unless a score or coin value has changed meanwhile and is sent
 * again. Failures lead through QueueRetry to Update, which waits and then calls RetryOutbox.
 * Callbacks look up the player and panels afresh, because these may be gone by then.
 */
#include "game/online/NetworkAPImanager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/BackendReplies.h"
#include "game/online/Leaderboard.h"
#include "game/online/OnlineDebug.h"
#include "game/online/LoginPanel.h"
#include "game/player/GameHandler.h"
#include "game/player/SaveKeys.h"
#include "game/ui/DeveloperPanelScript.h"
#include "game/ui/UiSeams.h"

namespace Keys = SaveKeys;
using rw::Log::Debug;
using rw::Log::Error;
using rw::Log::Info;
using rw::Log::Warning;

namespace {
constexpr glm::vec4 Red{1, 0, 0, 1};
constexpr glm::vec4 White{1, 1, 1, 1};

// Adds in 64 bits and clamps to 0..2147483647, so two large balances cannot wrap and spending
// cannot push a balance below zero.
int32_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t s = a + b;
  return static_cast<int32_t>(std::clamp<int64_t>(s, 0, std::numeric_limits<int32_t>::max()));
}

// The "msg" of a failure body, or the transport's text when the body has none.
std::string FailureText(const std::string& text) { return BackendReplies::ParseMsg(text).value_or(text); }

// The hub hooks may be unset and are then skipped, so the client also works without a hub.
void RefreshHub() {
  if (UiSeams::UpdateMainCanvasStats) UiSeams::UpdateMainCanvasStats();
}

std::string Shorten(const std::string& s) { return s.size() > 200 ? s.substr(0, 200) + "..." : s; }
}  // namespace

void NetworkAPImanager::Awake() {
  // A later copy stops here, before it can load the name or start requests of its own.
  if (!rw::KeepFirstInstance(Instance, this, true)) return;
  OnlineDebug::Register();
  // An address already set on the component wins over the default.
  if (ServerURL.empty()) ServerURL = DefaultServerURL;
  Username = Keys::Username.Read();
  GetTopFans();
}

std::string NetworkAPImanager::Token() const { return Keys::AuthToken.Read(); }

bool NetworkAPImanager::OutboxEmpty() const {
  return !Keys::OutboxCoinsPending.Read() && !Keys::OutboxScorePending.Read() && !Keys::OutboxNotifyOff.Read();
}

void NetworkAPImanager::GetTopFans() {
  WebRequest(*this, rw::Record{}, ServerURL + GetTopFansURL, "", RequestMethod::GET, EncodeMethod::JSON,
             [h = rw::Handle<NetworkAPImanager>(this)](const std::string& reply) {
               std::string why;
               bool notSuccess = false;
               auto fans = BackendReplies::ParseTopFans(reply, why, notSuccess);
               if (!fans) {
                 if (!notSuccess) Warning("backend: top fans: {}; nothing changed", why);
                 return;
               }
               // Downloads start in list order, so a fan's index equals its position in
               // FanPictures_ on the first fetch. `pic` may still be shorter than the list; those
               // pictures are requested with an empty handle and kept for later.
               for (size_t i = 0; i < fans->size(); ++i) {
                 if (h->pic.size() > i)
                   h->DownloadImage(h->ServerURL + "/" + (*fans)[i].image, h->pic[i]);
                 else
                   h->DownloadImage(h->ServerURL + "/" + (*fans)[i].image, {});
               }
             },
             nullptr);
}

void NetworkAPImanager::DownloadImage(const std::string& url, rw::Handle<rw::Image> slot) {
  // Pictures are kept by their position, so slots that come later (the hub is built after
  // the client) still get them.
  size_t position = FanPictures_.size();
  // The place is reserved before the request starts, so pictures arriving in another order still
  // land at their own position.
  FanPictures_.emplace_back();
  // Remembers whether a slot was given. In the callback an empty handle can then mean either a
  // slot destroyed meanwhile, which is logged, or none given, where `pic` is consulted again.
  bool hadSlot = static_cast<bool>(slot);
  WebRequest(
      *this, url,
      [this, position, slot, hadSlot](const WebSprite& picture) {
        FanPictures_[position] = picture;
        FanPictures_[position].PivotX = 0.5f;
        FanPictures_[position].PivotY = 0.5f;
        if (slot) {
          slot->texture = picture.Texture;
          Info("Image successfully downloaded and applied to UI.");
        } else if (hadSlot) {
          Warning("UI Image is null. Cannot set the sprite.");
        } else {
          ApplyFanPicture(position);
        }
      },
      [](const std::string& text, RequestResult) { Error("Error downloading image: {}", text); });
}

void NetworkAPImanager::SetFanSlots(std::vector<rw::Handle<rw::Image>> slots) {
  pic = std::move(slots);
  // Hands over the pictures that arrived before the slots existed.
  for (size_t i = 0; i < FanPictures_.size(); ++i) ApplyFanPicture(i);
}

// Does nothing when the slot, the entry or the texture is not there yet, so it can be called from
// either side, whichever comes first. With five pictures and three slots, positions 3 and 4 are
// skipped.
void NetworkAPImanager::ApplyFanPicture(size_t position) {
  if (position >= pic.size() || position >= FanPictures_.size() || !FanPictures_[position].Texture) return;
  if (rw::Image* image = pic[position].Get()) image->texture = FanPictures_[position].Texture;
}

// Username must be set by the caller. It reaches the preference store only when the server accepts
// it.
void NetworkAPImanager::LoginUser(rw::Handle<rw::Text> errorMsg) {
  rw::Record body{{"name", Username}};
  WebRequest(
      *this, body, ServerURL + RegisterURL, "", RequestMethod::POST, EncodeMethod::JSON,
      [this, errorMsg](const std::string& reply) {
        std::string why;
        auto r = BackendReplies::ParseRegister(reply, why);
        if (!r) {
          Error("backend: register: {}; nothing changed", why);
          if (errorMsg) {
            errorMsg->color = Red;
            errorMsg->text = "";
          }
          return;
        }
        if (errorMsg) {
          errorMsg->color = White;
          errorMsg->text = r->msg;
        }
        Keys::Username.Write(Username);
        Keys::PlayerName.Write(Username);
        Keys::Id.Write(r->id);
        Keys::score.Write(r->score);
        if (!r->token.empty()) Keys::AuthToken.Write(r->token);
        // A new record on the server holds no coins yet: everything on this device is new to it.
        Keys::ServerCoins.Write(0);
        // With the known flag at 0, ApplyServerCoins counts from a base of 0: 40 local coins and a
        // server balance of 0 give 40, which are then uploaded.
        Keys::ServerCoinsKnown.Write(0);
        if (GameHandler* player = GameHandler::instance.Get()) {
          player->PlayerId = r->id;
          player->playerScore = r->score;
        }
        if (UiSeams::SetHubPlayerName) UiSeams::SetHubPlayerName(Username);
        // Must come after the token is stored, because the request reads it from the store through
        // Token().
        PlayerRankDisplay({}, {}, true);
        Keys::SignUp.Write(1);
        rw::Prefs::Save();
        if (LoginPanel::instance) LoginPanel::instance->DestroyPanel();
        if (Leaderboard::instance) Leaderboard::instance->GetPlayerLeaderBoardData();
        if (UiSeams::ShowDeveloperMessagePage) UiSeams::ShowDeveloperMessagePage();
      },
      [errorMsg](const std::string& text, RequestResult) {
        if (!errorMsg) return;
        errorMsg->color = Red;
        // Unlike FailureText, this falls back to an empty label, so transport errors are not shown
        // to the player.
        errorMsg->text = BackendReplies::ParseMsg(text).value_or("");
      });
}

void NetworkAPImanager::PlayerRankDisplay(rw::Handle<rw::Text> rankLabel, rw::Handle<rw::Text> nameLabel,
                                          bool getCoin) {
  // Only requests that fetch the balance are tracked, so a plain label refresh does not hold back
  // RetryOutbox.
  if (getCoin) RankInFlight_ = true;
  rw::Record query{{"name", Username}};
  WebRequest(
      *this, query, ServerURL + PlayerRank, Token(), RequestMethod::GET, EncodeMethod::JSON,
      [this, rankLabel, nameLabel, getCoin](const std::string& reply) {
        if (getCoin) RankInFlight_ = false;
        std::string why;
        bool notSuccess = false;
        auto r = BackendReplies::ParseRank(reply, why, notSuccess);
        if (notSuccess) {
          Error("Failed to fetch player rank. Response: {}", Shorten(reply));
          return;
        }
        if (!r) {
          Error("Missing data fields in the response. (get-rank: {}; nothing changed)", why);
          return;
        }
        GameHandler* player = GameHandler::instance.Get();
        if (player) {
          player->PlayerName = r->name;
          player->Notification = r->notification;
          player->Notify = r->notify;
          player->Rank = r->rank;
          // A score that did not reach the server yet is newer than the server's.
          player->playerScore = Keys::OutboxScorePending.Read() ? std::max(r->score, player->playerScore) : r->score;
          // Without `getCoin` the server's balance is ignored and the local coins stay, apart from
          // a bonus.
          if (getCoin) ApplyServerCoins(r->coins);
          if (r->bonusCoins > 0) {
            // The bonus is added after ServerCoins was stored, so the two differ and the
            // comparison further down uploads the new total.
            player->Coins = SaturatingAdd(player->Coins, r->bonusCoins);
            Info("backend: {} bonus coins arrived", r->bonusCoins);
          }
        }
        RefreshHub();
        if (rankLabel) rankLabel->text = std::to_string(r->rank);
        if (nameLabel) nameLabel->text = r->name;
        if (player && player->Notify) {
          if (DeveloperPanelScript* panel = DeveloperPanelScript::ShowUI())
            if (panel->NotificationDetails) panel->NotificationDetails->text = player->Notification;
          TurnOfNotify();
        }
        // Coins earned while the backend was away, and bonus coins, are only on this device.
        if (player && HasServerBalance_ && player->Coins != Keys::ServerCoins.Read()) UpdatePlayerCoins();
        if (!OutboxEmpty()) RetryOutbox();
      },
      [this, getCoin](const std::string& text, RequestResult) {
        // Only a failed balance request is tried again; a failed label refresh is just logged.
        if (getCoin) {
          RankInFlight_ = false;
          QueueRetry();
        }
        Error("Error: {}", FailureText(text));
      });
}

// Merges by difference: the change made here since the last confirmed balance is added to the
// server's. With 100 confirmed, 130 local and 150 on the server, 30 were earned here and the
// result is 180. Coins spent give a negative difference: 70 local would give 120.
void NetworkAPImanager::ApplyServerCoins(int32_t serverCoins) {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  int64_t base = Keys::ServerCoinsKnown.Read() ? Keys::ServerCoins.Read() : 0;
  // An upload that got no answer may still have arrived; counting its coins again as
  // earned here would double them.
  int32_t unconfirmed = Keys::CoinsUnconfirmed.Read();
  // If 130 was sent without an answer and the server now reports 130, the base becomes 130, the
  // difference 0 and the balance stays 130. A stored -1 means no upload is in doubt.
  if (unconfirmed >= 0 && unconfirmed == serverCoins) base = serverCoins;
  Keys::CoinsUnconfirmed.Write(-1);
  int64_t earnedHere = static_cast<int64_t>(player->Coins) - base;
  player->Coins = SaturatingAdd(serverCoins, earnedHere);
  // The server's own figure is stored, not the merged one, so the difference still shows what has
  // to be uploaded.
  Keys::ServerCoins.Write(serverCoins);
  Keys::ServerCoinsKnown.Write(1);
  HasServerBalance_ = true;
  if (earnedHere != 0) Info("backend: {} coins changed on this device since the server last saw them", earnedHere);
}

void NetworkAPImanager::LeaderBoardDisplay() {
  WebRequest(*this, rw::Record{}, ServerURL + LeaderBoard, "", RequestMethod::GET, EncodeMethod::JSON,
             [](const std::string& reply) {
               std::string why;
               bool notSuccess = false;
               auto rows = BackendReplies::ParseLeaderboard(reply, why, notSuccess);
               if (!rows) {
                 if (!notSuccess) Warning("backend: leaderboard: {}; nothing changed", why);
                 return;
               }
               // The board may have been closed while the request ran; the rows are then dropped.
               Leaderboard* board = Leaderboard::instance.Get();
               if (!board) return;
               for (const auto& row : *rows) {
                 LeeaderBoardPlayerData entry{row.name, row.score};
                 board->data.push_back(entry);
                 board->SpawnContent(entry);
               }
             },
             nullptr);
}

// The kind of failure changes only the log line. Both kinds keep the pending flag, which the
// caller raised before sending.
void NetworkAPImanager::UploadFailed(const char* call, const std::string& text, RequestResult kind) {
  if (kind == RequestResult::ProtocolError)
    Warning("backend: {} was refused: {}; kept to send again", call, FailureText(text));
  else
    Warning("backend: {} did not get through ({}); kept to send again", call, text);
  // Saves the pending flags now, so that the outbox can be picked up by a later run.
  rw::Prefs::Save();
  QueueRetry();
}

void NetworkAPImanager::NewScore() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  if (ScoreInFlight_) return;  // the reply will send the newer score
  Keys::OutboxScorePending.Write(1);
  // One score request runs at a time, so an older score cannot overtake a newer one on the way.
  ScoreInFlight_ = true;
  float sent = player->playerScore;
  rw::Record body{{"id", static_cast<int64_t>(player->PlayerId)}, {"score", sent}};
  WebRequest(
      *this, body, ServerURL + UpdateScore, Token(), RequestMethod::POST, EncodeMethod::JSON,
      [this, sent](const std::string& reply) {
        ScoreInFlight_ = false;
        Info("{}", BackendReplies::ParseMsg(reply).value_or("backend: updateScore answered without a message"));
        GameHandler* p = GameHandler::instance.Get();
        // If 100 was sent and the score is now 120, the new value goes out at once and the pending
        // flag stays up. The in-flight flag has to be cleared before this, or NewScore would
        // return without sending.
        if (p && p->playerScore != sent) {
          NewScore();
          return;
        }
        Keys::OutboxScorePending.Write(0);
      },
      [this](const std::string& text, RequestResult kind) {
        ScoreInFlight_ = false;
        UploadFailed("updateScore", text, kind);
      });
}

void NetworkAPImanager::UpdatePlayerCoins() {
  Debug("Working");
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  // Raised before the early returns below, so a change that cannot be sent now is still
  // remembered.
  Keys::OutboxCoinsPending.Write(1);
  if (!HasServerBalance_) {
    // Sending now could overwrite coins the server holds with a value older than them.
    Info("backend: coins wait until the backend has given this run its balance");
    QueueRetry();
    return;
  }
  if (CoinsInFlight_) return;  // the reply sends the newest balance if it changed
  CoinsInFlight_ = true;
  int32_t sent = player->Coins;
  // Recorded before sending, so that ApplyServerCoins can recognise this amount if the answer is
  // lost.
  Keys::CoinsUnconfirmed.Write(sent);
  rw::Record body{{"id", static_cast<int64_t>(player->PlayerId)}, {"coins", static_cast<int64_t>(sent)}};
  WebRequest(
      *this, body, ServerURL + SaveCoins, Token(), RequestMethod::POST, EncodeMethod::JSON,
      [this, sent](const std::string& reply) {
        CoinsInFlight_ = false;
        Info("{}", BackendReplies::ParseMsg(reply).value_or("backend: updateCoins answered without a message"));
        // The amount sent becomes the confirmed balance, not the current one, which may have
        // changed during the request.
        Keys::ServerCoins.Write(sent);
        Keys::ServerCoinsKnown.Write(1);
        Keys::CoinsUnconfirmed.Write(-1);
        GameHandler* p = GameHandler::instance.Get();
        if (p && p->Coins != sent) {
          UpdatePlayerCoins();
          return;
        }
        Keys::OutboxCoinsPending.Write(0);
      },
      [this](const std::string& text, RequestResult kind) {
        CoinsInFlight_ = false;
        // An error status means the server answered and kept its balance.
        if (kind == RequestResult::ProtocolError) Keys::CoinsUnconfirmed.Write(-1);
        UploadFailed("updateCoins", text, kind);
      });
}

void NetworkAPImanager::TurnOfNotify() {
  GameHandler* player = GameHandler::instance.Get();
  // A second call while one is running is dropped, since the request always carries the same
  // switch-off.
  if (!player || NotifyInFlight_) return;
  Keys::OutboxNotifyOff.Write(1);
  NotifyInFlight_ = true;
  rw::Record body{{"name", player->PlayerName}, {"notify", false}, {"notification", std::string("Notify Off")}};
  WebRequest(
      *this, body, ServerURL + NotifyOff, Token(), RequestMethod::POST, EncodeMethod::JSON,
      [this](const std::string& reply) {
        NotifyInFlight_ = false;
        Info("{}", BackendReplies::ParseMsg(reply).value_or("backend: update/notification answered without a message"));
        Keys::OutboxNotifyOff.Write(0);
      },
      [this](const std::string& text, RequestResult kind) {
        NotifyInFlight_ = false;
        UploadFailed("update/notification", text, kind);
      });
}

void NetworkAPImanager::QueueRetry() {
  // Keeps the earlier plan, so several failures share one wait and later ones do not push it back.
  if (RetryPlannedAt_ >= 0) return;
  RetryPlannedAt_ = rw::Time::UnscaledNow();
}

void NetworkAPImanager::Update() {
  if (RetryPlannedAt_ < 0) return;
  // With the default settings the waits are 5, 10, 20, 40, 80 and then 120 seconds. Capping the
  // exponent at 20 keeps the power bounded however long the backend is away.
  double wait = std::min<double>(RetryFirstSeconds * std::pow(2.0, std::min(RetryFailures_, 20)), RetryMaxSeconds);
  if (rw::Time::UnscaledNow() < RetryPlannedAt_ + wait) return;
  // Cleared before the retry, because QueueRetry ignores calls while a plan stands and a new
  // failure could not plan the next wait.
  RetryPlannedAt_ = -1;
  ++RetryFailures_;
  RetryOutbox();
}

void NetworkAPImanager::RetryOutbox() {
  // Before sign-up nothing is sent; the flags simply stay up.
  if (Keys::SignUp.Read() != 1) return;
  if (!HasServerBalance_) {
    // The rank record brings the balance; its reply sends whatever waits.
    if (!RankInFlight_) PlayerRankDisplay({}, {}, true);
    return;
  }
  // Only what is marked pending is sent, and each call reads the current player state, so a retry
  // carries the newest value and not the one that failed.
  if (Keys::OutboxScorePending.Read()) NewScore();
  if (Keys::OutboxCoinsPending.Read()) UpdatePlayerCoins();
  if (Keys::OutboxNotifyOff.Read()) TurnOfNotify();
  if (OutboxEmpty()) RetryFailures_ = 0;
}
