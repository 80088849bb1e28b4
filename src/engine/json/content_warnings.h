#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// What the content readers skipped or replaced with a fallback, one line each naming the
// file and the key path. Each line also goes to the log as a warning. Kept process-wide so
// a content check, or a test, can count what a whole load raised.
class ContentWarnings {
 public:
  static void Report(std::string text);
  static size_t Count();
  static const std::vector<std::string>& All();
  // Hands over what was collected and forgets it: a test that expects warnings takes them.
  static std::vector<std::string> Take();

  // Names where the text being read comes from, for readers further down that see only its
  // JSON (a stage entry, a template component). Documents nest and join with ": "; a path
  // is a place inside the innermost document and joins with ".".
  class Scope {
   public:
    explicit Scope(std::string document, std::string path = {});
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
  // The documents of the open scopes, joined; and the path inside the innermost one.
  static std::string Where();
  static std::string Path();
};

}  // namespace Engine
