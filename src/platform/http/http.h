#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

// What became of one GET.
struct HttpResult {
  enum class Outcome {
    Ok,          // the whole body arrived with a 2xx status (or the file was read)
    HttpStatus,  // the server answered with another status; `status` says which
    TimedOut,    // the request ran past its time-out
    TooLarge,    // the body would have passed the request's size cap
    Failed,      // no answer: refused, dropped mid-body, unknown host, bad certificate, missing file
  };
  Outcome outcome = Outcome::Failed;
  long status = 0;  // the HTTP status; 0 when none came (and for file:// URLs)
  std::string body;
  std::string error;  // why it failed, for the log; empty when Ok

  bool ok() const { return outcome == Outcome::Ok; }
};

struct HttpRequest {
  std::string url;  // http://, https:// (certificates are verified) or file://
  double timeoutSeconds = 10;
  size_t maxBytes = size_t{1} << 20;
  // Bytes received so far, and the whole size when the answer told it (else 0).
  std::function<void(uint64_t received, uint64_t total)> onProgress;
  std::function<void(const HttpResult&)> onComplete;
};

using HttpRequestId = uint64_t;

// GET requests for the whole game (remote tuning, downloads, reports). Transfers run off
// the main thread; every callback runs inside Poll, which the app calls once a frame on the
// main thread, so game code never sees another thread.
class Http {
 public:
  virtual ~Http() = default;

  // Starts the request and returns its id. Even a request refused at once (an unsupported
  // URL) reports through onComplete at a later Poll, never from inside Get.
  virtual HttpRequestId Get(HttpRequest request) = 0;
  // Stops the request; none of its callbacks runs after this call.
  virtual void Cancel(HttpRequestId id) = 0;
  // Delivers the progress and the completions that came in since the last call.
  virtual void Poll() = 0;
  // Blocks until no request is in flight (each one ends by its time-out at the latest), so
  // the next Poll delivers them all. The headless runner calls it before every Poll: then a
  // completion lands on the frame after its request, however busy the machine is.
  virtual void WaitForPending() = 0;
  // Requests started and not yet delivered or cancelled.
  virtual size_t Pending() const = 0;
};

}  // namespace Platform
