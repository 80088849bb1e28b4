#pragma once
#include <string>

#include "engine/json/json.h"

namespace Bookc {

// JSON one member per line, but with arrays of plain values (positions, pivots, collider
// points) kept on one line, so templates stay easy to read and to diff.
std::string ReadableJson(const Engine::Json& value);

}  // namespace Bookc
