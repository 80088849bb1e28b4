#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace Soundgen {

// The tool's command line (the files' formats are in FORMAT.md beside this file):
//   soundgen effect RECIPE.txt OUT.wav         synthesise one effect
//   soundgen midi SCORE.txt OUT.mid            write a score as a MIDI file
//   soundgen loop SCORE.txt RENDERED.wav OUT.wav
//                                              fold a rendering of the score into a seamless,
//                                              levelled loop
//   soundgen levels FILE.wav                   print peak and loudness
// Returns the exit status; faults go to `err` as "soundgen: FILE: why".
int RunSoundgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Soundgen
