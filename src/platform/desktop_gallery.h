#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gallery.h"

namespace Engine {
class Json;
}

namespace Platform {

// The gallery on a desktop: albums are folders in the user's pictures folder. A desktop has
// no permission dialog, so the permission is a setting, granted unless told otherwise; the
// app's settings page is the settings file, which the player edits themself.
class DesktopGallery : public Gallery {
 public:
  // The player's standing answer. Ask* ask on the first request and keep the answer.
  enum class Permission { Granted, Denied, AskAllow, AskDecline };

  struct Settings {
    Permission permission = Permission::Granted;
    // The pictures folder; empty for the user's own.
    std::filesystem::path folder;
  };

  // Reads the "gallery" member of the settings file; nothing, with the reason, when it is
  // not an object of known members.
  static std::optional<Settings> ParseSettings(const Engine::Json& settings, std::string* error);
  // The user's pictures folder: XDG_PICTURES_DIR, else what `xdg-user-dir PICTURES` answers,
  // else ~/Pictures.
  static std::filesystem::path UserPicturesFolder();

  explicit DesktopGallery(Settings settings) : settings_(std::move(settings)) {}

  GalleryAccess ImageWriteAccess() const override;
  void RequestImageWriteAccess(std::function<void(bool granted)> answer) override;
  bool CanOpenSettings() const override { return true; }
  void OpenSettings() override;
  bool SaveImage(const std::vector<uint8_t>& bytes, const std::string& album, const std::string& fileName,
                 std::string* error) override;

  int settingsOpened() const { return settingsOpened_; }

 private:
  Settings settings_;
  int settingsOpened_ = 0;
};

}  // namespace Platform
