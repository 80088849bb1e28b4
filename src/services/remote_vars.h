#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Tamber {

// Named tuning values with local defaults. Until the game fetches remote tuning, every
// value is its default; a variable locked to its default keeps it even then.
class RemoteVars {
 public:
  // Registers the variable unless it exists already (the first registration wins).
  static void Register(std::string_view name, std::string_view defaultValue, bool lockToDefault = false);
  static void Register(std::string_view name, long long defaultValue, bool lockToDefault = false);
  static bool Exists(std::string_view name);
  static bool IsLocked(std::string_view name);
  // The value as text; empty for an unknown name.
  static std::string GetString(std::string_view name);
  // The value as a number; fallback for an unknown name or a value that is not a number.
  static long long GetInt(std::string_view name, long long fallback = 0);
  // Forgets every variable (tests, and a fresh start after the account is deleted).
  static void Reset();

 private:
  struct Var {
    std::string value;
    bool locked = false;
  };
  static std::map<std::string, Var, std::less<>>& Vars();
};

}  // namespace Tamber
