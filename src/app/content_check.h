#pragma once
#include <cstddef>
#include <filesystem>

namespace App {

struct AppSettings;

// Reads a whole content folder with the game's own readers: every level descriptor, every
// stage file with the templates it spawns (and the templates no stage spawns), the size of
// every image, every reward and the services settings, plus the runner's settings file when one is given. Opens no
// window and touches no save. Each warning and failure goes to the log as it comes.
class ContentCheck {
 public:
  struct Result {
    size_t documents = 0;
    size_t warnings = 0;
    size_t failures = 0;
    bool Clean() const { return warnings == 0 && failures == 0; }
  };

  static Result Run(const std::filesystem::path& contentFolder, const AppSettings* settings);
};

}  // namespace App
