/*
 * Passes the arguments after the program name to RunBookc.
 */
#include <iostream>
#include <string>
#include <vector>

#include "bookc_command.h"

int main(int argc, char** argv) {
  return Bookc::RunBookc(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
