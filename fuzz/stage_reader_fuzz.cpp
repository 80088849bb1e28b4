// Feeds arbitrary bytes to the stage file reader: it must report damage, never crash or read
// past the end, and whatever it accepts must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/stage/stage_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto records = Larrow::ReadStageFile(bytes, &error);
  if (!records) return 0;
  // A negative entry count reads as none, so the canonical form is what is written back;
  // compared as bytes, since NaN floats never equal themselves.
  std::string written = Larrow::WriteStageFile(*records);
  auto again = Larrow::ReadStageFile(written, &error);
  if (!again || Larrow::WriteStageFile(*again) != written) std::abort();
  return 0;
}
