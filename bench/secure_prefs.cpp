#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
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
constexpr const char* kKey = "bench-entry-key!";
constexpr const char* kFileKey = "bench-file-key!!";

std::string EntryName(int i) { return "level_main_" + std::to_string(i); }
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
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

Tamber::ServicesSettings BenchSettings() {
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

void BM_RawAesDecrypt10k(benchmark::State& state) {
  FillStore();
  const std::string bytes = SecurePrefs::Serialize().value();
  const Platform::Aes aes = FileCipher();
  for (auto _ : state) benchmark::DoNotOptimize(aes.Decrypt(bytes));
  CountEntries(state, bytes.size());
}
BENCHMARK(BM_RawAesDecrypt10k)->Unit(benchmark::kMicrosecond);

// The whole durable save: serialize, then save.dat and backup.dat each written, flushed and
// renamed into place.
void BM_SaveProgress10k(benchmark::State& state) {
  TempFolder folder("save");
  Platform::ServicesScope scope(ServicesIn(folder.path()));
  Orvo::OrvoSave save(BenchSettings());
  save.InitializeSecurePrefsInternal();
  for (int i = 0; i < kEntries; ++i) SecurePrefs::SetInt(EntryName(i), EntryValue(i));
  const size_t bytes = SecurePrefs::Serialize().value().size();
  for (auto _ : state)
    if (!save.SaveProgress()) state.SkipWithError("SaveProgress failed");
  CountEntries(state, bytes);
}
BENCHMARK(BM_SaveProgress10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The same 10,000 pairs (plain, not enciphered) replaced in one SQLite transaction with
// synchronous=FULL, so a commit is on disk when it returns. Argument 0 uses the rollback
// journal (journal_mode=DELETE), 1 the write-ahead log (journal_mode=WAL).
void BM_SqliteReplaceAll10k(benchmark::State& state) {
  const bool wal = state.range(0) == 1;
  TempFolder folder(wal ? "sqlite_wal" : "sqlite_delete");
  sqlite3* db = nullptr;
  if (sqlite3_open((folder.path() / "save.db").c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
  Exec(db, "PRAGMA synchronous=FULL");
  Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t bytes = 0;
  for (int i = 0; i < kEntries; ++i) {
    pairs.emplace_back(EntryName(i), std::to_string(EntryValue(i)));
    bytes += pairs.back().first.size() + pairs.back().second.size();
  }
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?, ?)", -1, &insert, nullptr) != SQLITE_OK)
    std::abort();
  for (auto _ : state) {
    Exec(db, "BEGIN");
    Exec(db, "DELETE FROM prefs");
    for (const auto& [key, value] : pairs) {
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
    }
    Exec(db, "COMMIT");
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  CountEntries(state, bytes);
}
BENCHMARK(BM_SqliteReplaceAll10k)
    ->ArgName("wal")
    ->Arg(0)
    ->Arg(1)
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
