/*
 * Hands the arguments, without the program name, to RunSoundgen.
 */
#include <iostream>
#include <string>
#include <vector>

#include "soundgen_command.h"

int main(int argc, char** argv) {
  return Soundgen::RunSoundgen(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
