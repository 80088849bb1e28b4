#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A data folder that has seen one launch, so the next start goes through the preloader to
// the menu, as every start after the very first does.
struct SecondLaunch {
  fs::path dir;
  std::string binary = std::string(STICKER_BINARY_DIR) + "/stickerbook";
  SecondLaunch() {
    std::random_device entropy;
    dir = fs::temp_directory_path() / ("stickerbook-bench-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    fs::create_directories(dir);
    std::ofstream(dir / "first.json") << R"([{"op":"until","state":{"scene":"Game","transitioning":false},"s":20},{"op":"quit"}])";
    // The menu is interactive once the page has turned away from it.
    std::ofstream(dir / "menu.json") << R"([{"op":"until","state":{"scene":"Menu","transitioning":false},"s":20},{"op":"kill"}])";
    Run("first.json");
  }
  ~SecondLaunch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  int Run(const char* script) const {
    std::string cmd = binary + " --headless --data " + (dir / "data").string() + " --script " + (dir / script).string() +
                      " >/dev/null 2>&1";
    return std::system(cmd.c_str());
  }
};

// Wall time of a whole process from exec to the first frame of the menu with the page gone:
// loading the store, building the start scene, the 3 s preloader stepped at headless speed,
// loading the menu and the page turning away. The kill at the end skips the exit save.
void BM_ColdStartToMenu(benchmark::State& state) {
  SecondLaunch launch;
  for (auto _ : state)
    if (launch.Run("menu.json") != 0) state.SkipWithError("the game did not reach the menu");
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
