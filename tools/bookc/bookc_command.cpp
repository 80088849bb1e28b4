/*
 * Runs the bookc command: it parses the arguments, loads the named and discovered books, compiles
 * them in parallel into one output folder and reports on each. Every book is a BookJob; an error
 * recorded on it before the pool starts keeps it from being compiled but does not stop the others.
 * Workers draw job indexes from one atomic counter and write only to their own job and key slot,
 * so they need no lock. The cache is only read while they run; it is changed after they are joined
 * and saved at the very end, after the file list.
 */
#include "bookc_command.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "board/stage/stage_file.h"
#include "book_compiler.h"
#include "book_error.h"
#include "book_source.h"
#include "build_cache.h"
#include "output_folder.h"

namespace Bookc {
namespace {

constexpr const char* kUsage =
    "usage: bookc --out <content folder> [--books-root <folder>]... [--jobs N] [--prune] [--strict] [--replace]\n"
    "             [--cache <file>] [--fit-notes-root <folder>]... [<book folder>]...\n";
// Caps the automatic thread count only; an explicit --jobs may go above it.
constexpr int kMaxJobs = 8;

// The source is empty only when loading failed, and then errors is not. Code that has skipped
// refused jobs may therefore dereference it without a test.
struct BookJob {
  std::filesystem::path folder;
  std::string name;  // how messages name the book
  std::string cacheName;  // the folder as the cache knows it: absolute
  std::optional<BookSource> source;
  std::vector<std::string> errors;
  std::vector<std::string> warnings, notes;
  std::vector<std::string> written;
  // Stays empty after a cache hit, which tells the report loop to leave the stored entry as it is.
  std::optional<BuildCache::Entry> compiled;  // what to remember of a fresh compile
  bool refused() const { return !errors.empty(); }
};

// Directory iteration has no fixed order, so the result is sorted to keep job order and messages
// the same from run to run.
std::vector<std::filesystem::path> FindBooks(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().filename() == "book.json") found.push_back(entry.path().parent_path());
  std::sort(found.begin(), found.end());
  return found;
}

// Two books must not claim the same template or the same level of a mode.
void RefuseClashes(std::vector<BookJob>& jobs) {
  // One map holds both kinds of claim, told apart by their wording. If books 0 and 3 are both
  // level 12 of main, "main level 12" maps to {0, 3} and each is refused naming the other.
  std::map<std::string, std::vector<size_t>> claims;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!jobs[i].source) continue;
    const BookSource& s = *jobs[i].source;
    claims["template " + s.templateName()].push_back(i);
    claims[std::string(s.mode.id) + " level " + std::to_string(s.level)].push_back(i);
  }
  for (const auto& [what, owners] : claims) {
    if (owners.size() < 2) continue;
    for (size_t i : owners) {
      std::string others;
      for (size_t j : owners)
        if (j != i) others += (others.empty() ? "" : ", ") + jobs[j].name;
      // A job with a source has no load error, so refused() here means an earlier claim already
      // reported it. It still counts as an owner, so the other claimants are refused as well.
      if (!jobs[i].refused()) jobs[i].errors.push_back(what + " is also claimed by " + others);
    }
  }
}

// The template whose stage file holds the level in the content folder: nullopt when the level
// is free, "" when its files are there but tell no template.
std::optional<std::string> LevelHolder(const std::filesystem::path& out, const BookSource& source) {
  std::error_code ec;
  const std::filesystem::path stage = out / StagePath(source);
  // Either file alone makes the level taken, so a descriptor left without its stage file still
  // counts as held.
  if (!std::filesystem::exists(stage, ec) && !std::filesystem::exists(out / DescriptorPath(source), ec))
    return std::nullopt;
  std::ifstream in(stage, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  Larrow::StageReader reader(data);
  const auto first = reader.Next();
  // The template of the first record speaks for the whole stage file.
  return first ? first->templateName : "";
}

// A level another book holds in the folder is only taken when asked to: compiling one new
// book into a full content folder must not silently drop a level of it.
void RefuseTakenLevels(std::vector<BookJob>& jobs, const std::filesystem::path& out) {
  for (BookJob& job : jobs) {
    if (job.refused()) continue;
    const BookSource& s = *job.source;
    const auto holder = LevelHolder(out, s);
    // A book may overwrite its own earlier output: the level counts as taken only when the
    // template name differs.
    if (!holder || *holder == s.templateName()) continue;
    job.errors.push_back(std::string(s.mode.id) + " level " + std::to_string(s.level) + " is already in " +
                         out.generic_string() + ", held by " +
                         (holder->empty() ? std::string("a book whose stage file cannot be read") : "'" + *holder + "'") +
                         "; --replace compiles this book over it");
  }
}

// Runs on worker threads, where an escaping exception would end the whole process, so failures
// become errors on the job and the other books go on.
void Compile(BookJob& job, const OutputFolder& folder, bool strict) {
  try {
    CompiledBook book = CompileBook(*job.source);
    job.warnings = std::move(book.warnings);
    job.notes = std::move(book.notes);
    // Under --strict a book with warnings is dropped before anything is written; the worker then
    // turns the warnings into errors.
    if (strict && !job.warnings.empty()) return;
    BuildCache::Entry entry;
    for (const auto& [path, bytes] : book.files) {
      folder.Write(path, bytes);
      job.written.push_back(path);
      entry.files[path] = {bytes.size(), BuildCache::Hash(bytes)};
    }
    entry.warnings = job.warnings;
    entry.notes = job.notes;
    // Set only after every file was written, so a compile that fails halfway is never remembered
    // as complete.
    job.compiled = std::move(entry);
  } catch (const BookError& e) {
    job.errors.push_back(e.what());
  } catch (const std::exception& e) {
    job.errors.push_back(std::string("cannot write the output: ") + e.what());
  }
}

// Whether `folder` lies below `root` (or is it), both as the file system resolves them.
bool IsBelow(const std::filesystem::path& folder, const std::filesystem::path& root) {
  std::error_code ec;
  const std::filesystem::path f = std::filesystem::weakly_canonical(folder, ec);
  const std::filesystem::path r = std::filesystem::weakly_canonical(root, ec);
  // Compares whole path components, so "books/main2" is not below "books/main". The root matches
  // when all its components are used up, which also holds when both are the same folder.
  return std::mismatch(r.begin(), r.end(), f.begin(), f.end()).first == r.end();
}

// Takes the book from the cache when nothing it was compiled from has changed.
bool TakeFromCache(BookJob& job, const BuildCache& cache, const std::string& key) {
  // Fresh tests the output files as well as the key, so a hit means there is nothing to write. The
  // paths are still listed as written, because the file list is updated from them.
  const BuildCache::Entry* entry = cache.Fresh(job.cacheName, key);
  if (!entry) return false;
  for (const auto& [path, written] : entry->files) job.written.push_back(path);
  job.warnings = entry->warnings;
  job.notes = entry->notes;
  return true;
}

}  // namespace

std::optional<BookcOptions> BookcOptions::Parse(const std::vector<std::string>& args, std::ostream& err) {
  BookcOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i past the value, so the loop does not read it again as an option or a book. When none
    // is left it has already printed the message, and callers just return.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        err << "bookc: " << arg << " needs a value\n" << kUsage;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--out") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.out = *v;
    } else if (arg == "--cache") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.cache = *v;
    } else if (arg == "--books-root") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.roots.emplace_back(*v);
    } else if (arg == "--fit-notes-root") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.fitNoteRoots.emplace_back(*v);
    } else if (arg == "--jobs") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), options.jobs);
      // The whole value must be a number: "4x" and "0" are both refused. There is no upper limit
      // here, as RunBookc never starts more threads than there are books.
      if (ec != std::errc() || ptr != v->data() + v->size() || options.jobs < 1) {
        err << "bookc: --jobs needs a number from 1\n";
        return std::nullopt;
      }
    } else if (arg == "--prune") {
      options.prune = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--replace") {
      options.replace = true;
    } else if (arg == "--help" || arg == "-h") {
      err << kUsage;
      return std::nullopt;
    } else if (arg.starts_with("--")) {
      err << "bookc: unknown option " << arg << "\n" << kUsage;
      return std::nullopt;
    } else {
      options.books.emplace_back(arg);
    }
  }
  if (options.out.empty()) {
    err << "bookc: --out is required\n" << kUsage;
    return std::nullopt;
  }
  return options;
}

int RunBookc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto options = BookcOptions::Parse(args, err);
  if (!options) return 2;

  std::vector<std::filesystem::path> folders = options->books;
  for (const std::filesystem::path& root : options->roots) {
    std::error_code ec;
    // A bad root ends the run before any book is loaded, unlike a bad book, which is refused on
    // its own.
    if (!std::filesystem::is_directory(root, ec)) {
      err << "bookc: books root " << root.generic_string() << " is not a folder\n";
      return 2;
    }
    const auto found = FindBooks(root);
    folders.insert(folders.end(), found.begin(), found.end());
  }

  std::vector<BookJob> jobs;
  std::set<std::filesystem::path> seen;
  for (const std::filesystem::path& folder : folders) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    // A folder both named and found below a root must become one job, or RefuseClashes would see
    // it claim its own template twice. Comparing resolved paths catches different spellings; the
    // first one is used in messages.
    if (!seen.insert(ec ? folder : canonical).second) continue;
    BookJob job;
    job.folder = folder;
    job.name = folder.generic_string();
    job.cacheName = (ec ? std::filesystem::absolute(folder) : canonical).generic_string();
    try {
      job.source = BookSource::Load(folder);
      // Has to be settled before the workers start, because the cache key depends on it.
      for (const std::filesystem::path& root : options->fitNoteRoots)
        job.source->fitAsNote = job.source->fitAsNote || IsBelow(folder, root);
    } catch (const BookError& e) {
      // The failed job stays in the list so that it is reported and counted as refused.
      job.errors.push_back(e.what());
    }
    jobs.push_back(std::move(job));
  }
  // Both checks come before the pool: once workers write, clashing books would already have
  // overwritten each other's files or those of the level's holder.
  RefuseClashes(jobs);
  if (!options->replace) RefuseTakenLevels(jobs, options->out);

  const OutputFolder folder(options->out);
  std::optional<BuildCache> cache;
  if (!options->cache.empty()) cache.emplace(options->out, options->cache);
  const std::string compiler = cache ? BuildCache::CompilerIdentity() : "";
  // Sized up front so each worker can fill its own slot without the vector moving.
  std::vector<std::string> keys(jobs.size());
  std::atomic<size_t> next{0};
  auto worker = [&]() {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      BookJob& job = jobs[i];
      if (job.refused()) continue;
      if (cache) keys[i] = BuildCache::Key(compiler, *job.source);
      if (!cache || !TakeFromCache(job, *cache, keys[i])) Compile(job, folder, options->strict);
      // Applies to cached books too. Strictness is not part of the key, so a book stored with
      // warnings by a lenient run is still refused here.
      if (options->strict)
        for (const std::string& warning : job.warnings) job.errors.push_back(warning + " (refused under --strict)");
    }
  };
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With 16 cores, no --jobs and 3 books this is min(min(16, 8), 3) = 3. hardware_concurrency()
  // may return 0, hence the floor of 1 above.
  const int threads = std::min<int>(options->jobs > 0 ? options->jobs : std::min(hardware, kMaxJobs),
                                    static_cast<int>(std::max<size_t>(1, jobs.size())));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 3 threads are 2 from the pool and this one.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  std::set<std::string> written;
  int refused = 0;
  // Reporting after the join, in job order, keeps the output independent of thread timing.
  for (size_t i = 0; i < jobs.size(); ++i) {
    BookJob& job = jobs[i];
    for (const std::string& note : job.notes) err << "bookc: " << job.name << ": note: " << note << "\n";
    if (!options->strict)
      for (const std::string& warning : job.warnings) err << "bookc: " << job.name << ": warning: " << warning << "\n";
    for (const std::string& error : job.errors) err << "bookc: " << job.name << ": " << error << "\n";
    if (job.refused()) {
      ++refused;
      if (cache) cache->Forget(job.cacheName);
    } else if (job.compiled && cache) {
      // Compile does not know the key, so it is added here before the entry is stored.
      job.compiled->key = keys[i];
      cache->Store(job.cacheName, std::move(*job.compiled));
    }
    written.insert(job.written.begin(), job.written.end());
  }
  // A refused book's outputs may be missing from the written set, and pruning would take them for
  // those of a book that is gone. One refusal therefore turns pruning off for the whole run.
  const bool prune = options->prune && refused == 0;
  if (prune && cache) {
    std::set<std::string> books;
    for (const BookJob& job : jobs) books.insert(job.cacheName);
    cache->KeepOnly(books);
  }
  try {
    // The list goes first: if updating it throws, the cache file on disk stays as it was.
    folder.UpdateList(written, prune);
    if (cache) cache->Save();
  } catch (const std::exception& e) {
    err << "bookc: cannot update the file list or the cache: " << e.what() << "\n";
    return 1;
  }
  out << "bookc: " << jobs.size() - refused << " of " << jobs.size() << " books compiled\n";
  return refused == 0 ? 0 : 1;
}

}  // namespace Bookc
