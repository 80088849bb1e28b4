/*
 * Writes a JSON value recursively into one string, two spaces of indent per level, choosing the
 * layout by whether a container is empty or holds other containers. A call writes its value from
 * the current position on, since the caller has already put down the indent and key; its own
 * closing bracket is indented to the caller's depth.
 */
#include "readable_json.h"

#include <algorithm>

namespace Bookc {
namespace {

using Engine::Json;

bool IsFlat(const Json& value) {
  if (!value.IsArray()) return false;
  return std::none_of(value.begin(), value.end(), [](const Json& e) { return e.IsArray() || e.IsObject(); });
}

void Write(const Json& value, int depth, std::string& out) {
  const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
  const std::string closing(static_cast<size_t>(depth) * 2, ' ');
  if (value.IsObject() && !value.Empty()) {
    out += "{\n";
    bool first = true;
    for (const auto& [key, member] : value.Items()) {
      out += first ? "" : ",\n";
      first = false;
      // Wrapping the key in a Json value lets Dump add the quotes and escapes.
      out += indent + Json(key).Dump() + ": ";
      Write(member, depth + 1, out);
    }
    out += "\n" + closing + "}";
  } else if (value.IsArray() && !value.Empty() && !IsFlat(value)) {
    out += "[\n";
    bool first = true;
    for (const Json& element : value) {
      out += first ? "" : ",\n";
      first = false;
      out += indent;
      Write(element, depth + 1, out);
    }
    out += "\n" + closing + "]";
  } else if (value.IsArray()) {
    out += "[";
    bool first = true;
    for (const Json& element : value) {
      out += first ? "" : ", ";
      first = false;
      out += element.Dump();
    }
    out += "]";
  } else {
    // Scalars and empty objects end here; an empty array took the branch above and came out as [].
    out += value.Dump();
  }
}

}  // namespace

std::string ReadableJson(const Json& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

}  // namespace Bookc
