/*
 * Sending appends to the schedule; cancelling empties it, keeps the channels, and counts even when
 * nothing was scheduled.
 */
#include "platform/recording_notifications.h"

namespace Platform {

void RecordingNotifications::Send(const LocalNotification& notification, const std::string& channelId) {
  scheduled_.push_back({notification, channelId});
}

void RecordingNotifications::CancelAll() {
  scheduled_.clear();
  ++cancelCount_;
}

}  // namespace Platform
