#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber {

// The process-wide table of named tuning values. Each has a default the code registers; a
// fetched value replaces it and is kept in the store ("RemoteVarsV2_" + name), so the next
// run starts with it before the service answers. A variable locked to its default never
// takes a stored or fetched value. Values are held as text and converted on every read.
// Main thread only.
class RemoteVars {
 public:
  static constexpr std::string_view PrefsRemoteVarsFormat = "RemoteVarsV2_{0}";

  // Registers a variable of T (int32_t, int64_t or std::string). Unless locked, a text the
  // store holds for it replaces the default, when it suits the type. Registering a name
  // twice is an error that keeps the first registration: code that can run again tests Has.
  template <typename T>
  static void Add(std::string_view id, const T& defaultValue, bool lockToDefault = false);
  static void Add(std::string_view id, const char* defaultValue, bool lockToDefault = false) {
    Add<std::string>(id, std::string(defaultValue), lockToDefault);
  }
  // The value as T. An unregistered name logs "RemoteVars {id} does not exist." and gives
  // T's zero value; a text that does not read as T gives the registered default.
  template <typename T>
  static T Get(std::string_view id);
  static bool Has(std::string_view id);
  // Sets and stores the value, even for a locked variable; an unregistered name is logged.
  template <typename T>
  static void ForceSet(std::string_view id, const T& value);
  // Applies remote values: for every registered, unlocked name (in name order) for which
  // validation(name) holds, the text becomes read(name, current text) and is stored. Needs
  // the store open; before that it logs an error and applies nothing.
  static void Load(const std::function<bool(const std::string&)>& validation,
                   const std::function<std::string(const std::string&, const std::string&)>& read);
  // Empties the table; the locks stay.
  static void Clear();
  static std::string GetSecurePrefsKey(std::string_view id);

  static bool IsLocked(std::string_view id);
  // Whether `text` reads as the type the variable was registered with; false when unknown.
  static bool Converts(std::string_view id, std::string_view text);
  // The registered names and their texts, in name order.
  static std::vector<std::pair<std::string, std::string>> Texts();
  // As at process start: no variable, no lock.
  static void Reset();

 private:
  enum class Type { Int, Long, String };
  struct Var {
    Type type = Type::String;
    std::string text;
    std::string defaultText;
  };
  static void AddText(std::string_view id, Type type, std::string text, bool lockToDefault);
  static void ForceSetText(std::string_view id, std::string text);
  static const Var* Find(std::string_view id);
  static bool Suits(Type type, std::string_view text);
  static std::map<std::string, Var, std::less<>>& Vars();
  static std::set<std::string, std::less<>>& Locks();

  template <typename T>
  static constexpr Type TypeOf();
};

extern template void RemoteVars::Add<int32_t>(std::string_view, const int32_t&, bool);
extern template void RemoteVars::Add<int64_t>(std::string_view, const int64_t&, bool);
extern template void RemoteVars::Add<std::string>(std::string_view, const std::string&, bool);
extern template int32_t RemoteVars::Get<int32_t>(std::string_view);
extern template int64_t RemoteVars::Get<int64_t>(std::string_view);
extern template std::string RemoteVars::Get<std::string>(std::string_view);
extern template void RemoteVars::ForceSet<int32_t>(std::string_view, const int32_t&);
extern template void RemoteVars::ForceSet<int64_t>(std::string_view, const int64_t&);
extern template void RemoteVars::ForceSet<std::string>(std::string_view, const std::string&);

}  // namespace Tamber
