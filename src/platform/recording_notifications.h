#pragma once
#include <string>
#include <vector>

#include "platform/notifications.h"

namespace Platform {

// Keeps the schedule instead of handing it to a system tray: desktops have none, and tests
// check what the game asked for.
class RecordingNotifications final : public Notifications {
 public:
  struct Scheduled {
    LocalNotification notification;
    std::string channelId;
  };

  void RegisterChannel(const NotificationChannel& channel) override { channels_.push_back(channel); }
  void Send(const LocalNotification& notification, const std::string& channelId) override;
  void CancelAll() override;

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Still to come, in the order sent.
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }
  int cancelCount() const { return cancelCount_; }

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;
  int cancelCount_ = 0;
};

}  // namespace Platform
