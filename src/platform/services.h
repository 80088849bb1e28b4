#pragma once
#include <filesystem>

namespace Platform {

class Clock;
class Random;
class Preferences;
class Dialogs;
class Browser;
class Clipboard;
class Haptics;
class Ads;
class Gallery;
class Http;
class RemoteConfig;
class Attribution;
class SocialNetwork;
class Notifications;
class Device;

// The device services the app chose at start-up (window or headless). Game code reaches
// them here; tests install their own. A service nobody installed is null.
struct Services {
  Clock* clock = nullptr;
  Random* random = nullptr;
  Preferences* preferences = nullptr;
  Dialogs* dialogs = nullptr;
  Browser* browser = nullptr;
  Clipboard* clipboard = nullptr;
  Haptics* haptics = nullptr;
  Ads* ads = nullptr;
  Gallery* gallery = nullptr;
  Http* http = nullptr;
  RemoteConfig* remoteConfig = nullptr;
  Attribution* attribution = nullptr;
  SocialNetwork* socialNetwork = nullptr;
  Notifications* notifications = nullptr;
  Device* device = nullptr;
  std::filesystem::path dataFolder;

  static Services& Get();
};

// Installs a set of services for the life of this object, restoring the previous set after.
class ServicesScope {
 public:
  explicit ServicesScope(const Services& services);
  ~ServicesScope();
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;

 private:
  Services previous_;
};

}  // namespace Platform
