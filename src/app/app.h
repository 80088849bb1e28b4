#pragma once
#include <memory>

#include "app/app_settings.h"
#include "app/host_base.h"
#include "app/options.h"

namespace App {

// Sets up the services, content and scenes the command line asks for, then runs the game
// in a window or headless. Returns the process exit status.
class Application {
 public:
  explicit Application(Options options);
  ~Application();
  int Run();

 private:
  struct Services;
  bool Setup();
  int RunHeadless();
  int RunWindow();
  void Frame(float dt);
  GameProbes Probes() const;

  int DumpStore();
  int CheckContent();

  Options options_;
  AppSettings settings_;
  std::unique_ptr<Services> services_;
};

}  // namespace App
