// Feeds arbitrary text to the JSON parser that reads every content file, settings file, script
// and saved level: it must refuse or read, never crash. Whatever it reads must be written out
// as text that reads back to an equal value and is then written out the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto parsed = Engine::Json::Parse(text, &error);
  if (!parsed) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (int indent : {-1, 2}) {
    const std::string dumped = parsed->Dump(indent);
    const auto reparsed = Engine::Json::Parse(dumped, &error);
    if (!reparsed || !(*reparsed == *parsed) || reparsed->type() != parsed->type()) std::abort();
    if (reparsed->Dump(indent) != dumped) std::abort();
  }
  return 0;
}
