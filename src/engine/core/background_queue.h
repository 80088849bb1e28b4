#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// One thread that runs jobs in the order they were handed over: work the main thread would
// otherwise do when it first needs the result, such as decoding pictures before their first
// draw. A job never touches the world; it fills an object the main thread waits on when it
// gets there first. The thread starts with the first job and ends once none waits; Stop()
// drops the waiting jobs and joins it (a scene unloading, the process ending).
class BackgroundQueue {
 public:
  // The one the engine's loaders share; stopped when a scene unloads and at exit.
  static BackgroundQueue& Shared();

  BackgroundQueue() = default;
  ~BackgroundQueue();
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  // Runs `job` on the thread after every job handed over before it.
  void Post(std::function<void()> job);
  // Returns once every job handed over has run.
  void Wait();
  // Drops the jobs still waiting; the running one goes on.
  void Cancel();
  // Cancels and returns once the running job has finished and the thread has been joined.
  void Stop();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;  // the thread is taking jobs; set and cleared under the mutex
  std::thread thread_;    // only the posting thread starts and joins it
};

}  // namespace Engine
