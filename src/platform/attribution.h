#pragma once
#include <string>

namespace Platform {

// How the attribution service is started.
struct AttributionStart {
  std::string appToken;
  // Debug builds report to the service's sandbox, release builds to production.
  bool sandbox = false;
  std::string logLevel = "info";
  bool sendInBackground = true;
};

// The install-attribution service: started once the ad network has started, when the app
// has a token for it. Its events go through the analytics sink.
class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void Start(const AttributionStart& start) = 0;
  virtual bool IsStarted() const = 0;
  // The id advertisers know this device by; empty before the start.
  virtual std::string AdvertisingId() const = 0;
};

}  // namespace Platform
