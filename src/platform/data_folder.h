#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// The folder where the game keeps what must outlive a run: saves, preferences, downloads.
// Usually the player's data folder for the app; the runner's `--data DIR` replaces it.
class DataFolder {
 public:
  static constexpr const char* kAppFolderName = "stickerbook";

  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  // $XDG_DATA_HOME/stickerbook, else ~/.local/share/stickerbook.
  static DataFolder FromEnvironment();
  // The rule behind FromEnvironment, with the variables passed in (null when unset). A
  // relative XDG_DATA_HOME is ignored, as the XDG rules ask; with no home either, the
  // folder is made relative to the working directory.
  static std::filesystem::path DefaultRoot(const char* xdgDataHome, const char* home);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path PathOf(std::string_view relative) const { return root_ / relative; }
  // Creates the folder and its parents if needed; false (with the reason) when it cannot.
  bool Ensure(std::string* error = nullptr) const;

 private:
  std::filesystem::path root_;
};

}  // namespace Platform
