#pragma once
// The game's only client of its backend: sign-up, the player's rank record (which also
// brings the server's coin balance and bonus coins), the leaderboard, score and coin
// uploads, clearing a shown notification, and the top fans' pictures. One instance lives
// for the whole run (a later copy destroys itself), reached through `Instance`.
//
// Every call is a WebRequest on this component; replies are read by BackendReplies, so a
// reply that is not JSON, lacks a field or has a wrong type changes nothing and logs one
// line naming the call. The sign-up's token is kept in the preference store and sent as
// "x-auth-token" on the rank request and on every change; it is never logged.
//
// Coins: nothing is uploaded until a rank reply has given this run the server's balance.
// Then the server's balance replaces the local one, plus whatever was earned on this
// device since the last balance the server confirmed (ServerCoins), so coins earned
// offline are kept and a stale local value never overwrites the server's. An upload that
// fails (no network, an error status, a refused token) goes into a small outbox in the
// preference store and is retried, with the newest value, while the backend is out of
// reach; the same happens for the score and the notification switch.
//
// Needs: the network service, the player state (GameHandler), the preference store.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/online/WebRequest.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class NetworkAPImanager : public rw::Component {
  RW_COMPONENT(NetworkAPImanager)

  inline static rw::Handle<NetworkAPImanager> Instance;
  // The backend address every new client starts with (the --backend setting); empty plays
  // offline.
  inline static std::string DefaultServerURL;

  std::string ServerURL;
  std::string RegisterURL = "/api/user/register";
  std::string LeaderBoard = "/api/user/leaderboard?limit=20";
  std::string PlayerRank = "/api/user/get-rank";
  std::string UpdateScore = "/api/user/updateScore";
  std::string GetTopFansURL = "/api/top/fans/getAll?limit=5";
  std::string NotifyOff = "/api/user/update/notification";
  std::string SaveCoins = "/api/user/updateCoins";
  std::vector<rw::Handle<rw::Image>> pic;

  std::string Username;

  // Seconds between retries of the outbox while the backend is out of reach: the first
  // wait, doubled after each failure up to the last (read when the wait is checked).
  float RetryFirstSeconds = 5;
  float RetryMaxSeconds = 120;

  void Awake() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(pic); }

  void GetTopFans();
  void LoginUser(rw::Handle<rw::Text> errorMsg);
  void PlayerRankDisplay(rw::Handle<rw::Text> PlayerRankDisplay, rw::Handle<rw::Text> PlayerNameDisplay, bool getCoin);
  void LeaderBoardDisplay();
  void NewScore();
  void UpdatePlayerCoins();
  void TurnOfNotify();
  void DownloadImage(const std::string& url, rw::Handle<rw::Image> slot);
  // Sets the picture slots (the hub's top-fan figures) and gives them what has arrived.
  void SetFanSlots(std::vector<rw::Handle<rw::Image>> slots);

  // True once a rank reply gave this run the server's coin balance.
  bool HasServerBalance() const { return HasServerBalance_; }
  bool OutboxEmpty() const;

 private:
  std::string Token() const;
  void QueueRetry();
  void RetryOutbox();
  void ApplyServerCoins(int32_t serverCoins);
  void UploadFailed(const char* call, const std::string& text, RequestResult kind);
  void ApplyFanPicture(size_t slot);

  bool HasServerBalance_ = false;
  bool RankInFlight_ = false, CoinsInFlight_ = false, ScoreInFlight_ = false, NotifyInFlight_ = false;
  double RetryPlannedAt_ = -1;  // unscaled seconds; < 0: none planned
  int RetryFailures_ = 0;       // since the outbox was last empty
  std::vector<WebSprite> FanPictures_;  // by fan position, as they arrive
};
