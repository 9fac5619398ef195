/*
 * Runs HTTP requests as coroutines on an owner component and sorts their outcomes into callbacks.
 * Each constructor starts one of three routines, which share one path: check that the network is
 * reachable, send through a Transfer, wait for the reply, let SortFailure report a failed one,
 * then deliver the text, picture or clip. Callbacks may be empty and are tested before each call.
 */
#include "game/online/WebRequest.h"

#include <memory>

#include "engine/audio/WavDecode.h"
#include "engine/net/Net.h"
#include "engine/render/ImageDecode.h"

namespace {
// The transfer a routine waits on. It lives in the routine's frame, so a routine that ends
// early (owner gone, routine stopped) abandons its transfer and no reply is handled.
class Transfer {
 public:
  // The reply slot is shared by the Transfer, the network callback and the wait condition. A
  // callback that still runs after the routine's frame is gone therefore writes into live memory.
  explicit Transfer(rw::HttpRequest request) : Reply_(std::make_shared<std::optional<rw::HttpReply>>()) {
    // Time-outs are copied when the request is sent, so changing the static values affects only
    // later requests.
    request.TimeoutMs = WebRequest::TimeoutMs;
    request.ConnectTimeoutMs = WebRequest::ConnectTimeoutMs;
    Id_ = rw::Net::Send(std::move(request), [r = Reply_](rw::HttpReply&& reply) { *r = std::move(reply); });
  }
  // An empty slot means that no reply came, so the request is cancelled; once a reply is stored
  // there is nothing left to cancel.
  ~Transfer() {
    if (!Reply_->has_value()) rw::Net::Cancel(Id_);
  }
  // A copy would hold the same id, and its destructor could cancel a request the other one still
  // waits for.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  rw::WaitUntil Done() const {
    return rw::WaitUntil([r = Reply_] { return r->has_value(); });
  }
  // Valid only after Done() has finished waiting: before that the optional is empty and must not
  // be dereferenced.
  rw::HttpReply& Reply() { return **Reply_; }

 private:
  rw::RequestId Id_ = 0;
  std::shared_ptr<std::optional<rw::HttpReply>> Reply_;
};

// Step 5's order: no answer, then an error status, then success.
bool SortFailure(rw::HttpReply& reply, const WebRequest::Failure& onFail) {
  // A result of true means the caller must stop, even if onFail is empty and nobody was told.
  if (reply.Outcome == rw::HttpOutcome::ConnectionError) {
    if (onFail) onFail(reply.Error, RequestResult::ConnectionError);
    return true;
  }
  if (reply.Outcome == rw::HttpOutcome::ProtocolError) {
    if (onFail) onFail(reply.Body, RequestResult::ProtocolError);
    return true;
  }
  return false;
}

rw::HttpRequest PictureOrClipGet(const std::string& url) {
  rw::HttpRequest r;
  r.Url = url;
  return r;
}
}  // namespace

// The method decides where data goes: GET appends it to the address, POST puts it in the body, and
// DELETE ignores it. The encoding matters only for POST.
rw::HttpRequest WebRequest::BuildTextRequest(const std::optional<rw::Record>& data, const std::string& url,
                                             const std::string& token, RequestMethod method, EncodeMethod encode) {
  rw::HttpRequest r;
  switch (method) {
    case RequestMethod::GET:
      r.Method = "GET";
      r.Url = data ? rw::AppendQuery(url, *data) : url;
      break;
    case RequestMethod::DELETE:
      r.Method = "DELETE";
      r.Url = url;
      break;
    case RequestMethod::POST:
      r.Method = "POST";
      r.Url = url;
      if (encode == EncodeMethod::JSON) {
        // Missing data is sent as an empty record, so a JSON request has a body either way.
        r.Body = rw::ToJson(data.value_or(rw::Record{}));
        r.ContentType = "application/json";
      } else if (data) {
        for (const rw::RecordField& f : data->Fields) {
          // A value that is already a FormPart is added as it stands, without using f.Name; other
          // values become text under the field's name.
          if (auto* part = std::get_if<rw::FormPart>(&f.Value))
            r.Form.push_back(*part);
          else
            r.Form.push_back({f.Name, rw::ValueText(f.Value), "", ""});
        }
        // A form with no sections still goes out as a form, not as an empty JSON body.
        if (r.Form.empty()) r.ContentType = "multipart/form-data";
      }
      break;
  }
  if (!token.empty()) r.Headers.emplace_back("x-auth-token", token);
  return r;
}

// Parameters are taken by value because the coroutine's frame must own them: it resumes long after
// the caller's arguments are gone.
rw::Routine WebRequest::ToSendWebRequest(std::optional<rw::Record> data, std::string url, std::string token,
                                         RequestMethod method, EncodeMethod encode, TextSuccess onSuccess,
                                         Failure onFail) {
  if (!rw::Net::Reachable(url)) {
    if (onFail) onFail(NotConnectedText, RequestResult::ConnectionError);
    co_return;
  }
  Transfer t(BuildTextRequest(data, url, token, method, encode));
  co_await t.Done();
  if (SortFailure(t.Reply(), onFail)) co_return;
  if (onSuccess) onSuccess(t.Reply().Body);
}

rw::Routine WebRequest::ToSendTextureWebRequest(std::string url, ImageSuccess onSuccess, Failure onFail) {
  if (!rw::Net::Reachable(url)) {
    if (onFail) onFail(NotConnectedText, RequestResult::ConnectionError);
    co_return;
  }
  Transfer t(PictureOrClipGet(url));
  co_await t.Done();
  if (SortFailure(t.Reply(), onFail)) co_return;
  WebSprite picture;
  picture.Texture = rw::DecodeImage(t.Reply().Body);
  if (!picture.Texture) {
    if (onFail) onFail("the reply is not a picture", RequestResult::DataProcessingError);
    co_return;
  }
  picture.Sprite.Name = url;
  // Tex is a plain pointer into the picture's own texture, so whoever keeps the sprite must keep
  // Texture as well.
  picture.Sprite.Tex = picture.Texture.get();
  picture.Sprite.Size = {picture.Texture->Width(), picture.Texture->Height()};
  if (onSuccess) onSuccess(picture);
}

// WAV is the only AudioType, so the parameter is not read; a second format would need a choice of
// decoder here.
rw::Routine WebRequest::ToSendAudioClipWebRequest(std::string url, AudioType, ClipSuccess onSuccess, Failure onFail) {
  if (!rw::Net::Reachable(url)) {
    if (onFail) onFail(NotConnectedText, RequestResult::ConnectionError);
    co_return;
  }
  Transfer t(PictureOrClipGet(url));
  co_await t.Done();
  if (SortFailure(t.Reply(), onFail)) co_return;
  rw::AudioClipPtr clip = rw::DecodeWav(t.Reply().Body, url);
  if (!clip) {
    if (onFail) onFail("the reply is not a sound clip", RequestResult::DataProcessingError);
    co_return;
  }
  if (onSuccess) onSuccess(clip);
}

// The object holds only the routine's id and has no destructor that stops it, so a temporary
// WebRequest still runs through to its callbacks.
WebRequest::WebRequest(rw::Component& owner, std::optional<rw::Record> data, std::string url, std::string token,
                       RequestMethod method, EncodeMethod encode, TextSuccess onSuccess, Failure onFail)
    : Routine_(owner.StartRoutine(ToSendWebRequest(std::move(data), std::move(url), std::move(token), method, encode,
                                                   std::move(onSuccess), std::move(onFail)))) {}

WebRequest::WebRequest(rw::Component& owner, std::string url, ImageSuccess onSuccess, Failure onFail)
    : Routine_(owner.StartRoutine(ToSendTextureWebRequest(std::move(url), std::move(onSuccess), std::move(onFail)))) {}

WebRequest::WebRequest(rw::Component& owner, std::string url, AudioType type, ClipSuccess onSuccess, Failure onFail)
    : Routine_(owner.StartRoutine(
          ToSendAudioClipWebRequest(std::move(url), type, std::move(onSuccess), std::move(onFail)))) {}

// The owner must be the component given to the constructor, since that is where the routine runs.
// Clearing the id makes a second Stop do nothing.
void WebRequest::Stop(rw::Component& owner) {
  if (Routine_) owner.StopRoutine(Routine_);
  Routine_ = 0;
}
