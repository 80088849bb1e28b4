/*
 * Exercises the file helpers on a real temporary folder: atomic writes, reads, the writable-folder
 * check and the sweep of abandoned temporary files. The write tests look at the folder listing as
 * well as the content, since a failed or finished write must leave no extra name. The later tests
 * depend on the temporary name format, which is a dot, the file name, ".tmp-", the writer's
 * process id, a dash and a counter. The sweep uses that id to tell an abandoned file from one
 * still being written.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  TempFolder temp;
};

}  // namespace

TEST_F(FilesTest, WritesReplacesAndReadsBackExactBytes) {
  const fs::path file = temp.path() / "save.json";
  std::string error;
  ASSERT_TRUE(Platform::WriteFileAtomic(file, "first", &error)) << error;
  // The length is given because the literal holds a nul: 6 + 1 + 8 + 1 = 16 bytes. Without it the
  // string would end after "second".
  ASSERT_TRUE(Platform::WriteFileAtomic(file, std::string("second\0with nul\n", 16), &error)) << error;
  EXPECT_EQ(Platform::ReadFile(file, &error), std::string("second\0with nul\n", 16));
  EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"save.json"});

  // An empty file must read back as a success with no bytes, distinct from a failed read.
  ASSERT_TRUE(Platform::WriteFileAtomic(file, "", &error)) << error;
  EXPECT_EQ(Platform::ReadFile(file), "");

  const std::string big(300000, 'x');  // more than one read buffer
  ASSERT_TRUE(Platform::WriteFileAtomic(file, big, &error)) << error;
  EXPECT_EQ(Platform::ReadFile(file), big);
  EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, FailedWriteKeepsOldContentAndLeavesNoTempFile) {
  const fs::path locked = temp.path() / "locked";
  fs::create_directory(locked);
  const fs::path file = locked / "prefs.json";
  ASSERT_TRUE(Platform::WriteFileAtomic(file, "old"));
  // Without the write bit, files inside can still be listed and opened, but no entry can be
  // created or renamed there.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  if (Platform::IsWritableDirectory(locked)) {
    // Write access must come back before leaving the test, because TempFolder's destructor
    // restores permissions only on the top folder and could not empty this one.
    fs::permissions(locked, fs::perms::owner_all);
    GTEST_SKIP() << "this process may write anywhere (running as root?)";
  }
  std::string error;
  EXPECT_FALSE(Platform::WriteFileAtomic(file, "new", &error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(Platform::ReadFile(file), "old");
  EXPECT_EQ(Names(locked), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilesTest, CannotReplaceAFolderOrWriteIntoAMissingOne) {
  const fs::path folder = temp.path() / "target";
  fs::create_directory(folder);
  // The file inside shows that the refused write neither emptied nor removed the folder.
  ASSERT_TRUE(Platform::WriteFileAtomic(folder / "inside", "kept"));
  std::string error;
  EXPECT_FALSE(Platform::WriteFileAtomic(folder, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Platform::ReadFile(folder / "inside"), "kept");
  EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"target"});

  error.clear();
  EXPECT_FALSE(Platform::WriteFileAtomic(temp.path() / "missing" / "file", "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(temp.path() / "missing"));
}

TEST_F(FilesTest, ReadFailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(Platform::ReadFile(temp.path() / "nope.json", &error));
  EXPECT_NE(error.find("nope.json"), std::string::npos) << error;
  error.clear();
  // On Linux a folder can be opened for reading and fails only at the read itself, so this covers
  // a later failure than the missing file above.
  EXPECT_FALSE(Platform::ReadFile(temp.path(), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, WritableDirectoryCheck) {
  EXPECT_TRUE(Platform::IsWritableDirectory(temp.path()));
  EXPECT_TRUE(Names(temp.path()).empty());  // the probe is cleaned up
  EXPECT_FALSE(Platform::IsWritableDirectory(temp.path() / "missing"));
  ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / "file", "x"));
  // The path exists and can be written, but it is not a folder.
  EXPECT_FALSE(Platform::IsWritableDirectory(temp.path() / "file"));
}

namespace {

// The id of a process that has ended, as a killed writer's would be.
int EndedProcessId() {
  const pid_t child = ::fork();
  // _Exit skips atexit handlers and static destructors, so the child does not run the test
  // program's cleanup a second time. The waitpid that follows reaps the child; until then its id
  // would still belong to a zombie process.
  if (child == 0) std::_Exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// For example, "save.dat" with process 12 and counter 0 gives ".save.dat.tmp-12-0".
std::string TempName(const std::string& file, int pid, int counter) {
  return "." + file + ".tmp-" + std::to_string(pid) + "-" + std::to_string(counter);
}

}  // namespace

TEST_F(FilesTest, TempNamesLeftByAKilledWriterWithOurIdDoNotBlockTheWrite) {
  // Writers killed mid-write that had this process id left temporary names, from the first
  // on (this process has written fewer files than that so far).
  for (int counter = 0; counter < 500; ++counter) std::ofstream(temp.path() / TempName("save.dat", ::getpid(), counter));
  std::string error;
  ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / "save.dat", "new", &error)) << error;
  EXPECT_EQ(Platform::ReadFile(temp.path() / "save.dat"), "new");
}

TEST_F(FilesTest, SweepRemovesOnlyTempFilesOfEndedWriters) {
  const int ended = EndedProcessId();
  // The parent process stands for another writer that is still running.
  const int live = static_cast<int>(::getppid());
  // A name carrying our own id counts as stale too, although this process is alive.
  const std::vector<std::string> stale = {TempName("save.dat", ended, 0), TempName("backup.dat", ended, 7),
                                          TempName("prefs.json", ::getpid(), 3)};
  // In order: a live writer's file, an ordinary file, a process id with a letter in it, a missing
  // process id, a missing counter, and a name without the leading dot.
  const std::vector<std::string> kept = {TempName("save.dat", live, 1), "save.dat", ".save.dat.tmp-12x-1",
                                         ".save.dat.tmp--1", ".save.dat.tmp-5-", "save.dat.tmp-5-1"};
  for (const auto& name : stale) ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / name, "x"));
  for (const auto& name : kept) ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / name, "x"));
  // A folder with a stale-looking name must survive and is not counted, so the sweep reports 3 and
  // not 4.
  fs::create_directory(temp.path() / TempName("folder", ended, 0));
  EXPECT_EQ(Platform::SweepStaleTempFiles(temp.path()), 3);
  std::vector<std::string> expected = kept;
  expected.push_back(TempName("folder", ended, 0));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(temp.path()), expected);
  // A missing folder counts as nothing to sweep.
  EXPECT_EQ(Platform::SweepStaleTempFiles(temp.path() / "missing"), 0);
}

TEST_F(FilesTest, TempWriterIsReadFromOurNamesOnly) {
  EXPECT_EQ(Platform::TempWriterOf(".save.dat.tmp-123-4"), 123);
  // The file's own name may contain the marker: here it is "a.tmp-b", and the last ".tmp-" is the
  // one that counts.
  EXPECT_EQ(Platform::TempWriterOf(".a.tmp-b.tmp-9-0"), 9);
  // ".tmp-1-2" has no file name before the marker, and 12345678901 is too large for a 32-bit
  // process id.
  for (const char* other : {"save.dat", ".save.dat", ".tmp-1-2", ".x.tmp-1-", ".x.tmp-a-1", ".x.tmp-1-2b",
                            ".x.tmp-12345678901-1"})
    EXPECT_FALSE(Platform::TempWriterOf(other)) << other;
}
