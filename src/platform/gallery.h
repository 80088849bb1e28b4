#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// Whether the game may write images into the player's picture gallery.
enum class GalleryAccess { Granted, Denied, NotDetermined };

// The player's picture gallery: the permission to write images there, the app's settings
// page where a refused permission is given back, and the saving of image bytes into an
// album.
class Gallery {
 public:
  virtual ~Gallery() = default;
  virtual GalleryAccess ImageWriteAccess() const = 0;
  // Asks the player for the permission; the answer may come frames later.
  virtual void RequestImageWriteAccess(std::function<void(bool granted)> answer) = 0;
  virtual bool CanOpenSettings() const = 0;
  virtual void OpenSettings() = 0;
  // Saves the bytes as `fileName` in the album, making it when needed; false, with the
  // reason, when nothing was saved. A plain file name only: no folders.
  virtual bool SaveImage(const std::vector<uint8_t>& bytes, const std::string& album, const std::string& fileName,
                         std::string* error) = 0;
};

}  // namespace Platform
