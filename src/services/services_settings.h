#pragma once
#include <string>

namespace Engine {
class Json;
}

namespace Tamber {

// How the services are set up: the store's two key texts and file names and the service
// log switch. The values ship with the content ("Settings/services.json") so that no key
// lives in the program; the runner's settings file may override any of them by the same
// member names.
struct ServicesSettings {
  static constexpr const char* kResourcePath = "Settings/services";

  std::string securePrefsKey;           // entry cipher: 16, 24 or 32 UTF-8 bytes
  std::string securePrefsSerializeKey;  // file cipher: 16, 24 or 32 UTF-8 bytes
  std::string securePrefsFilename = "save.dat";
  std::string securePrefsBackupFilename = "backup.dat";
  bool verboseLog = false;

  // Takes the members that `json` names and keeps the others. A member of the wrong type,
  // or a file name that is not a plain name inside the data folder, is refused and logged
  // (the result is then false) while the rest still apply.
  bool Apply(const Engine::Json& json);
  // The content's settings file, then `overrides` on top (a JSON object; other members it
  // holds are ignored). A missing content file leaves the keys empty, which the store
  // refuses, so the game runs without saving rather than with a made-up key.
  static ServicesSettings Load(const Engine::Json& overrides);
};

}  // namespace Tamber
