#pragma once
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/http.h"

namespace Platform {

// Http over libcurl: one worker thread drives every transfer at once, so a stalled server
// holds up only its own request.
class CurlHttp final : public Http {
 public:
  CurlHttp();
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  HttpRequestId Get(HttpRequest request) override;
  void Cancel(HttpRequestId id) override;
  void Poll() override;
  void WaitForPending() override;
  size_t Pending() const override { return callbacks_.size(); }

  struct Transfer;

 private:
  struct Callbacks {
    std::function<void(uint64_t, uint64_t)> onProgress;
    std::function<void(const HttpResult&)> onComplete;
    std::shared_ptr<Transfer> transfer;
    uint64_t deliveredReceived = 0;
    uint64_t deliveredTotal = 0;
  };

  void Run();
  void Wake();

  // Main thread only.
  std::map<HttpRequestId, Callbacks> callbacks_;
  HttpRequestId nextId_ = 1;

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<std::shared_ptr<Transfer>> incoming_;
  std::vector<std::shared_ptr<Transfer>> finished_;
  size_t inFlight_ = 0;
  bool stop_ = false;

  void* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace Platform
