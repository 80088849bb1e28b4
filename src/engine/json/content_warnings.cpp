/*
 * Collects warning lines and keeps a stack of open scopes that say where the text being read comes
 * from. Scope pushes a place and its destructor pops the last one, so scopes must close in reverse
 * order of opening; Where and Path rebuild their text from the stack on each call.
 */
#include "engine/json/content_warnings.h"

#include <utility>

#include "engine/core/log.h"

namespace Engine {

namespace {

struct Place {
  std::string document;
  std::string path;
};

std::vector<std::string>& Collected() {
  static std::vector<std::string> lines;
  return lines;
}

std::vector<Place>& Places() {
  static std::vector<Place> places;
  return places;
}

}  // namespace

void ContentWarnings::Report(std::string text) {
  Log::Warning(text);
  Collected().push_back(std::move(text));
}

size_t ContentWarnings::Count() { return Collected().size(); }

const std::vector<std::string>& ContentWarnings::All() { return Collected(); }

std::vector<std::string> ContentWarnings::Take() { return std::exchange(Collected(), {}); }

ContentWarnings::Scope::Scope(std::string document, std::string path) {
  Places().push_back({std::move(document), std::move(path)});
}

ContentWarnings::Scope::~Scope() { Places().pop_back(); }

std::string ContentWarnings::Where() {
  std::string out;
  for (const Place& p : Places()) {
    if (p.document.empty()) continue;
    if (!out.empty()) out += ": ";
    out += p.document;
  }
  return out;
}

std::string ContentWarnings::Path() {
  std::string out;
  for (const Place& p : Places()) {
    // A new document starts its path afresh. Within one, "x", "[2]" and "y" join as "x[2].y".
    if (!p.document.empty()) out.clear();
    if (p.path.empty()) continue;
    if (!out.empty() && p.path.front() != '[') out += '.';
    out += p.path;
  }
  return out;
}

}  // namespace Engine
