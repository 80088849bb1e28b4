#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.h"

// A scratch content folder under the system temp folder, set as the resources root for
// one test and removed after it.
class ContentFolder {
 public:
  ContentFolder() {
    static int counter = 0;
    base_ = std::filesystem::temp_directory_path() /
            ("stickerbook_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    root_ = base_ / "content";
    std::filesystem::create_directories(root_);
    Engine::Resources::SetRoot(root_);
  }
  ~ContentFolder() {
    Engine::Resources::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // The folder holding the root, for files that must stay out of reach.
  const std::filesystem::path& outside() const { return base_; }

  void Write(const std::filesystem::path& relative, const std::string& bytes) const { WriteAt(root_ / relative, bytes); }
  static void WriteAt(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path base_;
  std::filesystem::path root_;
};
