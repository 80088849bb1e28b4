#pragma once
#include <string>

namespace Soundgen {

// Cuts a "#" comment off a line of a recipe or score. Only a "#" that starts a word opens a
// comment, so sharps such as "F#4" stay notes.
std::string StripComment(const std::string& line);

}  // namespace Soundgen
