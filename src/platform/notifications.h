#pragma once
#include <optional>
#include <string>

#include "platform/date_time.h"

namespace Platform {

// One local notification as the game hands it to the device.
struct LocalNotification {
  DateTime fireTime;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  // The number on the app's icon; none leaves the icon as it is.
  std::optional<int> badgeNumber;
  // Handed back to the game when the player opens the app through it.
  std::string intentData;
};

// A channel groups notifications in the device's settings.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

// The device's local notifications: reminders the game schedules for later.
class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Send(const LocalNotification& notification, const std::string& channelId) = 0;
  // Drops every notification still to come.
  virtual void CancelAll() = 0;
};

}  // namespace Platform
