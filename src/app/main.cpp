/*
 * Turns the command line into options and hands them to the application, whose return value
 * becomes the exit status; a bad option ends with status 2 and usage on stderr.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = App::ParseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n%s", App::kProgramName, error.c_str(), App::UsageText());
    return 2;
  }
  if (options->help) {
    std::fputs(App::UsageText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s\n", App::VersionText().c_str());
    return 0;
  }
  App::Application app(*options);
  return app.Run();
}
