/*
 * Works out where the game's data lives and creates that folder on request. DefaultRoot only
 * builds a path; nothing is made on disk until Ensure is called.
 */
#include "platform/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace Platform {

DataFolder DataFolder::FromEnvironment() {
  return DataFolder(DefaultRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

std::filesystem::path DataFolder::DefaultRoot(const char* xdgDataHome, const char* home) {
  // A variable that is set but empty counts as unset.
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / kAppFolderName;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolderName;
  return std::filesystem::path(".") / kAppFolderName;
}

bool DataFolder::Ensure(std::string* error) const {
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  // Checking the type as well keeps an ordinary file at this path from passing as the folder.
  if (!ec && std::filesystem::is_directory(root_, ec)) return true;
  if (error) *error = "cannot create " + root_.string() + ": " + (ec ? ec.message() : "not a folder");
  return false;
}

}  // namespace Platform
