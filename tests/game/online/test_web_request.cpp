// The request helper on its own: its three kinds, the offline rule, and that a stopped
// request or one whose owner is gone never calls back.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/Net.h"
#include "game/online/WebRequest.h"
#include "tests/support/ScriptedHttpPeer.h"

using rwtest::PeerAction;

namespace {
// An empty component, there only because a request needs an owner whose lifetime it follows.
class Owner : public rw::Component {
  RW_COMPONENT(Owner)
};

// Collects what one request's callbacks report. Counters are used instead of flags so that a
// second call shows up. Text and Kind are written only on failure, so Kind stays InProgress after
// a success.
struct Outcome {
  int Successes = 0, Failures = 0;
  std::string Text;
  RequestResult Kind = RequestResult::InProgress;
  int Width = 0;
  rw::AudioClipPtr Clip;
};

std::string Bmp2x2() {
  std::string b("BM", 2);
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) b += static_cast<char>((v >> (8 * k)) & 255);
  };
  auto u16 = [&](uint16_t v) { b += static_cast<char>(v & 255), b += static_cast<char>(v >> 8); };
  // The same layout as any 24-bit BMP: 54 header bytes and two rows padded to 8 bytes make 70 in
  // total.
  u32(70), u32(0), u32(54), u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(0), u32(0), u32(0), u32(0);
  for (int row = 0; row < 2; ++row) b += std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8);
  return b;
}

// Builds a 16-bit PCM file at 8000 Hz. The samples are interleaved by channel, so with two
// channels four samples make two frames. They are packed first because the header needs their
// size.
std::string Wav(std::initializer_list<int16_t> samples, int channels) {
  std::string data;
  for (int16_t s : samples) data += static_cast<char>(s & 255), data += static_cast<char>((s >> 8) & 255);
  std::string b = "RIFF";
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) b += static_cast<char>((v >> (8 * k)) & 255);
  };
  auto u16 = [&](uint16_t v) { b += static_cast<char>(v & 255), b += static_cast<char>(v >> 8); };
  // The RIFF size leaves out its own 8-byte start: 36 more header bytes plus the data, so four
  // samples give 36 + 8 = 44.
  u32(static_cast<uint32_t>(36 + data.size()));
  b += "WAVEfmt ";
  // The byte rate is rate times 2 bytes times channels, 32000 for stereo, and one stereo frame
  // takes 4 bytes.
  u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(8000), u32(8000u * 2 * channels),
      u16(static_cast<uint16_t>(2 * channels)), u16(16);
  b += "data";
  u32(static_cast<uint32_t>(data.size()));
  return b + data;
}

// Runs requests through the real curl backend against a scripted peer. Callbacks arrive only while
// the world ticks, so a test starts its requests, runs frames and then looks at the outcomes.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rw::Net::Start(rw::NetBackend::Curl));
    // Polling at the start of each frame lets RunFor alone move transfers forward.
    World.AddPhaseHook(rw::World::Phase::FrameStart, [] { rw::Net::Poll(); });
    Object = rw::CreateObject("Owner");
    Own = Object->AddComponent<Owner>();
  }
  void TearDown() override {
    rw::Net::Shutdown();
    // The override belongs to the network layer and not to this object, so it is cleared here or
    // the offline test would affect later ones.
    rw::Net::SetReachableOverride(std::nullopt);
  }
  void RunFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      World.Tick(1.0f / 60.0f);
      // The transfers run in real time, and a tick's 1/60 second is only simulated, so the sleep
      // gives the peer time to answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Stops at the first success or failure, and returns at once if the outcome is already in. It
  // gives up after 2000 frames.
  bool RunUntil(const Outcome& o) {
    for (int i = 0; i < 2000 && o.Successes + o.Failures == 0; ++i) RunFor(1);
    return o.Successes + o.Failures > 0;
  }
  // The returned callback keeps a reference, so the outcome must outlive the request.
  WebRequest::Failure Fail(Outcome& o) {
    return [&o](const std::string& text, RequestResult kind) {
      ++o.Failures;
      o.Text = text;
      o.Kind = kind;
    };
  }

  rw::World World;
  rw::SceneObject* Object = nullptr;
  Owner* Own = nullptr;
  rwtest::ScriptedHttpPeer Peer;
};
}  // namespace

TEST_F(WebRequestTest, WithoutANetworkEveryKindFailsOnceAndSendsNothing) {
  // Set before the requests are made. The peer is running all the same, so its count of zero shows
  // that nothing was sent.
  rw::Net::SetReachableOverride(false);
  Outcome text, image, clip;
  WebRequest(*Own, rw::Record{{"name", std::string("Ann")}}, Peer.Base() + "/t", "tok", RequestMethod::POST,
             EncodeMethod::JSON, [&](const std::string&) { ++text.Successes; }, Fail(text));
  WebRequest(*Own, Peer.Base() + "/i", [&](const WebSprite&) { ++image.Successes; }, Fail(image));
  WebRequest(*Own, Peer.Base() + "/c", AudioType::WAV, [&](const rw::AudioClipPtr&) { ++clip.Successes; }, Fail(clip));
  // Keeps running well past the first failure, so a second callback would be counted too.
  RunFor(20);
  for (const Outcome* o : {&text, &image, &clip}) {
    EXPECT_EQ(o->Failures, 1);
    EXPECT_EQ(o->Successes, 0);
    EXPECT_EQ(o->Text, "Internet not connected");
    EXPECT_EQ(o->Kind, RequestResult::ConnectionError);
  }
  EXPECT_EQ(Peer.RequestCount(), 0u);
}

TEST_F(WebRequestTest, RequestsAreBuiltByMethod) {
  struct Case {
    const char* What;
    std::optional<rw::Record> Data;
    RequestMethod Method;
    EncodeMethod Encode;
    std::string Token;
    std::string Url, Body, ContentType;
    bool TokenHeader;
  } cases[] = {
      {"GET, empty record", rw::Record{}, RequestMethod::GET, EncodeMethod::JSON, "", "http://h/lb?limit=20", "", "", false},
      {"GET, no record", std::nullopt, RequestMethod::GET, EncodeMethod::JSON, "", "http://h/lb?limit=20", "", "", false},
      {"GET, two fields", rw::Record{{"a", std::string("x y")}, {"b", int64_t{2}}}, RequestMethod::GET,
       EncodeMethod::JSON, "t", "http://h/lb?limit=20?a=x%20y&b=2", "", "", true},
      {"DELETE ignores the record", rw::Record{{"a", int64_t{1}}}, RequestMethod::DELETE, EncodeMethod::JSON, "",
       "http://h/lb?limit=20", "", "", false},
      {"POST JSON", rw::Record{{"id", int64_t{7}}, {"coins", int64_t{120}}}, RequestMethod::POST, EncodeMethod::JSON,
       "t", "http://h/lb?limit=20", R"({"id":7,"coins":120})", "application/json", true},
  };
  // Only builds the requests and sends nothing, so the host in the URL doesn't have to exist.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    rw::HttpRequest r = WebRequest::BuildTextRequest(c.Data, "http://h/lb?limit=20", c.Token, c.Method, c.Encode);
    EXPECT_EQ(r.Url, c.Url);
    EXPECT_EQ(r.Body, c.Body);
    EXPECT_EQ(r.ContentType, c.ContentType);
    // An empty token must add no header at all.
    EXPECT_EQ(!r.Headers.empty(), c.TokenHeader);
  }
  rw::HttpRequest form = WebRequest::BuildTextRequest(
      rw::Record{{"pic", rw::FormPart{"pic", "PNG", "a.png", "image/png"}}, {"note", std::string("hi")}}, "http://h/u",
      "", RequestMethod::POST, EncodeMethod::FORM);
  // A file part keeps its own file name and type, while a plain string becomes a part named after
  // its key.
  ASSERT_EQ(form.Form.size(), 2u);
  EXPECT_EQ(form.Form[0].FileName, "a.png");
  EXPECT_EQ(form.Form[1].Name, "note");
  EXPECT_EQ(form.Form[1].Data, "hi");
}

TEST_F(WebRequestTest, ErrorStatusesHandTheBodyToTheFailureOnly) {
  Peer.Then(PeerAction::Json(404, R"({"msg":"not here"})"));
  Outcome o;
  WebRequest(*Own, rw::Record{}, Peer.Base() + "/x", "", RequestMethod::GET, EncodeMethod::JSON,
             [&](const std::string&) { ++o.Successes; }, Fail(o));
  ASSERT_TRUE(RunUntil(o));
  // The peer did answer, so this is a protocol error and not a connection error, and the server's
  // own text reaches the caller.
  EXPECT_EQ(o.Successes, 0);
  EXPECT_EQ(o.Text, R"({"msg":"not here"})");
  EXPECT_EQ(o.Kind, RequestResult::ProtocolError);
}

TEST_F(WebRequestTest, PicturesAndClipsAreDecodedOrRefused) {
  Peer.OnPath("/pic", {PeerAction::Kind::Reply, 200, Bmp2x2(), "image/bmp"});
  // Serves both refusals below: the same bytes are neither a picture nor a sound, although the
  // HTTP status is 200.
  Peer.OnPath("/bad", {PeerAction::Kind::Reply, 200, "not a picture", "image/png"});
  Peer.OnPath("/clip", {PeerAction::Kind::Reply, 200, Wav({16384, -16384, 0, 8192}, 2), "audio/wav"});
  Outcome pic, bad, clip, badClip;
  WebRequest(*Own, Peer.Base() + "/pic", [&](const WebSprite& s) { ++pic.Successes, pic.Width = s.Texture->Width(); },
             Fail(pic));
  WebRequest(*Own, Peer.Base() + "/bad", [&](const WebSprite&) { ++bad.Successes; }, Fail(bad));
  WebRequest(*Own, Peer.Base() + "/clip", AudioType::WAV,
             [&](const rw::AudioClipPtr& c) { ++clip.Successes, clip.Clip = c; }, Fail(clip));
  WebRequest(*Own, Peer.Base() + "/bad", AudioType::WAV, [&](const rw::AudioClipPtr&) { ++badClip.Successes; },
             Fail(badClip));
  // The four requests run side by side, so waiting for one also moves the others on, and the later
  // waits are often over at once.
  ASSERT_TRUE(RunUntil(pic) && RunUntil(bad) && RunUntil(clip) && RunUntil(badClip));
  EXPECT_EQ(pic.Width, 2);
  EXPECT_EQ(bad.Kind, RequestResult::DataProcessingError);
  ASSERT_TRUE(clip.Clip);
  EXPECT_EQ(clip.Clip->SampleRate(), 8000);
  ASSERT_EQ(clip.Clip->SampleCount(), 2u);  // two stereo frames, mixed to mono
  // Each frame is the mean of its two channels: (16384 - 16384) / 2 = 0, and (0 + 8192) / 2 =
  // 4096, which is 0.125 of 32768.
  EXPECT_FLOAT_EQ(clip.Clip->Samples()[0], 0.0f);
  EXPECT_FLOAT_EQ(clip.Clip->Samples()[1], 0.125f);
  EXPECT_EQ(badClip.Kind, RequestResult::DataProcessingError);
}

TEST_F(WebRequestTest, AStoppedRequestOrOneWhoseOwnerIsGoneNeverCallsBack) {
  // The peer never answers, so both requests are still open when they are cut off.
  Peer.SetDefault(PeerAction::Hang());
  Outcome stopped, orphaned;
  // Kept in a variable because Stop is called on it. The second request is a temporary and ends
  // through its owner instead.
  WebRequest a(*Own, rw::Record{}, Peer.Base() + "/a", "", RequestMethod::GET, EncodeMethod::JSON,
               [&](const std::string&) { ++stopped.Successes; }, Fail(stopped));
  rw::SceneObject* other = rw::CreateObject("Other");
  WebRequest(*other->AddComponent<Owner>(), rw::Record{}, Peer.Base() + "/b", "", RequestMethod::GET,
             EncodeMethod::JSON, [&](const std::string&) { ++orphaned.Successes; }, Fail(orphaned));
  RunFor(10);
  // Makes sure both transfers had really begun; otherwise the zero below would prove nothing.
  EXPECT_EQ(rw::Net::InFlight(), 2u);
  a.Stop(*Own);
  rw::Destroy(other);
  RunFor(10);
  EXPECT_EQ(rw::Net::InFlight(), 0u) << "both transfers were abandoned";
  // Stopping the peer ends the hanging connections, and the extra frames would let a late callback
  // show itself.
  Peer.Stop();
  RunFor(10);
  EXPECT_EQ(stopped.Successes + stopped.Failures + orphaned.Successes + orphaned.Failures, 0);
}
