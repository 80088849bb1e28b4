/*
 * Builds the service settings in layers: the member defaults, then the content's file, then the
 * overrides. Load calls Apply once for each layer, and a layer changes only the members it names
 * with a usable value. Apply and Keys walk the same two tables of numbers and switches, while the
 * text members are written out in both. Load does not compare the file names with each other; that
 * is CheckFileNames, which has to run on the finished settings.
 */
#include "services/services_settings.h"

#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/json/json_reader.h"
#include "platform/file_preferences.h"

namespace Tamber {

namespace {

using Engine::JsonReader;

// Returns false so that a caller can warn and fail in one statement.
bool Refuse(const JsonReader& value, std::string_view why) {
  value.Warn(std::string(why) + "; ignored");
  return false;
}

// An absent member counts as success and leaves `into` as it was, which is what lets a later layer
// name only a few members.
bool TakeText(const JsonReader& json, const char* member, std::string& into) {
  const JsonReader value = json[member];
  if (!json.json().Find(member)) return true;
  if (!value.json().IsString()) return Refuse(value, "expected a string, got " + JsonReader::KindOf(value.json()));
  into = value.json().AsString();
  return true;
}

// The save files sit directly in the data folder; a name with a folder part could write
// anywhere.
bool TakeFileName(const JsonReader& json, const char* member, std::string& into) {
  // Works on a copy, so a refused name never reaches `into`. When the member is absent the copy is
  // the current name, which then passes through the same test.
  std::string name = into;
  if (!TakeText(json, member, name)) return false;
  // "." and ".." are folders, not files. Both slashes are refused whatever the platform, and a NUL
  // would end the name early wherever it is handled as a C string.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos)
    return Refuse(json[member], "must be a plain file name");
  into = std::move(name);
  return true;
}

}  // namespace

namespace {

struct IntMember {
  const char* name;
  int32_t ServicesSettings::*field;
};
// A row here is enough for Apply to read the member and for Keys to list it. A text member needs a
// line in each of them.
constexpr IntMember kIntMembers[] = {
    {"interstitialStartLevel", &ServicesSettings::interstitialStartLevel},
    {"interstitialStartTimer", &ServicesSettings::interstitialStartTimer},
    {"interstitialTimer", &ServicesSettings::interstitialTimer},
    {"rvInterstitialTimer", &ServicesSettings::rvInterstitialTimer},
    {"interOpenEnabled", &ServicesSettings::interOpenEnabled},
    {"interOpenColdStartLevel", &ServicesSettings::interOpenColdStartLevel},
    {"interOpenColdStartInterval", &ServicesSettings::interOpenColdStartInterval},
    {"interOpenPause", &ServicesSettings::interOpenPause},
    {"interOpenTimer", &ServicesSettings::interOpenTimer},
    {"audioAdStart", &ServicesSettings::audioAdStart},
    {"audioAdInterval", &ServicesSettings::audioAdInterval},
};

struct BoolMember {
  const char* name;
  bool ServicesSettings::*field;
};
constexpr BoolMember kBoolMembers[] = {
    {"verboseLog", &ServicesSettings::verboseLog},
    {"bannerSimulation", &ServicesSettings::bannerSimulation},
    {"enablePushNotification", &ServicesSettings::enablePushNotification},
};

}  // namespace

const std::vector<std::string_view>& ServicesSettings::Keys() {
  // Built on the first call and then shared. The views point at string literals, so they stay
  // valid for the whole run.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> k = {"securePrefsKey", "securePrefsSerializeKey", "securePrefsFilename",
                                       "securePrefsBackupFilename", "androidAttributionAppToken"};
    for (const auto& m : kIntMembers) k.push_back(m.name);
    for (const auto& m : kBoolMembers) k.push_back(m.name);
    return k;
  }();
  return keys;
}

bool ServicesSettings::Apply(const Engine::Json& json, std::string_view document) {
  const JsonReader r(json, document);
  if (!json.IsObject()) return Refuse(r, "not a JSON object");
  // `&=` rather than `&&`: the right side has to run even after an earlier refusal, or the members
  // after a bad one would be skipped.
  bool ok = TakeText(r, "securePrefsKey", securePrefsKey);
  ok &= TakeText(r, "securePrefsSerializeKey", securePrefsSerializeKey);
  ok &= TakeFileName(r, "securePrefsFilename", securePrefsFilename);
  ok &= TakeFileName(r, "securePrefsBackupFilename", securePrefsBackupFilename);
  ok &= TakeText(r, "androidAttributionAppToken", androidAttributionAppToken);
  for (const auto& m : kBoolMembers) {
    const Engine::Json* value = json.Find(m.name);
    if (!value) continue;
    if (value->IsBool())
      this->*m.field = value->AsBool();
    else
      ok = Refuse(r[m.name], "expected true or false, got " + JsonReader::KindOf(*value));
  }
  for (const auto& m : kIntMembers) {
    const Engine::Json* value = json.Find(m.name);
    if (!value) continue;
    // The upper bound keeps the cast from changing the value: 2147483647 is taken, 2147483648 is
    // refused. A refused number leaves the field with what the layer before gave it.
    if (value->IsInt() && value->AsInt64() >= 0 && value->AsInt64() <= INT32_MAX)
      this->*m.field = static_cast<int32_t>(value->AsInt64());
    else
      ok = Refuse(r[m.name], "expected a whole number from 0, got " + value->Dump());
  }
  return ok;
}

bool ServicesSettings::CheckFileNames(std::string* why) const {
  // Beside each save file lie its integrity record and, once it failed to load, its kept copy.
  auto family = [](const std::string& name) {
    // "save.dat" stands for three files: save.dat, save.dat.sum and save.dat.corrupt.
    return std::vector<std::string>{name, name + ".sum", name + ".corrupt"};
  };
  auto refuse = [why](std::string text) {
    if (why) *why = "Services settings: " + text + "; a save could overwrite the only copy of the progress";
    return false;
  };
  const std::string prefs = Platform::FilePreferences::kFileName;
  for (const auto& [member, name] : {std::pair{"securePrefsFilename", &securePrefsFilename},
                                     std::pair{"securePrefsBackupFilename", &securePrefsBackupFilename}})
    for (const auto& taken : family(*name))
      if (taken == prefs || taken == Platform::FilePreferences::kCorruptFileName)
        return refuse(std::string(member) + " \"" + *name + "\" shares a file with the preferences (" + prefs + ")");
  // Compares each of the three files with each of the other three. A backup called "save.dat.sum"
  // differs from "save.dat" but is the save's own record, and only this wider comparison finds it.
  for (const auto& main : family(securePrefsFilename))
    for (const auto& backup : family(securePrefsBackupFilename))
      if (main == backup)
        return refuse("securePrefsFilename \"" + securePrefsFilename + "\" and securePrefsBackupFilename \"" +
                      securePrefsBackupFilename + "\" share the file " + main);
  return true;
}

ServicesSettings ServicesSettings::Load(const Engine::Json& overrides, std::string_view overridesDocument) {
  ServicesSettings settings;
  const std::string shippedDocument = std::string(kResourcePath) + ".json";
  if (auto shipped = Engine::Resources::LoadJson(kResourcePath)) {
    JsonReader(*shipped, shippedDocument).KnownKeys(Keys());
    // The result is not needed: a refused member has been warned about and keeps its default.
    settings.Apply(*shipped, shippedDocument);
  } else {
    Engine::Log::Error("Services settings: the content has no " + shippedDocument + "; saving is off");
  }
  // Null means there are no overrides; passed on, it would be refused as not being an object.
  if (!overrides.IsNull()) settings.Apply(overrides, overridesDocument);
  return settings;
}

}  // namespace Tamber
