/*
 * Passes jobs through a single slot, guarded by mutex_ together with the two flags: Submit fills
 * it, Run empties it and works unlocked, and Wait sleeps until slot and worker are both idle.
 */
#include "platform/writer_thread.h"

#include <utility>

namespace Platform {

WriterThread::~WriterThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void WriterThread::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void WriterThread::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !running_ && !waiting_; });
}

void WriterThread::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || waiting_; });
    if (!waiting_) break;  // stopping, with nothing left to write
    // The exchange leaves the slot null for certain; a moved-from std::function need not be empty.
    std::function<void()> job = std::exchange(waiting_, nullptr);
    running_ = true;
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace Platform
