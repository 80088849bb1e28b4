#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform {

// One thread that runs writes in the order they were handed over, so slow disks never hold
// up the caller. Only the newest waiting job matters: a job handed over while another still
// waits replaces it (the one already running finishes first). The thread starts with the
// first job and is joined, after the last job has run, when the object goes.
class WriterThread {
 public:
  WriterThread() = default;
  ~WriterThread();
  WriterThread(const WriterThread&) = delete;
  WriterThread& operator=(const WriterThread&) = delete;

  // Runs `job` on the thread after the running one, in place of any job still waiting.
  void Submit(std::function<void()> job);
  // Returns once every job handed over has run or been replaced.
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::function<void()> waiting_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace Platform
