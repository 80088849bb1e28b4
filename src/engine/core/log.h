#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Lines go to stderr unless a capture is active, so tests can read what
// the game reported without scraping output. Info lines are quiet unless asked for.
class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  // When false, info lines are dropped (warnings and errors always pass).
  static void SetVerbose(bool verbose);

  struct Line {
    LogLevel level;
    std::string text;
  };

  // Records every line while alive (nested captures all record); also silences stderr.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;

   private:
    friend class Log;
    std::vector<Line> lines_;
  };
};

}  // namespace Engine
