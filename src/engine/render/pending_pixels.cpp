/*
 * Runs a decoder at most once under a mutex; a non-null decoder_ means the work is still to do.
 */
#include "engine/render/pending_pixels.h"

#include <utility>

namespace Engine {

PendingPixels::PendingPixels(size_t count, Decoder decoder) : count_(count), decoder_(std::move(decoder)) {}

void PendingPixels::Run() {
  std::lock_guard lock(mutex_);
  if (!decoder_) return;
  if (!decoder_(pixels_, &error_) || pixels_.size() != count_) {
    if (error_.empty()) error_ = "the picture decodes to another size";
    pixels_.assign(count_, 0);
  }
  decoder_ = nullptr;
}

std::vector<uint32_t> PendingPixels::Take(std::string* error) {
  // Run locks the same non-recursive mutex, so it must return before the lock below.
  Run();
  std::lock_guard lock(mutex_);
  if (error) *error = error_;
  // Moves the pixels out, so a second Take returns an empty vector.
  return std::move(pixels_);
}

bool PendingPixels::decoded() {
  std::lock_guard lock(mutex_);
  return !decoder_;
}

}  // namespace Engine
