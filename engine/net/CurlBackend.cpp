/*
 * Moves HTTP and HTTPS requests through libcurl's multi interface. Send and Cancel append to two
 * mutex-guarded lists; Run swaps both out, Begin turns a request into a Transfer on the multi
 * handle, Collect gathers the reply body, and Sort shapes the result that Run passes to the finish
 * function on the worker thread. Init must succeed before requests are sent, and Stop joins the
 * worker before freeing what the worker used.
 */
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/Net.h"
#include "engine/net/NetBackendImpl.h"

// One worker thread owns the multi handle and every easy handle; the game thread only
// queues work and wakes it. That keeps TLS set-up (tens of milliseconds when the system
// certificate bundle is read) and name lookups out of the frame.

namespace rw::net_detail {
namespace {

// libcurl keeps raw pointers into this object: the private pointer, the write target, the error
// buffer and the post body. It therefore sits on the heap at a fixed address and must outlive its
// easy handle.
struct Transfer {
  RequestId Id = 0;
  HttpRequest Request;
  CURL* Easy = nullptr;
  curl_slist* Headers = nullptr;
  curl_mime* Mime = nullptr;
  std::string Body;
  bool TooLarge = false;
  char ErrorText[CURL_ERROR_SIZE] = {};
};

// libcurl hands over the body chunk by chunk. The limit is inclusive: with 8388600 bytes held, a
// chunk of 8 still fits the 8388608 allowed, while one of 9 sets TooLarge and ends the transfer,
// so Sort can give the real reason.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->Body.size() + n > Net::MaxReplyBytes) {
    t->TooLarge = true;
    return 0;  // aborts the transfer
  }
  t->Body.append(data, n);
  return n;
}

class CurlBackend final : public Backend {
 public:
  CurlBackend(FinishFn finish, std::string extraCa) : Finish_(std::move(finish)), ExtraCa_(std::move(extraCa)) {}
  ~CurlBackend() override { Stop(); }

  bool Init() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    Multi_ = curl_multi_init();
    // A successful global init must be paired with a cleanup, so it is undone here. Multi_ stays
    // null, which makes the destructor's Stop return at once.
    if (!Multi_) {
      curl_global_cleanup();
      return false;
    }
    Worker_ = std::thread([this] { Run(); });
    return true;
  }

  void Send(RequestId id, HttpRequest&& request) override {
    {
      std::lock_guard lock(Mutex_);
      Incoming_.push_back({id, std::move(request)});
    }
    // A wakeup sent while the worker is not polling is kept: the next curl_multi_poll returns
    // immediately, so a request queued just after the swap in Run does not wait out the timeout.
    curl_multi_wakeup(Multi_);
  }

  void Cancel(RequestId id) override {
    {
      std::lock_guard lock(Mutex_);
      Cancels_.push_back(id);
    }
    curl_multi_wakeup(Multi_);
  }

  void Stop() override {
    if (!Multi_) return;
    Stopping_ = true;
    curl_multi_wakeup(Multi_);
    if (Worker_.joinable()) Worker_.join();
    // After the join no other thread touches Active_, so the caller may release the transfers.
    // This comes before curl_multi_cleanup because Release still uses Multi_. Requests unfinished
    // at this point get no reply.
    for (auto& [id, t] : Active_) Release(*t);
    Active_.clear();
    curl_multi_cleanup(Multi_);
    Multi_ = nullptr;
    curl_global_cleanup();
  }

 private:
  struct Pending {
    RequestId Id;
    HttpRequest Request;
  };

  void Run() {
    while (!Stopping_) {
      std::vector<Pending> incoming;
      std::vector<RequestId> cancels;
      {
        // Swapping keeps the lock short: neither libcurl nor Finish_ runs while Mutex_ is held, so
        // the game thread is not held up by a transfer.
        std::lock_guard lock(Mutex_);
        incoming.swap(Incoming_);
        cancels.swap(Cancels_);
      }
      // Starting before cancelling matters when a Send and its Cancel arrive in the same round:
      // the transfer is then already in Active_ when its id is looked up. An id not found there
      // has already been answered.
      for (auto& p : incoming) Begin(p.Id, std::move(p.Request));
      for (RequestId id : cancels) {
        auto it = Active_.find(id);
        if (it == Active_.end()) continue;
        Release(*it->second);
        Active_.erase(it);
      }
      int running = 0;
      curl_multi_perform(Multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(Multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURLcode rc = msg->data.result;  // read before the handle goes
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        HttpReply reply = Sort(*t, rc);
        // Copied out because erasing the map entry destroys the Transfer that t points to.
        RequestId id = t->Id;
        Release(*t);
        Active_.erase(id);
        Finish_(id, std::move(reply));
      }
      if (!Stopping_) curl_multi_poll(Multi_, nullptr, 0, 1000, nullptr);
    }
  }

  // A failed transfer may still carry a status, if the headers came before the break, but its
  // partial body is left out. Otherwise the status decides: 302 is a Success, since redirects are
  // not followed, and 404 is a ProtocolError with its body kept.
  static HttpReply Sort(Transfer& t, CURLcode rc) {
    HttpReply reply;
    curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &reply.Status);
    if (rc != CURLE_OK) {
      reply.Outcome = HttpOutcome::ConnectionError;
      // Tested first because libcurl itself only sees a failed write when Collect refuses a chunk.
      if (t.TooLarge)
        reply.Error = "the reply was larger than " + std::to_string(Net::MaxReplyBytes) + " bytes";
      else
        reply.Error = t.ErrorText[0] ? t.ErrorText : curl_easy_strerror(rc);
      return reply;
    }
    reply.Body = std::move(t.Body);
    reply.Outcome = reply.Status >= 400 ? HttpOutcome::ProtocolError : HttpOutcome::Success;
    return reply;
  }

  void Begin(RequestId id, HttpRequest&& request) {
    auto t = std::make_unique<Transfer>();
    t->Id = id;
    t->Request = std::move(request);
    CURL* e = curl_easy_init();
    if (!e) {
      HttpReply reply;
      reply.Error = "the HTTP client could not make a request";
      Finish_(id, std::move(reply));
      return;
    }
    t->Easy = e;
    const HttpRequest& r = t->Request;
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_URL, r.Url.c_str());
    // Stops libcurl from using signals for time-outs, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ExtraCa_.empty()) {
      // The extra file joins the system's directory of authorities instead of replacing it.
      curl_easy_setopt(e, CURLOPT_CAINFO, ExtraCa_.c_str());
      curl_easy_setopt(e, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.TimeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.ConnectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Rugwright/1");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->ErrorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    for (const auto& [name, value] : r.Headers) t->Headers = curl_slist_append(t->Headers, (name + ": " + value).c_str());
    // A header name with no value removes the "Expect: 100-continue" that libcurl may add to
    // larger posts, which would cost a wait for the server's go-ahead.
    t->Headers = curl_slist_append(t->Headers, "Expect:");
    if (r.Method == "POST") {
      if (!r.Form.empty()) {
        t->Mime = curl_mime_init(e);
        for (const FormPart& f : r.Form) {
          curl_mimepart* part = curl_mime_addpart(t->Mime);
          curl_mime_name(part, f.Name.c_str());
          curl_mime_data(part, f.Data.data(), f.Data.size());
          if (!f.FileName.empty()) curl_mime_filename(part, f.FileName.c_str());
          if (!f.ContentType.empty()) curl_mime_type(part, f.ContentType.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->Mime);
      } else {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy this data, so it must point into the Transfer's own Request. The
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.Body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
        // With an empty ContentType nothing follows the colon, and libcurl then leaves out its
        // default form type as well.
        t->Headers = curl_slist_append(t->Headers, ("Content-Type: " + r.ContentType).c_str());
      }
    } else if (r.Method == "DELETE") {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->Headers);
    if (curl_multi_add_handle(Multi_, e) != CURLM_OK) {
      Release(*t);
      HttpReply reply;
      reply.Error = "the HTTP client refused the request";
      Finish_(id, std::move(reply));
      return;
    }
    Active_[id] = std::move(t);
  }

  // The easy handle goes first because it still refers to the mime parts and the header list.
  // Clearing each pointer makes a second call harmless.
  void Release(Transfer& t) {
    if (t.Easy) {
      curl_multi_remove_handle(Multi_, t.Easy);
      curl_easy_cleanup(t.Easy);
      t.Easy = nullptr;
    }
    if (t.Mime) curl_mime_free(t.Mime);
    t.Mime = nullptr;
    if (t.Headers) curl_slist_free_all(t.Headers);
    t.Headers = nullptr;
  }

  FinishFn Finish_;
  std::string ExtraCa_;
  CURLM* Multi_ = nullptr;
  std::thread Worker_;
  std::atomic<bool> Stopping_{false};
  std::mutex Mutex_;
  std::vector<Pending> Incoming_;
  std::vector<RequestId> Cancels_;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> Active_;  // worker thread only
};

}  // namespace

std::unique_ptr<Backend> MakeCurlBackend(FinishFn finish, std::string extraCaFile) {
  auto b = std::make_unique<CurlBackend>(std::move(finish), std::move(extraCaFile));
  if (!b->Init()) return nullptr;
  return b;
}

}  // namespace rw::net_detail
