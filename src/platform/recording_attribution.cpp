/*
 * Each start replaces the kept settings and raises the count; the id is empty until the first.
 */
#include "platform/recording_attribution.h"

namespace Platform {

void RecordingAttribution::Start(const AttributionStart& start) {
  started_ = start;
  ++startCount_;
}

std::string RecordingAttribution::AdvertisingId() const { return started_ ? kAdvertisingId : ""; }

}  // namespace Platform
