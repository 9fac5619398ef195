/*
 * Answers a request with a ConnectionError, the default outcome of HttpReply, by calling the
 * finish function inside Send itself. No request stays open, so Cancel and Stop have nothing to
 * do.
 */
#include "engine/net/NetBackendImpl.h"

namespace rw::net_detail {
namespace {
class NullBackend final : public Backend {
 public:
  explicit NullBackend(FinishFn finish) : Finish_(std::move(finish)) {}
  void Send(RequestId id, HttpRequest&&) override {
    HttpReply reply;
    reply.Error = "networking is off in this run";
    Finish_(id, std::move(reply));
  }
  void Cancel(RequestId) override {}
  void Stop() override {}

 private:
  FinishFn Finish_;
};
}  // namespace

std::unique_ptr<Backend> MakeNullBackend(FinishFn finish) { return std::make_unique<NullBackend>(std::move(finish)); }

}  // namespace rw::net_detail
