// Kills a saving game process at random moments, over and over, and checks after every kill
// that the next start finds a whole save: the last one that finished or the one being
// written, never a mix of two, a torn file or an empty store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../prefs/prefs_test_support.h"
#include "crash_protocol.h"
#include "engine/core/log.h"
#include "platform/file_preferences.h"
#include "platform/files.h"
#include "platform/services.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using PrefsCrash::Note;
using Tamber::SecurePrefs;

constexpr int kRuns = 200;
// Runs go on past kRuns, up to this, until at least one kill has landed inside a save.
constexpr int kMostRuns = 2000;
// Kills fall anywhere in this span after the writer has loaded; a save of the test store
// takes a few milliseconds, so most runs finish some saves and die inside another.
constexpr int kLongestDelayMicroseconds = 30000;

// What a writer said before it died.
struct WriterReport {
  std::optional<int32_t> loaded;
  std::optional<int32_t> lastDone;
  bool diedWhileSaving = false;
};

class SaveWriterProcess {
 public:
  explicit SaveWriterProcess(const fs::path& folder) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    // Everything the child needs is made before the fork, which leaves it only async-safe calls.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(PrefsCrash::kWriterFolderVariable) + "=" + folder.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = PrefsCrash::kWriterTestFilter;
    char* argv[] = {self.data(), filter.data(), nullptr};
    const pid_t parent = ::getpid();

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(4);
      ::dup2(fds[1], PrefsCrash::kNotesFd);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      ::execve(self.c_str(), argv, envp.data());
      ::_exit(5);
    }
    ::close(fds[1]);
    pid_ = pid;
    notes_ = fds[0];
  }
  ~SaveWriterProcess() {
    if (pid_ > 0) Kill();
    ::close(notes_);
  }
  SaveWriterProcess(const SaveWriterProcess&) = delete;
  SaveWriterProcess& operator=(const SaveWriterProcess&) = delete;

  // Waits for the first note, the writer's load; false when it does not come.
  bool WaitUntilLoaded() {
    Note note{};
    if (!NextNote(note) || note.kind != Note::Loaded) return false;
    report_.loaded = note.generation;
    return true;
  }

  // Waits until the writer says it has begun a save; false when it does not come.
  bool WaitUntilSaving() {
    Note note{};
    while (NextNote(note)) {
      Remember(note);
      if (note.kind == Note::SaveBegun) return true;
    }
    return false;
  }

  // Kills the writer and collects every note it managed to send.
  WriterReport Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    Note note{};
    while (::read(notes_, &note, sizeof note) == static_cast<ssize_t>(sizeof note)) Remember(note);
    return report_;
  }

 private:
  // The next note, waiting as long as a starved writer on a loaded machine may need; the
  // bound only keeps a writer that hangs from hanging the test.
  bool NextNote(Note& note) {
    pollfd p{notes_, POLLIN, 0};
    if (::poll(&p, 1, 120000) != 1) return false;
    return ::read(notes_, &note, sizeof note) == static_cast<ssize_t>(sizeof note);
  }

  void Remember(const Note& note) {
    report_.diedWhileSaving = note.kind == Note::SaveBegun;
    if (note.kind == Note::SaveDone) report_.lastDone = note.generation;
  }

  pid_t pid_ = -1;
  int notes_ = -1;
  WriterReport report_;
};

using Plain = std::map<std::string, std::string>;

// The saved generation, or -1 when there is none.
int32_t GenerationOf(const Plain& plain) {
  auto found = plain.find(PrefsCrash::kGenerationKey);
  return found == plain.end() ? -1 : std::stoi(found->second);
}

// A whole save of generation `generation`, or a message saying what is wrong with it.
std::string WholenessProblem(const Plain& plain, int32_t generation) {
  if (plain.size() != static_cast<size_t>(PrefsCrash::kEntries) + 1)
    return "holds " + std::to_string(plain.size()) + " entries";
  auto found = plain.find(PrefsCrash::kGenerationKey);
  if (found == plain.end() || found->second != std::to_string(generation)) return "has another generation";
  for (int i = 0; i < PrefsCrash::kEntries; ++i) {
    auto entry = plain.find(PrefsCrash::EntryKey(i));
    if (entry == plain.end() || entry->second != PrefsCrash::EntryValue(generation, i))
      return PrefsCrash::EntryKey(i) + " is not of generation " + std::to_string(generation);
  }
  return {};
}

class SaveKillTest : public ::testing::Test {
 protected:
  // A fresh start of the game that only looks: nothing is moved aside or written.
  Plain LoadAsNextStart() {
    Platform::FilePreferences prefs(temp.path());
    Platform::Services services;
    services.preferences = &prefs;
    services.dataFolder = temp.path();
    Platform::ServicesScope scope(services);
    Orvo::OrvoSave save(PrefsCrash::Settings());
    save.readOnly = true;
    save.InitializeSecurePrefsInternal();
    const auto bytes = SecurePrefs::Serialize();
    return bytes ? SecurePrefs::DeserializeToDictionary(*bytes).value_or(Plain{}) : Plain{};
  }

  static std::optional<Plain> ReadFileAsStore(const fs::path& path) {
    const auto bytes = Platform::ReadFile(path);
    if (!bytes) return std::nullopt;
    return SecurePrefs::DeserializeToDictionary(*bytes);
  }

  PrefsTest::TempFolder temp;
};

TEST_F(SaveKillTest, EveryKillLeavesTheLastOrTheNewSaveWhole) {
  Engine::Log::Capture quiet;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delay(0, kLongestDelayMicroseconds);
  std::optional<int32_t> lastDone;  // newest save known to be on disk
  // A save only reports done after both files are written, so from then on a backup exists.
  bool backupWritten = false;
  int killsWhileSaving = 0;
  int killsLeavingATempFile = 0;
  std::vector<fs::path> leftovers;  // temporary files the last kill left

  for (int run = 0; run < kRuns || (killsWhileSaving == 0 && run < kMostRuns); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    WriterReport report;
    {
      SaveWriterProcess writer(temp.path());
      ASSERT_TRUE(writer.WaitUntilLoaded());
      for (const auto& leftover : leftovers)
        ASSERT_FALSE(fs::exists(leftover)) << "the start did not sweep " << leftover.filename();
      // Every other run waits for a save to begin, so kills land inside writes however
      // slowly this machine runs the writer; the others may land anywhere.
      if (run % 2 == 1) {
        ASSERT_TRUE(writer.WaitUntilSaving());
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
      report = writer.Kill();
    }
    // The writer itself must have started from the newest finished save.
    ASSERT_TRUE(report.loaded);
    if (lastDone) {
      ASSERT_GE(*report.loaded, *lastDone);
    }
    // What the writer loaded is on disk too, even when the save that wrote it died before
    // saying it had finished.
    if (*report.loaded > 0 && (!lastDone || *report.loaded > *lastDone)) lastDone = report.loaded;
    if (report.lastDone) {
      lastDone = report.lastDone;
      backupWritten = true;
    }
    if (report.diedWhileSaving) ++killsWhileSaving;
    leftovers.clear();
    for (const auto& entry : fs::directory_iterator(temp.path()))
      if (Platform::TempWriterOf(entry.path().filename().string())) leftovers.push_back(entry.path());
    if (!leftovers.empty()) ++killsLeavingATempFile;

    const auto plain = LoadAsNextStart();
    if (!lastDone && plain.empty()) continue;  // killed before any save finished
    const int32_t previous = lastDone.value_or(0);
    const int32_t generation = GenerationOf(plain);
    ASSERT_TRUE(generation == previous || generation == previous + 1)
        << "loaded generation " << generation << " after finished save " << previous;
    ASSERT_EQ(WholenessProblem(plain, generation), "") << "the loaded save of generation " << generation;

    // The backup is a whole save whenever it exists, never newer than the main file (it may
    // lag by more than one when kills keep landing between the two writes). It may be
    // missing while no save has finished both writes: a writer killed between its main file
    // and its first backup leaves a whole main file alone.
    const auto backup = ReadFileAsStore(temp.path() / "backup.dat");
    if (!backup) {
      ASSERT_FALSE(backupWritten) << "the backup is gone after a save that finished";
      ASSERT_FALSE(fs::exists(temp.path() / "backup.dat")) << "the backup is there but does not read";
      continue;
    }
    const int32_t backupGeneration = GenerationOf(*backup);
    ASSERT_TRUE(backupGeneration >= 1 && backupGeneration <= generation)
        << "backup of generation " << backupGeneration << " beside a save of generation " << generation;
    ASSERT_EQ(WholenessProblem(*backup, backupGeneration), "") << "the backup of generation " << backupGeneration;
  }

  ASSERT_TRUE(lastDone);
  EXPECT_GT(killsWhileSaving, 0) << "no kill landed inside a save";
  for (const auto& entry : fs::directory_iterator(temp.path()))
    EXPECT_NE(entry.path().extension(), ".corrupt") << "a file was set aside as unreadable: " << entry.path().filename();
  // The next real start sweeps what the killed writers left half-written.
  {
    Platform::FilePreferences prefs(temp.path());
    Platform::Services services;
    services.preferences = &prefs;
    services.dataFolder = temp.path();
    Platform::ServicesScope scope(services);
    Orvo::OrvoSave save(PrefsCrash::Settings());
    save.InitializeSecurePrefsInternal();
    ASSERT_TRUE(save.isSecurePrefsLoaded);
  }
  for (const auto& entry : fs::directory_iterator(temp.path()))
    EXPECT_FALSE(Platform::TempWriterOf(entry.path().filename().string())) << "left behind: " << entry.path();
  RecordProperty("finished_saves", *lastDone);
  RecordProperty("kills_while_saving", killsWhileSaving);
  RecordProperty("kills_leaving_a_temp_file", killsLeavingATempFile);
}

}  // namespace
