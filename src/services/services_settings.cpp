/*
 * Fills the settings from JSON, first the shipped resource and then the caller's overrides. Each
 * member is checked on its own: a missing one keeps its current value, and a wrong one is logged
 * and skipped while the rest still apply.
 */
#include "services/services_settings.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

namespace Tamber {

namespace {

// Returns false so that a check can log and fail in one statement.
bool Refuse(std::string_view member, std::string_view why) {
  Engine::Log::Error("Services settings: \"" + std::string(member) + "\" " + std::string(why) + "; ignored");
  return false;
}

bool TakeText(const Engine::Json& json, const char* member, std::string& into) {
  const Engine::Json* value = json.Find(member);
  // Absence counts as success, which lets an override name only the members it changes.
  if (!value) return true;
  if (!value->IsString()) return Refuse(member, "must be a text");
  into = value->AsString();
  return true;
}

// The save files sit directly in the data folder; a name with a folder part could write
// anywhere.
bool TakeFileName(const Engine::Json& json, const char* member, std::string& into) {
  // Starts from the current name, so a missing member passes the current one through the same
  // check. The target changes only after the new name is accepted.
  std::string name = into;
  if (!TakeText(json, member, name)) return false;
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos)
    return Refuse(member, "must be a plain file name");
  into = std::move(name);
  return true;
}

}  // namespace

bool ServicesSettings::Apply(const Engine::Json& json) {
  if (!json.IsObject()) return Refuse("(settings)", "is not a JSON object");
  bool ok = TakeText(json, "securePrefsKey", securePrefsKey);
  // Using &= rather than && keeps later members being read after an earlier one fails.
  ok &= TakeText(json, "securePrefsSerializeKey", securePrefsSerializeKey);
  ok &= TakeFileName(json, "securePrefsFilename", securePrefsFilename);
  ok &= TakeFileName(json, "securePrefsBackupFilename", securePrefsBackupFilename);
  if (const Engine::Json* verbose = json.Find("verboseLog")) {
    if (verbose->IsBool())
      verboseLog = verbose->AsBool();
    else
      ok = Refuse("verboseLog", "must be true or false");
  }
  return ok;
}

ServicesSettings ServicesSettings::Load(const Engine::Json& overrides) {
  ServicesSettings settings;
  if (auto shipped = Engine::Resources::LoadJson(kResourcePath))
    settings.Apply(*shipped);
  else
    Engine::Log::Error(std::string("Services settings: the content has no ") + kResourcePath +
                       ".json; saving is off");
  // Applied last, so overrides win over shipped values; a null value means there are none and is
  // not reported as a wrong type.
  if (!overrides.IsNull()) settings.Apply(overrides);
  return settings;
}

}  // namespace Tamber
