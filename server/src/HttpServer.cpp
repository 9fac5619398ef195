#include "server/src/HttpServer.h"

#include "server/src/AddressGroup.h"
#include "server/src/AccessLog.h"
#include "server/src/Api.h"
#include "server/src/DescriptorLimit.h"
#include "server/src/Metrics.h"
#include "server/src/ServerConfig.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/version.hpp>
#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace rws {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {
// Each I/O thread runs its own io_context and owns the connections given to it: a
// connection's handlers never meet another thread's, so they need no strand, and a request
// never wakes a second thread to be answered.
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using PlainStream = beast::basic_stream<tcp, Executor, beast::unlimited_rate_policy>;
using TlsStream = beast::ssl_stream<PlainStream>;

struct SessionBase {
  virtual ~SessionBase() = default;
  virtual void Shutdown() = 0;
};
}  // namespace

struct HttpServer::Impl {
  // Declaration order is destruction order in reverse: the io_context goes before the
  // registry and metrics that its pending sessions still touch, the TLS context after it.
  const ServerConfig& Config;
  Api& TheApi;
  Metrics& TheMetrics;
  std::atomic<bool> Stopping{false};
  std::atomic<long> Sessions{0};
  std::mutex RegistryMutex;
  std::unordered_map<SessionBase*, std::weak_ptr<SessionBase>> Registry;
  bool Waited = false;
  std::vector<std::thread> Threads;
  std::unique_ptr<ssl::context> Tls;
  std::vector<std::unique_ptr<asio::io_context>> Contexts;  // one per I/O thread
  std::vector<asio::executor_work_guard<Executor>> Guards;
  std::atomic<std::size_t> NextContext{0};
  std::unique_ptr<tcp::acceptor> Acceptor;
  std::unique_ptr<tcp::acceptor> MetricsAcceptor;  // --metrics-listen
  std::unique_ptr<asio::thread_pool> Workers;
  std::size_t MaxConnections = 0;  // the configured cap, lowered to what the descriptor limit allows
  // Connections per address group, for the per-address cap.
  std::mutex PerAddressMutex;
  std::unordered_map<std::string, std::size_t> PerAddress;
  // Accept failures for lack of descriptors, logged once per interval.
  std::uint64_t DescriptorFailures = 0;
  std::chrono::steady_clock::time_point LastDescriptorWarning{};

  Impl(const ServerConfig& c, Api& a, Metrics& m) : Config(c), TheApi(a), TheMetrics(m) {}
  // New connections go to the I/O threads in turn.
  asio::io_context& NextIo() { return *Contexts[NextContext++ % Contexts.size()]; }
  void Accept(tcp::acceptor& acceptor, bool metricsOnly);
  void Admit(Socket socket, bool metricsOnly);
  void TakePending();
  bool Claim(const std::string& group) {
    std::lock_guard lock(PerAddressMutex);
    auto& n = PerAddress[group];
    if (Config.MaxConnectionsPerAddress && n >= Config.MaxConnectionsPerAddress) {
      return false;
    }
    ++n;
    return true;
  }
  void Release(const std::string& group) {
    std::lock_guard lock(PerAddressMutex);
    auto it = PerAddress.find(group);
    if (it != PerAddress.end() && --it->second == 0) PerAddress.erase(it);
  }
  void Add(const std::shared_ptr<SessionBase>& s) {
    std::lock_guard lock(RegistryMutex);
    Registry[s.get()] = s;
  }
  void Remove(SessionBase* s) {
    std::lock_guard lock(RegistryMutex);
    Registry.erase(s);
  }
};

namespace {

using Request = http::request<http::string_body>;

template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
 public:
  template <class... Args>
  Session(HttpServer::Impl& server, Socket&& socket, std::string group, bool metricsOnly, Args&&... args)
      : Server_(server),
        Stream_(std::move(socket), std::forward<Args>(args)...),
        // Head, body and room for chunk framing: nothing a client sends grows it further.
        Buffer_(server.Config.MaxHeaderBytes + 2 * server.Config.MaxBodyBytes + 1024),
        Group_(std::move(group)),
        MetricsOnly_(metricsOnly) {
    ++Server_.Sessions;
    Server_.TheMetrics.ConnectionOpened();
    beast::error_code ec;
    auto ep = beast::get_lowest_layer(Stream_).socket().remote_endpoint(ec);
    Client_ = ec ? "unknown" : ep.address().to_string();
    FromLoopback_ = !ec && (ep.address().is_loopback() ||
                            (ep.address().is_v6() && ep.address().to_v6().is_v4_mapped() &&
                             asio::ip::make_address_v4(asio::ip::v4_mapped, ep.address().to_v6()).is_loopback()));
  }
  ~Session() override {
    Server_.Release(Group_);
    Server_.Remove(this);
    Server_.TheMetrics.ConnectionClosed();
    --Server_.Sessions;
  }

  void Run() {
    Server_.Add(this->shared_from_this());
    asio::dispatch(Stream_.get_executor(), [self = this->shared_from_this()] { self->Begin(); });
  }

  // At stop: a request already (partly) received is still read and answered; an idle
  // connection closes now.
  void Shutdown() override {
    asio::post(Stream_.get_executor(), [self = this->shared_from_this()] {
      if (self->Busy_) return;
      if constexpr (IsTls) {
        if (!self->RequestWaiting()) self->CloseNow();
      } else {
        // The pending read may already hold the request's bytes: cancel it, and its
        // handler decides from what arrived (OnRead).
        beast::get_lowest_layer(self->Stream_).cancel();
      }
    });
  }

 private:
  static constexpr bool IsTls = std::is_same_v<Stream, TlsStream>;

  void Begin() {
    if constexpr (IsTls) {
      beast::get_lowest_layer(Stream_).expires_after(std::chrono::seconds(Server_.Config.IdleTimeoutSeconds));
      Stream_.async_handshake(ssl::stream_base::server,
                              [self = this->shared_from_this()](beast::error_code ec) {
                                if (ec) return self->CloseNow();
                                self->Read();
                              });
    } else {
      Read();
    }
  }

  bool RequestWaiting() {
    beast::error_code ec;
    return Buffer_.size() > 0 || Consumed_ > 0 || beast::get_lowest_layer(Stream_).socket().available(ec) > 0;
  }

  // A new request: what the last one consumed must not count as one waiting at a stop, or a
  // kept-alive connection answered just as the stop began would wait for the client to close.
  void Read() {
    Consumed_ = 0;
    if (Server_.Stopping && !RequestWaiting()) return Close();
    Parser_.emplace();
    Parser_->body_limit(Server_.Config.MaxBodyBytes);
    Parser_->header_limit(static_cast<std::uint32_t>(Server_.Config.MaxHeaderBytes));
    FramingChecked_ = false;
    beast::get_lowest_layer(Stream_).expires_after(std::chrono::seconds(Server_.Config.IdleTimeoutSeconds));
    ReadSome();
  }

  // The request is read piece by piece so that what it costs is counted as it arrives: chunk
  // sizes, extensions and trailers count against the limits as well as head and body.
  void ReadSome() {
    http::async_read_some(Stream_, Buffer_, *Parser_,
                          [self = this->shared_from_this()](beast::error_code ec, std::size_t n) { self->OnSome(ec, n); });
  }

  void OnSome(beast::error_code ec, std::size_t consumed) {
    Consumed_ += consumed;
    if (!ec && Consumed_ > Server_.Config.MaxHeaderBytes + 2 * Server_.Config.MaxBodyBytes)
      ec = http::error::buffer_overflow;
    if (ec) return OnRead(ec);
    if (!FramingChecked_ && Parser_->is_header_done()) {
      FramingChecked_ = true;
      if (auto why = FramingFault(Parser_->get()); !why.empty()) return Refuse(400, why);
    }
    if (!Parser_->is_done()) return ReadSome();
    OnRead({});
  }

  // A body whose length the two ends could read differently is refused (RFC 9112 6.1 and
  // 6.3): behind a proxy such a request smuggles a second one past it.
  static std::string FramingFault(const Request& req) {
    if (req.count(http::field::transfer_encoding) == 0) return {};
    if (req.count(http::field::content_length) != 0)
      return "A request may not carry both Transfer-Encoding and Content-Length.";
    std::vector<std::string_view> codings;
    auto [first, last] = req.equal_range(http::field::transfer_encoding);
    for (auto it = first; it != last; ++it) {
      std::string_view list = it->value();
      while (!list.empty()) {
        auto comma = list.find(',');
        auto coding = list.substr(0, comma);
        while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t')) coding.remove_prefix(1);
        while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t')) coding.remove_suffix(1);
        codings.push_back(coding);  // an empty element counts too: "chunked," is not plain chunked
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
      }
    }
    if (codings.size() != 1 || !beast::iequals(codings.front(), "chunked"))
      return "The only transfer coding accepted is chunked.";
    return {};
  }

  void OnRead(beast::error_code ec) {
    if (ec == asio::error::operation_aborted && Server_.Stopping && RequestWaiting())
      return Consumed_ > 0 ? ReadSome() : Read();
    if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == beast::error::timeout)
      return Close();
    if (ec == http::error::body_limit) return Refuse(413, "The request body is too large.");
    if (ec == http::error::header_limit) return Refuse(431, "The request head is too large.");
    if (ec == http::error::buffer_overflow) {
      if (Parser_->is_header_done()) return Refuse(413, "The request body is too large.");
      return Refuse(431, "The request head is too large.");
    }
    if (ec) {
      // A request that does not parse as HTTP gets a reply only if the stream is still sane.
      if (ec.category() == http::make_error_code(http::error::bad_target).category() && ec != http::error::partial_message)
        return Refuse(400, "The request is not valid HTTP.");
      return CloseNow();
    }
    Request req = Parser_->release();
    Started_ = std::chrono::steady_clock::now();
    ApiRequest apiReq;
    apiReq.Method = std::string(req.method_string());
    apiReq.Target = std::string(req.target());
    if (auto it = req.find("x-auth-token"); it != req.end() && !it->value().empty())
      apiReq.Token = std::string(it->value());
    apiReq.Body = std::move(req.body());
    apiReq.Client = Group_;
    apiReq.FromLoopback = FromLoopback_;
    apiReq.OnMetricsListener = MetricsOnly_;
    KeepAlive_ = req.keep_alive();
    Version_ = req.version();
    Busy_ = true;
    // Answers that need no waiting are written from this thread: the hand-off to a worker
    // and back costs more than the answer itself.
    if (auto reply = Server_.TheApi.AnswerAtOnce(apiReq)) return Write(std::move(*reply), apiReq.Method, apiReq.Target);
    asio::post(*Server_.Workers, [self = this->shared_from_this(), apiReq = std::move(apiReq)]() mutable {
      ApiResponse reply = self->Server_.TheApi.Handle(apiReq);
      asio::post(self->Stream_.get_executor(),
                 [self, reply = std::move(reply), method = std::move(apiReq.Method),
                  target = std::move(apiReq.Target)]() mutable {
                   self->Write(std::move(reply), method, target);
                 });
    });
  }

  // A refused request may still be arriving: the reply is followed by a lingering close, so
  // the client reads the status instead of a reset.
  void Refuse(int status, const std::string& msg) {
    Started_ = std::chrono::steady_clock::now();
    KeepAlive_ = false;
    Linger_ = true;
    Version_ = 11;
    Busy_ = true;
    ApiResponse reply;
    reply.Status = status;
    reply.Body = FailureBody(msg);
    reply.Endpoint = "refused";
    Write(std::move(reply), "-", "-");
  }

  // The head is written here rather than through a response object: the same bytes, without
  // a header map built and serialised per reply, and head and body leave in one gather write.
  void Write(ApiResponse reply, const std::string& method, const std::string& target) {
    bool keep = KeepAlive_ && !Server_.Stopping;
    Head_.clear();
    Head_ += "HTTP/";
    Head_ += static_cast<char>('0' + Version_ / 10 % 10);
    Head_ += '.';
    Head_ += static_cast<char>('0' + Version_ % 10);
    Head_ += ' ';
    Head_ += std::to_string(reply.Status);
    Head_ += ' ';
    Head_ += http::obsolete_reason(static_cast<http::status>(reply.Status));
    Head_ += "\r\nServer: rugwright-server\r\nContent-Type: ";
    Head_ += reply.ContentType;
    Head_ += "\r\nCache-Control: ";
    Head_ += reply.CacheControl;
    Head_ += "\r\nX-Content-Type-Options: nosniff\r\n";
    if (reply.ContentType.rfind("text/html", 0) == 0)
      Head_ += "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; img-src 'self'\r\n";
    if constexpr (IsTls) Head_ += "Strict-Transport-Security: max-age=31536000\r\n";
    if (!reply.Allow.empty()) Head_ += "Allow: " + reply.Allow + "\r\n";
    if (reply.RetryAfter) Head_ += "Retry-After: 1\r\n";
    Head_ += "Content-Length: ";
    Head_ += std::to_string(reply.Body.size());
    Head_ += "\r\n";
    // HTTP/1.1 keeps a connection unless told otherwise; HTTP/1.0 closes unless told otherwise.
    if (Version_ >= 11 && !keep) Head_ += "Connection: close\r\n";
    if (Version_ < 11 && keep) Head_ += "Connection: keep-alive\r\n";
    Head_ += "\r\n";
    Body_ = std::move(reply.Body);
    if (method == "HEAD") Body_.clear();  // the length stays that of the body a GET gets
    Status_ = reply.Status;
    Endpoint_ = std::move(reply.Endpoint);
    Method_ = method;
    Path_ = target.substr(0, target.find('?'));  // the query may hold a player's name: not logged
    beast::get_lowest_layer(Stream_).expires_after(std::chrono::seconds(30));
    std::array<asio::const_buffer, 2> buffers{asio::buffer(Head_), asio::buffer(Body_)};
    asio::async_write(Stream_, buffers,
                      [self = this->shared_from_this(), keep](beast::error_code ec, std::size_t bytes) {
                        self->OnWrite(ec, bytes, keep);
                      });
  }

  void OnWrite(beast::error_code ec, std::size_t bytes, bool keep) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Started_).count();
    Server_.TheMetrics.Record(Endpoint_, Status_, seconds);
    if (Server_.Config.AccessLog)
      spdlog::info("access {} \"{} {}\" {} {}B {:.2f}ms", Client_, EscapeForLog(Method_), EscapeForLog(Path_), Status_,
                   bytes, seconds * 1000);
    Busy_ = false;
    if (ec) return CloseNow();
    if (!keep) return Close();
    Read();
  }

  // Orderly close: TLS close_notify, then the TCP half-close.
  void Close() {
    if (Linger_) return Linger();
    if constexpr (IsTls) {
      beast::get_lowest_layer(Stream_).expires_after(std::chrono::seconds(3));
      Stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) { self->CloseNow(); });
    } else {
      beast::error_code ec;
      Stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
      CloseNow();
    }
  }

  void CloseNow() {
    beast::error_code ec;
    beast::get_lowest_layer(Stream_).socket().close(ec);
  }

  // Half-closes and reads what the client still sends, for a bounded time and amount, before
  // the close: closing with unread data would reset the connection and lose the reply.
  void Linger() {
    auto& lowest = beast::get_lowest_layer(Stream_);
    beast::error_code ec;
    lowest.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (ec) return CloseNow();
    Drain_ = std::make_unique<std::array<char, 4096>>();
    Drained_ = 0;
    lowest.expires_after(std::chrono::seconds(2));
    DrainSome();
  }

  void DrainSome() {
    beast::get_lowest_layer(Stream_).async_read_some(
        asio::buffer(*Drain_), [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
          self->Drained_ += n;
          if (ec || self->Drained_ > 4 * (self->Server_.Config.MaxHeaderBytes + self->Server_.Config.MaxBodyBytes))
            return self->CloseNow();
          self->DrainSome();
        });
  }

  HttpServer::Impl& Server_;
  Stream Stream_;
  beast::flat_buffer Buffer_;
  std::optional<http::request_parser<http::string_body>> Parser_;
  std::string Client_;
  std::string Group_;  // the client's address group (per-address cap, rate limits)
  bool MetricsOnly_ = false;
  bool FromLoopback_ = false;
  std::size_t Consumed_ = 0;  // bytes of the current request parsed so far
  bool FramingChecked_ = false;
  bool Linger_ = false;
  std::unique_ptr<std::array<char, 4096>> Drain_;
  std::size_t Drained_ = 0;
  bool KeepAlive_ = true;
  bool Busy_ = false;
  unsigned Version_ = 11;
  int Status_ = 0;
  std::string Endpoint_, Method_, Path_;
  std::string Head_, Body_;  // the reply being written
  std::chrono::steady_clock::time_point Started_;
};

}  // namespace

void HttpServer::Impl::Admit(Socket socket, bool metricsOnly) {
  beast::error_code ec;
  auto peer = socket.remote_endpoint(ec);
  if (ec) return;
  std::string group = AddressGroup(peer.address());
  if (static_cast<std::size_t>(Sessions.load()) >= MaxConnections || !Claim(group)) {
    socket.close(ec);
  } else if (Tls && !metricsOnly) {
    std::make_shared<Session<TlsStream>>(*this, std::move(socket), std::move(group), false, *Tls)->Run();
  } else {
    std::make_shared<Session<PlainStream>>(*this, std::move(socket), std::move(group), metricsOnly)->Run();
  }
}

void HttpServer::Impl::Accept(tcp::acceptor& acceptor, bool metricsOnly) {
  acceptor.async_accept(NextIo(), [this, &acceptor, metricsOnly](beast::error_code ec, Socket socket) {
    if (ec) {
      if (ec == asio::error::operation_aborted || Stopping) return;
      bool noDescriptors = ec == asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system;
      // Out of descriptors the pending connection stays queued and every retry fails at
      // once: wait for connections to close instead of spinning, and log once a while.
      auto now = std::chrono::steady_clock::now();
      ++DescriptorFailures;
      if (!noDescriptors || now - LastDescriptorWarning > std::chrono::seconds(10)) {
        spdlog::warn("http: accept failed: {} ({} times since the last warning)", ec.message(), DescriptorFailures);
        LastDescriptorWarning = now;
        DescriptorFailures = 0;
      }
      auto pause = std::make_shared<asio::steady_timer>(acceptor.get_executor(),
                                                         std::chrono::milliseconds(noDescriptors ? 50 : 5));
      pause->async_wait([this, &acceptor, metricsOnly, pause](beast::error_code) {
        if (!Stopping) Accept(acceptor, metricsOnly);
      });
      return;
    }
    // Accepted while stopping: a request it already holds is still answered (Session::Read).
    Admit(std::move(socket), metricsOnly);
    if (!Stopping) Accept(acceptor, metricsOnly);
  });
}

// At stop: connections the kernel has already completed may hold a sent request; they are
// taken in and answered rather than reset with the listening socket.
void HttpServer::Impl::TakePending() {
  beast::error_code ec;
  Acceptor->non_blocking(true, ec);
  for (int i = 0; i < 4096 && !ec; ++i) {
    Socket socket(NextIo());
    Acceptor->accept(socket, ec);
    if (!ec) Admit(std::move(socket), false);
  }
  Acceptor->close(ec);
  if (MetricsAcceptor) MetricsAcceptor->close(ec);
}

HttpServer::HttpServer(const ServerConfig& config, Api& api, Metrics& metrics)
    : Impl_(std::make_unique<Impl>(config, api, metrics)) {}

HttpServer::~HttpServer() {
  if (!Impl_->Threads.empty() && !Impl_->Waited) {
    Stop();
    Wait(2.0);
  }
}

bool HttpServer::IsTls() const { return Impl_->Tls != nullptr; }

std::uint16_t HttpServer::MetricsPort() const {
  return Impl_->MetricsAcceptor ? Impl_->MetricsAcceptor->local_endpoint().port() : 0;
}

namespace {

std::unique_ptr<tcp::acceptor> Listen(asio::io_context& ioc, const std::string& host, std::uint16_t port) {
  beast::error_code ec;
  auto address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec);
  if (ec) throw std::runtime_error("http: bad listen address " + host);
  tcp::endpoint endpoint(address, port);
  auto acceptor = std::make_unique<tcp::acceptor>(ioc);
  acceptor->open(endpoint.protocol(), ec);
  if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor->bind(endpoint, ec);
  if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("http: cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message());
  return acceptor;
}

}  // namespace

std::uint16_t HttpServer::Start() {
  auto& s = *Impl_;
  const auto& c = s.Config;
  if (!c.TlsCert.empty()) {
    s.Tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    s.Tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    // TLS 1.2 offers only AEAD suites with ephemeral keys (forward secrecy); TLS 1.3's are all so.
    SSL_CTX_set_cipher_list(s.Tls->native_handle(),
                            "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
                            "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305");
    SSL_CTX_set_options(s.Tls->native_handle(), SSL_OP_CIPHER_SERVER_PREFERENCE);
    beast::error_code ec;
    s.Tls->use_certificate_chain_file(c.TlsCert, ec);
    if (ec) throw std::runtime_error("tls: cannot load certificate " + c.TlsCert + ": " + ec.message());
    s.Tls->use_private_key_file(c.TlsKey, ssl::context::pem, ec);
    if (ec) throw std::runtime_error("tls: cannot load key " + c.TlsKey + ": " + ec.message());
  }
  unsigned threads = c.Threads ? c.Threads : std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < threads; ++i) {
    s.Contexts.push_back(std::make_unique<asio::io_context>(1));
    s.Guards.push_back(asio::make_work_guard(*s.Contexts.back()));
  }
  // The listeners live on the first I/O thread; accepting is one thread's work.
  s.Acceptor = Listen(*s.Contexts.front(), c.Listen, c.Port);
  if (auto metrics = ParseHostPort(c.MetricsListen))
    s.MetricsAcceptor = Listen(*s.Contexts.front(), metrics->first, metrics->second);
  std::uint16_t port = s.Acceptor->local_endpoint().port();

  s.Workers = std::make_unique<asio::thread_pool>(c.DbWorkers);
  std::size_t descriptors = RaiseDescriptorLimit();
  // Each database connection may hold a few descriptors (SQLite: file, journal, shared memory).
  std::size_t reserved = 64 + 4 * (c.DbWorkers + threads);
  s.MaxConnections = ConnectionsAllowed(c.MaxConnections, descriptors, reserved);
  if (s.MaxConnections < c.MaxConnections)
    spdlog::warn("http: --max-connections lowered from {} to {}: the open-file limit is {} descriptors",
                 c.MaxConnections, s.MaxConnections, descriptors);
  s.Accept(*s.Acceptor, false);
  if (s.MetricsAcceptor) s.Accept(*s.MetricsAcceptor, true);
  for (auto& ioc : s.Contexts) s.Threads.emplace_back([&ioc = *ioc] { ioc.run(); });
  if (!c.PortFile.empty()) {
    std::string tmp = c.PortFile + ".tmp";
    { std::ofstream(tmp) << port << "\n"; }
    std::rename(tmp.c_str(), c.PortFile.c_str());  // readers never see a half-written file
  }
  spdlog::info("http: serving {} on {}:{} with {} I/O threads", s.Tls ? "HTTPS" : "HTTP", c.Listen, port, threads);
  return port;
}

void HttpServer::Stop() {
  auto& s = *Impl_;
  if (s.Stopping.exchange(true)) return;
  if (s.Acceptor) asio::post(s.Acceptor->get_executor(), [&s] { s.TakePending(); });
  std::vector<std::shared_ptr<SessionBase>> live;
  {
    std::lock_guard lock(s.RegistryMutex);
    for (auto& [p, w] : s.Registry)
      if (auto sp = w.lock()) live.push_back(std::move(sp));
  }
  for (auto& sp : live) sp->Shutdown();
}

void HttpServer::Wait(double drainSeconds) {
  auto& s = *Impl_;
  if (s.Waited) return;
  Stop();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(drainSeconds);
  while (s.Sessions.load() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (s.Sessions.load() > 0) spdlog::warn("http: {} connections still open at stop; closing them", s.Sessions.load());
  for (auto& guard : s.Guards) guard.reset();
  for (auto& ioc : s.Contexts) ioc->stop();
  for (auto& t : s.Threads) t.join();
  if (s.Workers) s.Workers->join();
  s.Waited = true;
  spdlog::info("http: stopped");
}

}  // namespace rws
