#pragma once
#include <optional>

#include "platform/attribution.h"

namespace Platform {

// Stands in for the attribution service on desktops and in tests: it keeps how it was
// started and answers with a fixed advertising id.
class RecordingAttribution final : public Attribution {
 public:
  static constexpr const char* kAdvertisingId = "00000000-0000-0000-0000-000000000000";

  void Start(const AttributionStart& start) override;
  bool IsStarted() const override { return started_.has_value(); }
  std::string AdvertisingId() const override;
  // How it was started; empty before.
  const std::optional<AttributionStart>& started() const { return started_; }
  int startCount() const { return startCount_; }

 private:
  std::optional<AttributionStart> started_;
  int startCount_ = 0;
};

}  // namespace Platform
