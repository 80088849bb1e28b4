#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/crypto/aes.h"
#include "platform/files.h"
#include "platform/services.h"
#include "services/orvo_save.h"
#include "services/save_record.h"
#include "services/prefs/secure_prefs.h"
#include "services/services_settings.h"

using Tamber::SecurePrefs;

namespace {

constexpr int kEntries = 10000;
// Both keys are 16 characters long, the size of an AES-128 key.
constexpr const char* kKey = "bench-entry-key!";
constexpr const char* kFileKey = "bench-file-key!!";

std::string EntryName(int i) { return "level_main_" + std::to_string(i); }
// Every entry has its own value, so a read that lands on the wrong entry shows: entry 5000 must
// give 35000.
int32_t EntryValue(int i) { return i * 7; }

// A save about the size of a long-played game: 10,000 integer entries, unless told.
void FillStore(int entries = kEntries) {
  if (!SecurePrefs::Init(kKey, kFileKey)) std::abort();
  for (int i = 0; i < entries; ++i) SecurePrefs::SetInt(EntryName(i), EntryValue(i));
}

Platform::Aes FileCipher() {
  auto aes = Platform::Aes::Create(kFileKey);
  if (!aes) std::abort();
  return std::move(*aes);
}

// The text Serialize enciphers, so the raw cipher runs over exactly the same bytes.
std::string SerializedPlainText() {
  // Serialize's output is enciphered with kFileKey, so deciphering it with the same key gives back
  // the text. The store must be filled before this is called.
  auto plain = FileCipher().Decrypt(SecurePrefs::Serialize().value());
  if (!plain) std::abort();
  return *plain;
}

// A fresh folder under the system temp folder, gone with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("sticker_bench_" + name + "_" + std::to_string(::getpid()))) {
    // The name is the same for each run of one benchmark within a process, so leftovers are
    // cleared before the folder is made.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

Tamber::ServicesSettings BenchSettings() {
  // These must be the keys FillStore and FileCipher use, or OrvoSave could not read a save.dat
  // written from SecurePrefs::Serialize.
  Tamber::ServicesSettings settings;
  settings.securePrefsKey = kKey;
  settings.securePrefsSerializeKey = kFileKey;
  return settings;
}

Platform::Services ServicesIn(const std::filesystem::path& folder) {
  Platform::Services services;
  services.dataFolder = folder;
  return services;
}

// bytes is the payload of a single iteration; both totals are multiplied by the iteration count
// here.
void CountEntries(benchmark::State& state, size_t bytes) {
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

// Median seconds of `runs` calls of `fn`.
template <class Fn>
double MedianSeconds(int runs, Fn&& fn) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[static_cast<size_t>(runs / 2)];
}

// Serialize at a given number of entries, held to 3x the raw cipher over the same text: the
// gathering must stay a small part of the cost at every size. Both are timed as medians of
// alternating calls, so a busy machine slows them alike.
void BM_Serialize(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  FillStore(entries);
  const std::string plain = SerializedPlainText();
  const Platform::Aes aes = FileCipher();
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::Serialize());
  constexpr int kRuns = 9;
  double serialize = 0, raw = 0;
  std::vector<double> ratios;
  for (int i = 0; i < kRuns; ++i) {
    serialize = MedianSeconds(3, [] { benchmark::DoNotOptimize(SecurePrefs::Serialize()); });
    raw = MedianSeconds(3, [&] { benchmark::DoNotOptimize(aes.Encrypt(plain)); });
    ratios.push_back(serialize / raw);
  }
  std::nth_element(ratios.begin(), ratios.begin() + kRuns / 2, ratios.end());
  state.counters["x_raw_aes"] = ratios[kRuns / 2];
  state.counters["goal_x"] = 3;
  state.SetItemsProcessed(state.iterations() * entries);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_Serialize)->ArgName("entries")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RawAesEncrypt(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  FillStore(entries);
  const std::string plain = SerializedPlainText();
  const Platform::Aes aes = FileCipher();
  for (auto _ : state) benchmark::DoNotOptimize(aes.Encrypt(plain));
  state.SetItemsProcessed(state.iterations() * entries);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_RawAesEncrypt)->ArgName("entries")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The start-up load as the game runs it: set up the store, read save.dat, decipher, parse.
void BM_StartupLoad10k(benchmark::State& state) {
  TempFolder folder("load");
  FillStore();
  const std::string bytes = SecurePrefs::Serialize().value();
  if (!Platform::WriteFileAtomic(folder.path() / "save.dat", bytes)) std::abort();
  // With its integrity record, as every save since records leaves it.
  const std::string checksum = Orvo::SaveRecord::Checksum(bytes);
  if (!Orvo::SaveRecord::Write(folder.path() / "save.dat", checksum, "")) std::abort();
  Platform::ServicesScope scope(ServicesIn(folder.path()));
  for (auto _ : state) {
    Orvo::OrvoSave save(BenchSettings());
    save.InitializeSecurePrefsInternal();
    benchmark::DoNotOptimize(save.isSecurePrefsLoaded);
  }
  if (SecurePrefs::Keys().size() != kEntries) state.SkipWithError("the load lost entries");
  CountEntries(state, bytes.size());
}
BENCHMARK(BM_StartupLoad10k)->Unit(benchmark::kMicrosecond);

// Deciphers the same serialized form that BM_StartupLoad10k reads, so the gap between the two is
// file reading, parsing and setup.
void BM_RawAesDecrypt10k(benchmark::State& state) {
  FillStore();
  const std::string bytes = SecurePrefs::Serialize().value();
  const Platform::Aes aes = FileCipher();
  for (auto _ : state) benchmark::DoNotOptimize(aes.Decrypt(bytes));
  CountEntries(state, bytes.size());
}
BENCHMARK(BM_RawAesDecrypt10k)->Unit(benchmark::kMicrosecond);

// A disk kept busy by another program: a thread that keeps rewriting a scratch file of 4 MB
// and flushing it, as a download or another app's database would, for as long as it lives.
// Nothing runs when `busy` is false (argument "load" 0).
class DiskLoad {
 public:
  DiskLoad(const std::filesystem::path& folder, bool busy) : file_(folder / "disk_load.bin") {
    if (busy) thread_ = std::thread([this] { Run(); });
  }
  ~DiskLoad() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  DiskLoad(const DiskLoad&) = delete;
  DiskLoad& operator=(const DiskLoad&) = delete;

 private:
  void Run() {
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    const std::string chunk(1 << 20, 'x');
    while (!stop_) {
      for (int i = 0; i < 4 && !stop_; ++i)
        if (::pwrite(fd, chunk.data(), chunk.size(), static_cast<off_t>(i) * chunk.size()) < 0) std::abort();
      ::fsync(fd);
    }
    ::close(fd);
  }

  std::filesystem::path file_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The store of a long-played game set up the way the game loads it, in its own folder.
class LoadedSave {
 public:
  LoadedSave() : folder_("save"), scope_(ServicesIn(folder_.path())), save_(BenchSettings()) {
    save_.InitializeSecurePrefsInternal();
    for (int i = 0; i < kEntries; ++i) SecurePrefs::SetInt(EntryName(i), EntryValue(i));
    bytes_ = SecurePrefs::Serialize().value().size();
  }
  Orvo::OrvoSave& save() { return save_; }
  size_t bytes() const { return bytes_; }

 private:
  TempFolder folder_;
  Platform::ServicesScope scope_;
  Orvo::OrvoSave save_;
  size_t bytes_ = 0;
};

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The same 10,000 pairs (plain, not enciphered) replaced in one SQLite transaction with
// synchronous=FULL, so a commit is on disk when it returns; with the rollback journal
// (journal_mode=DELETE) or the write-ahead log (journal_mode=WAL).
class SqliteStore {
 public:
  explicit SqliteStore(bool wal) : folder_(wal ? "sqlite_wal" : "sqlite_delete") {
    if (sqlite3_open((folder_.path() / "save.db").c_str(), &db_) != SQLITE_OK) std::abort();
    Exec(db_, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    Exec(db_, "PRAGMA synchronous=FULL");
    Exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    for (int i = 0; i < kEntries; ++i) {
      pairs_.emplace_back(EntryName(i), std::to_string(EntryValue(i)));
      bytes_ += pairs_.back().first.size() + pairs_.back().second.size();
    }
    if (sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) VALUES(?, ?)", -1, &insert_, nullptr) != SQLITE_OK)
      std::abort();
  }
  ~SqliteStore() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool ReplaceAll() {
    Exec(db_, "BEGIN");
    Exec(db_, "DELETE FROM prefs");
    bool ok = true;
    for (const auto& [key, value] : pairs_) {
      sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
      ok = sqlite3_step(insert_) == SQLITE_DONE && ok;
      sqlite3_reset(insert_);
    }
    Exec(db_, "COMMIT");
    return ok;
  }
  size_t bytes() const { return bytes_; }

 private:
  TempFolder folder_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::vector<std::pair<std::string, std::string>> pairs_;
  size_t bytes_ = 0;
};

// The whole durable save: serialize, then save.dat and backup.dat with their records written,
// flushed and renamed into place, waited for until on disk.
void BM_SaveProgress10k(benchmark::State& state) {
  LoadedSave loaded;
  TempFolder scratch("load");
  DiskLoad load(scratch.path(), state.range(0) == 1);
  for (auto _ : state)
    if (!loaded.save().SaveProgress()) state.SkipWithError("SaveProgress failed");
  CountEntries(state, loaded.bytes());
}
BENCHMARK(BM_SaveProgress10k)->ArgName("load")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the frame that asks for a save pays: the store's bytes taken and handed to the save
// thread, held to a 60 Hz frame. The saves themselves go on behind it.
void BM_SaveRequestFrame10k(benchmark::State& state) {
  LoadedSave loaded;
  TempFolder scratch("load");
  DiskLoad load(scratch.path(), state.range(0) == 1);
  for (auto _ : state) {
    if (!loaded.save().SaveProgressInBackground()) state.SkipWithError("no save begun");
    loaded.save().ReportFinishedSaves();
  }
  if (!loaded.save().WaitForSaves()) state.SkipWithError("the last save failed");
  state.counters["frame_budget_ms"] = 1000.0 / 60;
  CountEntries(state, loaded.bytes());
}
BENCHMARK(BM_SaveRequestFrame10k)->ArgName("load")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Our durable save and SQLite's WAL transaction of the same pairs, taken in turns in the same
// run so a busy disk slows both alike: the medians of each and their ratio (below 1 is faster
// than SQLite).
void BM_SaveBesideSqliteWal10k(benchmark::State& state) {
  LoadedSave loaded;
  SqliteStore sqlite(true);
  TempFolder scratch("load");
  DiskLoad load(scratch.path(), state.range(0) == 1);
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    ours.push_back(MedianSeconds(1, [&] { benchmark::DoNotOptimize(loaded.save().SaveProgress()); }));
    theirs.push_back(MedianSeconds(1, [&] { benchmark::DoNotOptimize(sqlite.ReplaceAll()); }));
  }
  auto median = [](std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
  };
  state.counters["save_ms"] = median(ours) * 1000;
  state.counters["sqlite_wal_ms"] = median(theirs) * 1000;
  state.counters["x_sqlite_wal"] = median(ours) / median(theirs);
  state.counters["goal_x"] = 1;
}
BENCHMARK(BM_SaveBesideSqliteWal10k)
    ->ArgName("load")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// SQLite alone, argument "wal": 0 rollback journal, 1 write-ahead log.
void BM_SqliteReplaceAll10k(benchmark::State& state) {
  SqliteStore sqlite(state.range(0) == 1);
  TempFolder scratch("load");
  DiskLoad load(scratch.path(), state.range(1) == 1);
  for (auto _ : state)
    if (!sqlite.ReplaceAll()) state.SkipWithError("insert failed");
  CountEntries(state, sqlite.bytes());
}
BENCHMARK(BM_SqliteReplaceAll10k)
    ->ArgNames({"wal", "load"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One typed read of a present key in a full store.
void BM_GetIntPresent(benchmark::State& state) {
  FillStore();
  const std::string name = EntryName(kEntries / 2);
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::GetInt(name));
  if (SecurePrefs::GetInt(name) != EntryValue(kEntries / 2)) state.SkipWithError("wrong value read");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntPresent)->Unit(benchmark::kNanosecond);

}  // namespace
