/*
 * Plays a scenario's launches one after another through the built game and gathers what each did
 * into an outcome. Each launch gets its files prepared, runs as a child process through the shell,
 * and has its stdout, stderr and data folder read back. All launches share one data folder, so a
 * save carries over to the next, while script, settings, stderr and output are numbered per
 * launch. The folder lives only as long as the runner, so paths in an outcome must be used before
 * the runner is destroyed.
 */
#include "scenario_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include "services/prefs/secure_prefs.h"

namespace Scenarios {

namespace fs = std::filesystem;
using Engine::Json;

namespace {

// Single quotes keep every argument one word for the shell, whatever it holds.
std::string Quoted(const std::string& arg) {
  std::string out = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A file that cannot be opened reads as an empty text, not as an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// When each data file was last written, to tell whether a run wrote any.
std::map<std::string, fs::file_time_type> DataFiles(const fs::path& data) {
  // The map is ordered, so the data files of an outcome come sorted by name.
  std::map<std::string, fs::file_time_type> out;
  std::error_code ec;
  // With the error code a missing folder gives an empty map instead of an exception. Subfolders
  // are not entered.
  for (const auto& entry : fs::directory_iterator(data, ec))
    if (entry.is_regular_file()) out[entry.path().filename().string()] = entry.last_write_time();
  return out;
}

// Lists files made or rewritten first, then removed ones: from {a at 1, b at 1} to {a at 2, c at
// 1} it gives a, c, b.
std::vector<std::string> Changed(const std::map<std::string, fs::file_time_type>& before,
                                 const std::map<std::string, fs::file_time_type>& after) {
  std::vector<std::string> out;
  for (const auto& [name, time] : after) {
    auto was = before.find(name);
    if (was == before.end() || was->second != time) out.push_back(name);
  }
  for (const auto& [name, time] : before)
    if (!after.contains(name)) out.push_back(name);
  return out;
}

// Puts plain keys and values into the save the game reads at launch, keeping what it holds
// already, enciphered with the keys the game ships with; both the save and its backup.
bool SeedStore(const fs::path& data, const Json& values, std::string& why) {
  using Tamber::SecurePrefs;
  const auto services = Json::Parse(ReadFile(fs::path(STICKER_SOURCE_DIR) / "content/settings/services.json"));
  if (!services) return why = "the shipped services settings do not read", false;
  if (!SecurePrefs::Init(services->GetString("securePrefsKey"), services->GetString("securePrefsSerializeKey"), &why))
    return false;
  const fs::path save = data / services->GetString("securePrefsFilename");
  const fs::path backup = data / services->GetString("securePrefsBackupFilename");
  // Loads the current save first so its other keys survive. No save yet is fine, but one that does
  // not deserialize ends the seeding with nothing written.
  bool ok = !fs::exists(save) || SecurePrefs::Deserialize(ReadFile(save), &why);
  if (ok) {
    // The kind of the JSON value picks the setter: 5 is stored as a long, 1.5 as a float, and an
    // object, array or null as JSON.
    for (const auto& [key, value] : values.Items()) {
      if (value.IsBool()) SecurePrefs::SetBool(key, value.AsBool());
      else if (value.IsInt()) SecurePrefs::SetLong(key, value.AsInt64());
      else if (value.IsDouble()) SecurePrefs::SetFloat(key, value.AsFloat());
      else if (value.IsString()) SecurePrefs::SetString(key, value.AsString());
      else SecurePrefs::SetJson(key, value);
    }
    const auto bytes = SecurePrefs::Serialize();
    fs::create_directories(data);
    ok = bytes.has_value();
    // The backup is written only if the save went well.
    for (const fs::path& file : {save, backup})
      if (ok) ok = static_cast<bool>(std::ofstream(file, std::ios::binary) << *bytes);
    if (!ok) why = "the save could not be written";
  }
  // SecurePrefs is used through static calls, so it is reset whether or not the seeding worked,
  // before another launch seeds.
  SecurePrefs::Reset();
  return ok;
}

}  // namespace

ScenarioRunner::ScenarioRunner(const std::string& name)
    : folder_(fs::temp_directory_path() / ("stickerbook_" + std::to_string(::getpid()) + "_" + name)) {
  // Clears what an earlier process with the same id and scenario name may have left.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
}

ScenarioRunner::~ScenarioRunner() { fs::remove_all(folder_); }

// One level file stands for the whole built content.
bool ScenarioRunner::ContentBuilt() {
  return fs::exists(fs::path(STICKER_BINARY_DIR) / "content/StreamingAssets/Levels/main/level_1.txt");
}

ScenarioOutcome ScenarioRunner::Run(const Scenario& scenario) {
  ScenarioOutcome outcome{folder_, {}};
  // The order matters: each launch starts on the data the ones before it left.
  for (size_t i = 0; i < scenario.launches().size(); ++i)
    outcome.launches.push_back(RunLaunch(scenario.launches()[i], i));
  return outcome;
}

ScenarioOutcome::Launch ScenarioRunner::RunLaunch(const Scenario::Launch& launch, size_t index) const {
  // File names count from 1 while messages count from 0, so launches[0] uses script_1.json.
  const std::string n = std::to_string(index + 1);
  const fs::path script = folder_ / ("script_" + n + ".json");
  // The temporary stream closes at the end of the statement, so the script is on disk before the
  // game starts.
  std::ofstream(script) << launch.script;
  for (const auto& folder : launch.folders) fs::create_directories(folder_ / "data" / folder);
  for (const auto& damage : launch.damage) {
    std::fstream file(folder_ / "data" / damage.file, std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(damage.byte);
    // XOR with a nonzero value always changes the byte: 0x00 becomes 0x5a. The read moves the file
    // position, so it is set back before the write.
    const char byte = static_cast<char>(file.get() ^ 0x5a);
    file.seekp(damage.byte);
    file.put(byte);
  }
  ScenarioOutcome::Launch out;
  out.out = folder_ / ("out_" + n);
  // A failed seeding returns without starting the game: the status stays -1 and the reason travels
  // as the stderr text.
  if (std::string why; launch.seedStore && !SeedStore(folder_ / "data", *launch.seedStore, why)) {
    out.stderrText = "seed_store: " + why;
    return out;
  }
  // Verbose, so the scenario can read the log's info lines.
  std::vector<std::string> args = {"--headless", "--verbose", "--script", script.string(), "--out", out.out.string()};
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  if (launch.settings) {
    const fs::path settings = folder_ / ("settings_" + n + ".json");
    std::ofstream(settings) << launch.settings->Dump();
    args.insert(args.end(), {"--settings", settings.string()});
  }
  const fs::path stderrFile = folder_ / ("stderr_" + n + ".txt");
  Process game = RunGame(args, stderrFile);
  out.status = game.status;
  out.states = std::move(game.lines);
  out.stderrText = ReadFile(stderrFile);
  // Taken before the dump runs, because it is also the baseline that shows whether the dump wrote
  // anything.
  const auto files = DataFiles(folder_ / "data");
  for (const auto& [name, time] : files) out.dataFiles.push_back(name);
  if (launch.store) {
    // The dump gets its own stderr file, leaving the launch's untouched.
    Process dump = RunGame({"--dump-store"}, folder_ / ("dump_stderr_" + n + ".txt"));
    out.store =
        ScenarioOutcome::Launch::Store{dump.status, std::move(dump.lines), Changed(files, DataFiles(folder_ / "data"))};
  }
  return out;
}

ScenarioRunner::Process ScenarioRunner::RunGame(const std::vector<std::string>& args,
                                                const fs::path& stderrFile) const {
  std::vector<std::string> words = {(fs::path(STICKER_BINARY_DIR) / "stickerbook").string(), "--data",
                                    (folder_ / "data").string()};
  words.insert(words.end(), args.begin(), args.end());
  std::string cmd;
  for (const auto& w : words) cmd += Quoted(w) + " ";
  // Keeps stderr out of the pipe, which carries stdout alone.
  cmd += "2>" + Quoted(stderrFile.string());
  Process r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::string all;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) all.append(buf.data(), n);
  // Called once the output has been read to its end; it waits for the process and returns its
  // status.
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  size_t start = 0;
  // Keeps the lines that parse as JSON and drops the others. For a log line of 3 characters, i = 3
  // ends it and the next line starts at 4. Text after the last newline is not looked at.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == '\n') {
      if (auto j = Json::Parse(all.substr(start, i - start))) r.lines.push_back(*j);
      start = i + 1;
    }
  return r;
}

}  // namespace Scenarios
