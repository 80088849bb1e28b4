/*
 * Keeps a process-wide registry of named variables, each held as text with a type and a default.
 * Registering a variable takes over the text saved for it in SecurePrefs when that suits the type,
 * so SecurePrefs must be initialized and filled before Add for saved values to count. Load and
 * ForceSet write new text to both the registry and SecurePrefs, and Get parses the text anew on
 * each read. Names locked to their default ignore saved text when registered and are passed over
 * by Load.
 */
#include "services/remote_vars.h"

#include <charconv>
#include <type_traits>

#include "engine/core/log.h"
#include "services/prefs/secure_prefs.h"

namespace Tamber {

namespace {

// True only when the whole text is a number in range. On false `out` may still have changed:
// "12abc" leaves 12 in it, so callers must not use it then.
template <typename N>
bool ReadNumber(std::string_view text, N& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

void LogMissing(std::string_view id) { Engine::Log::Error("RemoteVars " + std::string(id) + " does not exist."); }

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, std::string>)
    return value;
  else
    return std::to_string(value);
}

}  // namespace

// The transparent comparison lets find take a string_view without building a string.
std::map<std::string, RemoteVars::Var, std::less<>>& RemoteVars::Vars() {
  static std::map<std::string, Var, std::less<>> vars;
  return vars;
}

// Kept apart from the variables: Clear leaves the locks, so Load goes on skipping a locked name
// until Reset.
std::set<std::string, std::less<>>& RemoteVars::Locks() {
  static std::set<std::string, std::less<>> locks;
  return locks;
}

// Any type other than the two integers counts as String; the instantiations at the end of the file
// limit which types get here.
template <typename T>
constexpr RemoteVars::Type RemoteVars::TypeOf() {
  if constexpr (std::is_same_v<T, int32_t>)
    return Type::Int;
  else if constexpr (std::is_same_v<T, int64_t>)
    return Type::Long;
  else
    return Type::String;
}

// Range matters as well as form: "3000000000" suits Long but not Int.
bool RemoteVars::Suits(Type type, std::string_view text) {
  int32_t i = 0;
  int64_t l = 0;
  switch (type) {
    case Type::Int: return ReadNumber(text, i);
    case Type::Long: return ReadNumber(text, l);
    case Type::String: return true;
  }
  return false;
}

const RemoteVars::Var* RemoteVars::Find(std::string_view id) {
  auto it = Vars().find(id);
  return it == Vars().end() ? nullptr : &it->second;
}

std::string RemoteVars::GetSecurePrefsKey(std::string_view id) {
  // The format must contain "{0}"; without it find gives npos and replace throws.
  std::string key(PrefsRemoteVarsFormat);
  key.replace(key.find("{0}"), 3, id);
  return key;
}

void RemoteVars::AddText(std::string_view id, Type type, std::string text, bool lockToDefault) {
  if (Find(id)) {
    Engine::Log::Error("RemoteVars " + std::string(id) + " is already registered; the first registration stays.");
    return;
  }
  // Current text and default start out equal; only the current text is replaced by a saved one.
  Var var{type, text, text};
  if (lockToDefault) {
    Locks().emplace(id);
  } else if (SecurePrefs::IsInitialized() && SecurePrefs::HasKey(GetSecurePrefsKey(id))) {
    std::string stored = SecurePrefs::GetString(GetSecurePrefsKey(id));
    if (Suits(type, stored))
      var.text = std::move(stored);
    else
      Engine::Log::Warning("RemoteVars " + std::string(id) + ": the stored \"" + stored +
                           "\" does not suit the variable; the default stays.");
  }
  Vars().emplace(std::string(id), std::move(var));
}

template <typename T>
void RemoteVars::Add(std::string_view id, const T& defaultValue, bool lockToDefault) {
  AddText(id, TypeOf<T>(), ToText(defaultValue), lockToDefault);
}

template <typename T>
T RemoteVars::Get(std::string_view id) {
  const Var* var = Find(id);
  if (!var) {
    LogMissing(id);
    return T{};
  }
  if constexpr (std::is_same_v<T, std::string>) {
    return var->text;
  } else {
    T out{};
    // Text from Load or ForceSet is stored without a type check, so it may not parse. With text
    // "abc" and default "5" this gives 5.
    if (ReadNumber(var->text, out)) return out;
    if (ReadNumber(var->defaultText, out)) return out;
    // Returns a fresh zero, as `out` may hold part of a number from a failed read.
    return T{};
  }
}

bool RemoteVars::Has(std::string_view id) { return Find(id) != nullptr; }

void RemoteVars::ForceSetText(std::string_view id, std::string text) {
  auto it = Vars().find(id);
  if (it == Vars().end()) {
    LogMissing(id);
    return;
  }
  // Locks are not consulted here. Before SecurePrefs is initialized only the registry changes, as
  // the write below is dropped.
  it->second.text = text;
  SecurePrefs::SetString(GetSecurePrefsKey(id), text);
}

template <typename T>
void RemoteVars::ForceSet(std::string_view id, const T& value) {
  ForceSetText(id, ToText(value));
}

void RemoteVars::Load(const std::function<bool(const std::string&)>& validation,
                      const std::function<std::string(const std::string&, const std::string&)>& read) {
  if (!SecurePrefs::IsInitialized()) {
    Engine::Log::Error("RemoteVars requires SecurePrefs to be initialized.");
    return;
  }
  // Works from a copy of the names, because `validation` is outside code that may change the
  // registry during the loop. A name gone by the time it returns is skipped by the lookup below.
  std::vector<std::string> names;
  names.reserve(Vars().size());
  for (const auto& [name, var] : Vars()) names.push_back(name);
  for (const std::string& name : names) {
    if (IsLocked(name) || !validation(name)) continue;
    auto it = Vars().find(name);
    if (it == Vars().end()) continue;
    std::string text = read(name, it->second.text);
    SecurePrefs::SetString(GetSecurePrefsKey(name), text);
    it->second.text = std::move(text);
  }
}

// The texts saved in SecurePrefs stay, so registering a name again picks its saved text up.
void RemoteVars::Clear() { Vars().clear(); }

bool RemoteVars::IsLocked(std::string_view id) { return Locks().find(id) != Locks().end(); }

// False for an unknown name too, without logging it.
bool RemoteVars::Converts(std::string_view id, std::string_view text) {
  const Var* var = Find(id);
  return var && Suits(var->type, text);
}

std::vector<std::pair<std::string, std::string>> RemoteVars::Texts() {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(Vars().size());
  for (const auto& [name, var] : Vars()) out.emplace_back(name, var.text);
  return out;
}

void RemoteVars::Reset() {
  Vars().clear();
  Locks().clear();
}

// The template bodies are in this file, so other files can link only against the types listed
// here. A further type needs its lines here and a fitting case in TypeOf, Suits and ToText.
template void RemoteVars::Add<int32_t>(std::string_view, const int32_t&, bool);
template void RemoteVars::Add<int64_t>(std::string_view, const int64_t&, bool);
template void RemoteVars::Add<std::string>(std::string_view, const std::string&, bool);
template int32_t RemoteVars::Get<int32_t>(std::string_view);
template int64_t RemoteVars::Get<int64_t>(std::string_view);
template std::string RemoteVars::Get<std::string>(std::string_view);
template void RemoteVars::ForceSet<int32_t>(std::string_view, const int32_t&);
template void RemoteVars::ForceSet<int64_t>(std::string_view, const int64_t&);
template void RemoteVars::ForceSet<std::string>(std::string_view, const std::string&);

}  // namespace Tamber
