#pragma once
// One HTTP request whose outcome arrives through two callbacks, one for success and one for
// failure. It is the only way the game talks to the network. Creating a WebRequest starts
// its waiting routine on the owner component at once; the callbacks run later, on the main
// thread, in the frame in which the reply arrived. If the owner is destroyed or its
// routines are stopped first, the transfer is abandoned and neither callback runs.
//
// Three kinds: text (the backend client's calls), image (the reply becomes a picture) and
// sound clip (the reply becomes a clip). Before anything is built a device without a
// network gets onFail("Internet not connected", ConnectionError). Outcomes: no answer is
// ConnectionError with the transport's reason; an HTTP error status is ProtocolError with
// the reply body (so a JSON error body reaches the caller); anything else is success. A
// picture or clip that cannot be decoded is DataProcessingError.
//
// Needs the network service (engine/net). Does not retry and logs nothing: addresses and
// bodies may carry a player's token or name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/net/Record.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

enum class RequestMethod { GET = 0, POST = 1, DELETE = 2 };
enum class EncodeMethod { JSON = 0, FORM = 1 };
enum class RequestResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };
enum class AudioType { WAV };

// A downloaded picture: the whole image as one sprite, with the texture that backs it.
struct WebSprite {
  rw::TexturePtr Texture;
  rw::Sprite Sprite;
  float PivotX = 0, PivotY = 0;  // in the picture's size, from its bottom-left corner
};

class WebRequest {
 public:
  using TextSuccess = std::function<void(const std::string&)>;
  using ImageSuccess = std::function<void(const WebSprite&)>;
  using ClipSuccess = std::function<void(const rw::AudioClipPtr&)>;
  using Failure = std::function<void(const std::string&, RequestResult)>;

  static constexpr const char* NotConnectedText = "Internet not connected";
  // Time-outs of every request; tests shorten them.
  inline static int TimeoutMs = 15000;
  inline static int ConnectTimeoutMs = 5000;

  WebRequest(rw::Component& owner, std::optional<rw::Record> data, std::string url, std::string token,
             RequestMethod method, EncodeMethod encode, TextSuccess onSuccess, Failure onFail);
  WebRequest(rw::Component& owner, std::string url, ImageSuccess onSuccess, Failure onFail);
  WebRequest(rw::Component& owner, std::string url, AudioType type, ClipSuccess onSuccess, Failure onFail);

  // Ends the routine on `owner`; no callback runs afterwards.
  void Stop(rw::Component& owner);
  rw::RoutineId Routine() const { return Routine_; }

  static rw::Routine ToSendWebRequest(std::optional<rw::Record> data, std::string url, std::string token,
                                      RequestMethod method, EncodeMethod encode, TextSuccess onSuccess, Failure onFail);
  static rw::Routine ToSendTextureWebRequest(std::string url, ImageSuccess onSuccess, Failure onFail);
  static rw::Routine ToSendAudioClipWebRequest(std::string url, AudioType type, ClipSuccess onSuccess, Failure onFail);

  // What a text request puts on the wire (exposed for the tests of the request rules).
  static rw::HttpRequest BuildTextRequest(const std::optional<rw::Record>& data, const std::string& url,
                                          const std::string& token, RequestMethod method, EncodeMethod encode);

 private:
  rw::RoutineId Routine_ = 0;
};
