#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The file's bytes as a string; nullopt when it is missing, a folder or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace Engine
