/*
 * Holds named values as text in one process-wide map, which every method reaches through Vars().
 * Numbers are turned into text on registration and parsed again by GetInt.
 */
#include "services/remote_vars.h"

#include <charconv>

namespace Tamber {

// A local static is created on first use, so variables can be registered during static
// initialization.
std::map<std::string, RemoteVars::Var, std::less<>>& RemoteVars::Vars() {
  static std::map<std::string, Var, std::less<>> vars;
  return vars;
}

void RemoteVars::Register(std::string_view name, std::string_view defaultValue, bool lockToDefault) {
  // try_emplace leaves an existing variable alone, including its lock.
  Vars().try_emplace(std::string(name), Var{std::string(defaultValue), lockToDefault});
}

void RemoteVars::Register(std::string_view name, long long defaultValue, bool lockToDefault) {
  Register(name, std::to_string(defaultValue), lockToDefault);
}

bool RemoteVars::Exists(std::string_view name) { return Vars().find(name) != Vars().end(); }

bool RemoteVars::IsLocked(std::string_view name) {
  auto it = Vars().find(name);
  return it != Vars().end() && it->second.locked;
}

std::string RemoteVars::GetString(std::string_view name) {
  auto it = Vars().find(name);
  return it == Vars().end() ? std::string() : it->second.value;
}

long long RemoteVars::GetInt(std::string_view name, long long fallback) {
  auto it = Vars().find(name);
  if (it == Vars().end()) return fallback;
  const std::string& v = it->second.value;
  long long out = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole text must be a number in range: "12x" or an empty value gives the fallback.
  return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : fallback;
}

void RemoteVars::Reset() { Vars().clear(); }

}  // namespace Tamber
