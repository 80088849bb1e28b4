#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "app/app_settings.h"
#include "app/host_base.h"
#include "app/options.h"

namespace Engine {
class HeadlessBackend;
}

namespace App {

class ScriptHost;

// Sets up the services, content and scenes the command line asks for, then runs the game
// in a window or headless. Returns the process exit status.
class Application {
 public:
  explicit Application(Options options);
  ~Application();
  int Run();
  // Sets up as Run does, plays the script headless, then hands the running game to
  // `session`, which drives its frames and pictures (benchmarks measure there); the
  // script's exit status.
  int RunHeadlessSession(std::function<void(ScriptHost&, Engine::HeadlessBackend&)> session);

 private:
  struct Services;
  bool Setup();
  int RunHeadless();
  int RunWindow();
  void Frame(float dt);
  GameProbes Probes() const;

  int DumpStore();
  int CheckContent();
  // Plays the levels --autoplay names and writes the contact sheets; the exit status.
  int Autoplay(ScriptHost& host);

  Options options_;
  AppSettings settings_;
  std::unique_ptr<Services> services_;
  std::function<void(ScriptHost&, Engine::HeadlessBackend&)> session_;
  // The data folder the automatic player made for itself, removed when it ends.
  std::filesystem::path autoplayData_;
};

}  // namespace App
