/*
 * Sends each line either to every live capture or to stderr, never both. Captures enlist in a
 * shared list on construction and leave it on destruction, and Write consults that list on each
 * call.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
std::vector<Log::Capture*>& Captures() {
  static std::vector<Log::Capture*> captures;
  return captures;
}
bool& Verbose() {
  static bool verbose = false;
  return verbose;
}
}  // namespace

void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

void Log::Write(LogLevel level, std::string_view text) {
  auto& captures = Captures();
  if (!captures.empty()) {
    for (Capture* c : captures) c->lines_.push_back({level, std::string(text)});
    return;
  }
  // Tested after the captures, so a capture records info lines even when verbose is off.
  if (level == LogLevel::Info && !Verbose()) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

Log::Capture::Capture() { Captures().push_back(this); }

Log::Capture::~Capture() {
  auto& captures = Captures();
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool Log::Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t Log::Capture::Count(std::string_view fragment) const {
  return std::count_if(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace Engine
