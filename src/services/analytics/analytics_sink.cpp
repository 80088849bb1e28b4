/*
 * Writes each report to the log and then raises an event for whoever listens. Game events and
 * attribution tokens go out through onTracked with their channel, ad reports through onAdTracked,
 * so a listener to one does not hear the other.
 */
#include "services/analytics/analytics_sink.h"

#include "engine/core/log.h"

namespace Orvo {

void AnalyticsSink::TrackEvent(std::string_view name) {
  Engine::Log::Info("Analytics event: " + std::string(name));
  onTracked.Invoke(Channel::Analytics, name);
}

void AnalyticsSink::TrackAttributionEvent(std::string_view token) {
  Engine::Log::Info("Attribution event: " + std::string(token));
  onTracked.Invoke(Channel::Attribution, token);
}

void AnalyticsSink::TrackAbCohort(std::string_view experiment, std::string_view cohort) {
  Engine::Log::Info("Analytics event: ab_cohort " + std::string(experiment) + ", " + std::string(cohort));
  // Listeners get only this fixed name; the experiment and cohort appear in the log line alone.
  onTracked.Invoke(Channel::Analytics, "ab_cohort");
}

void AnalyticsSink::TrackAdRevenue(std::string_view adType, double revenue) {
  Engine::Log::Info("Analytics event: ad_revenue " + std::string(adType) + " " + std::to_string(revenue) + " USD");
  onAdTracked.Invoke("ad_revenue");
}

void AnalyticsSink::TrackAdEvent(std::string_view name) {
  Engine::Log::Info("Analytics event: " + std::string(name));
  onAdTracked.Invoke(name);
}

}  // namespace Orvo
