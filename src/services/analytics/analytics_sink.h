#pragma once
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Orvo {

// Where analytics and attribution events go. Until the game talks to an analytics
// service, each event is a log line and an event that tests and the runner can watch.
class AnalyticsSink {
 public:
  enum class Channel { Analytics, Attribution };
  static inline Engine::Event<Channel, std::string_view> onTracked;

  static void TrackEvent(std::string_view name);
  static void TrackAttributionEvent(std::string_view token);
  // The A/B test and cohort the remote tuning put this player in ("ab_cohort").
  static void TrackAbCohort(std::string_view experiment, std::string_view cohort);
  // The ad reports (shown, closed, clicked, failed, collected, revenue), heard apart from
  // the game's own events.
  static inline Engine::Event<std::string_view> onAdTracked;
  static void TrackAdEvent(std::string_view name);
  // What an ad earned ("ad_revenue"), to analytics and to attribution.
  static void TrackAdRevenue(std::string_view adType, double revenue);
};

}  // namespace Orvo
