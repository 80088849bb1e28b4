#include "engine/core/background_queue.h"

#include <utility>

namespace Engine {

BackgroundQueue& BackgroundQueue::Shared() {
  static BackgroundQueue queue;
  return queue;
}

BackgroundQueue::~BackgroundQueue() { Stop(); }

void BackgroundQueue::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (running_) return;
  // A thread that found no job has cleared the flag and only has to return.
  if (thread_.joinable()) thread_.join();
  running_ = true;
  thread_ = std::thread([this] { Run(); });
}

void BackgroundQueue::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !running_; });
}

void BackgroundQueue::Cancel() {
  std::lock_guard lock(mutex_);
  jobs_.clear();
}

void BackgroundQueue::Stop() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void BackgroundQueue::Run() {
  std::unique_lock lock(mutex_);
  while (!jobs_.empty()) {
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes on this thread, before the main one is told
    lock.lock();
  }
  running_ = false;
  idle_.notify_all();
}

}  // namespace Engine
