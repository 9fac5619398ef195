#include "server/src/HttpServer.h"

#include "server/src/Api.h"
#include "server/src/Metrics.h"
#include "server/src/ServerConfig.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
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
  asio::io_context Ioc;
  asio::executor_work_guard<asio::io_context::executor_type> Guard{Ioc.get_executor()};
  std::unique_ptr<tcp::acceptor> Acceptor;
  std::unique_ptr<asio::thread_pool> Workers;

  Impl(const ServerConfig& c, Api& a, Metrics& m) : Config(c), TheApi(a), TheMetrics(m) {}
  void Accept();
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
using Response = http::response<http::string_body>;

template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
 public:
  template <class... Args>
  Session(HttpServer::Impl& server, tcp::socket&& socket, Args&&... args)
      : Server_(server), Stream_(std::move(socket), std::forward<Args>(args)...) {
    ++Server_.Sessions;
    Server_.TheMetrics.ConnectionOpened();
    beast::error_code ec;
    auto ep = beast::get_lowest_layer(Stream_).socket().remote_endpoint(ec);
    Client_ = ec ? "unknown" : ep.address().to_string();
  }
  ~Session() override {
    Server_.Remove(this);
    Server_.TheMetrics.ConnectionClosed();
    --Server_.Sessions;
  }

  void Run() {
    Server_.Add(this->shared_from_this());
    asio::dispatch(Stream_.get_executor(), [self = this->shared_from_this()] { self->Begin(); });
  }

  void Shutdown() override {
    asio::post(Stream_.get_executor(), [self = this->shared_from_this()] {
      if (!self->Busy_) self->CloseNow();
    });
  }

 private:
  static constexpr bool IsTls = !std::is_same_v<Stream, beast::tcp_stream>;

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

  void Read() {
    if (Server_.Stopping) return Close();
    Parser_.emplace();
    Parser_->body_limit(Server_.Config.MaxBodyBytes);
    Parser_->header_limit(static_cast<std::uint32_t>(Server_.Config.MaxHeaderBytes));
    beast::get_lowest_layer(Stream_).expires_after(std::chrono::seconds(Server_.Config.IdleTimeoutSeconds));
    http::async_read(Stream_, Buffer_, *Parser_,
                     [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == beast::error::timeout)
      return Close();
    if (ec == http::error::body_limit) return Refuse(413, "The request body is too large.");
    if (ec == http::error::header_limit) return Refuse(431, "The request head is too large.");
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
    apiReq.Client = Client_;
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

  void Refuse(int status, const std::string& msg) {
    Started_ = std::chrono::steady_clock::now();
    KeepAlive_ = false;
    Version_ = 11;
    Busy_ = true;
    ApiResponse reply;
    reply.Status = status;
    reply.Body = FailureBody(msg);
    reply.Endpoint = "refused";
    Write(std::move(reply), "-", "-");
  }

  void Write(ApiResponse reply, const std::string& method, const std::string& target) {
    auto res = std::make_shared<Response>(static_cast<http::status>(reply.Status), Version_);
    res->set(http::field::server, "rugwright-server");
    res->set(http::field::content_type, reply.ContentType);
    res->set(http::field::cache_control, reply.CacheControl);
    res->set("X-Content-Type-Options", "nosniff");
    if (reply.ContentType.rfind("text/html", 0) == 0)
      res->set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'");
    if constexpr (IsTls) res->set("Strict-Transport-Security", "max-age=31536000");
    if (!reply.Allow.empty()) res->set(http::field::allow, reply.Allow);
    if (reply.RetryAfter) res->set(http::field::retry_after, "1");
    res->body() = std::move(reply.Body);
    res->prepare_payload();
    if (method == "HEAD") res->body().clear();
    bool keep = KeepAlive_ && !Server_.Stopping;
    res->keep_alive(keep);
    Status_ = reply.Status;
    Endpoint_ = std::move(reply.Endpoint);
    Method_ = method;
    Path_ = target.substr(0, target.find('?'));  // the query may hold a player's name: not logged
    beast::get_lowest_layer(Stream_).expires_after(std::chrono::seconds(30));
    http::async_write(Stream_, *res,
                      [self = this->shared_from_this(), res, keep](beast::error_code ec, std::size_t bytes) {
                        self->OnWrite(ec, bytes, keep);
                      });
  }

  void OnWrite(beast::error_code ec, std::size_t bytes, bool keep) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Started_).count();
    Server_.TheMetrics.Record(Endpoint_, Status_, seconds);
    if (Server_.Config.AccessLog)
      spdlog::info("access {} \"{} {}\" {} {}B {:.2f}ms", Client_, Method_, Path_, Status_, bytes, seconds * 1000);
    Busy_ = false;
    if (ec) return CloseNow();
    if (!keep) return Close();
    Read();
  }

  // Orderly close: TLS close_notify, then the TCP half-close.
  void Close() {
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

  HttpServer::Impl& Server_;
  Stream Stream_;
  beast::flat_buffer Buffer_;
  std::optional<http::request_parser<http::string_body>> Parser_;
  std::string Client_;
  bool KeepAlive_ = true;
  bool Busy_ = false;
  unsigned Version_ = 11;
  int Status_ = 0;
  std::string Endpoint_, Method_, Path_;
  std::chrono::steady_clock::time_point Started_;
};

}  // namespace

void HttpServer::Impl::Accept() {
  Acceptor->async_accept(asio::make_strand(Ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (ec == asio::error::operation_aborted || Stopping) return;
      spdlog::warn("http: accept failed: {}", ec.message());
      return Accept();
    }
    if (Stopping) return;
    if (static_cast<std::size_t>(Sessions.load()) >= Config.MaxConnections) {
      beast::error_code ignored;
      socket.close(ignored);
    } else if (Tls) {
      std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(*this, std::move(socket), *Tls)->Run();
    } else {
      std::make_shared<Session<beast::tcp_stream>>(*this, std::move(socket))->Run();
    }
    Accept();
  });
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

std::uint16_t HttpServer::Start() {
  auto& s = *Impl_;
  const auto& c = s.Config;
  if (!c.TlsCert.empty()) {
    s.Tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    s.Tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    beast::error_code ec;
    s.Tls->use_certificate_chain_file(c.TlsCert, ec);
    if (ec) throw std::runtime_error("tls: cannot load certificate " + c.TlsCert + ": " + ec.message());
    s.Tls->use_private_key_file(c.TlsKey, ssl::context::pem, ec);
    if (ec) throw std::runtime_error("tls: cannot load key " + c.TlsKey + ": " + ec.message());
  }
  beast::error_code ec;
  auto address = asio::ip::make_address(c.Listen == "localhost" ? "127.0.0.1" : c.Listen, ec);
  if (ec) throw std::runtime_error("http: bad listen address " + c.Listen);
  tcp::endpoint endpoint(address, c.Port);
  s.Acceptor = std::make_unique<tcp::acceptor>(asio::make_strand(s.Ioc));
  s.Acceptor->open(endpoint.protocol(), ec);
  if (!ec) s.Acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) s.Acceptor->bind(endpoint, ec);
  if (!ec) s.Acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("http: cannot listen on " + c.Listen + ":" + std::to_string(c.Port) + ": " + ec.message());
  std::uint16_t port = s.Acceptor->local_endpoint().port();

  s.Workers = std::make_unique<asio::thread_pool>(c.DbWorkers);
  unsigned threads = c.Threads ? c.Threads : std::max(1u, std::thread::hardware_concurrency());
  s.Accept();
  for (unsigned i = 0; i < threads; ++i) s.Threads.emplace_back([&s] { s.Ioc.run(); });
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
  if (s.Acceptor) asio::post(s.Acceptor->get_executor(), [&s] {
      beast::error_code ec;
      s.Acceptor->close(ec);
    });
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
  s.Guard.reset();
  s.Ioc.stop();
  for (auto& t : s.Threads) t.join();
  if (s.Workers) s.Workers->join();
  s.Waited = true;
  spdlog::info("http: stopped");
}

}  // namespace rws
