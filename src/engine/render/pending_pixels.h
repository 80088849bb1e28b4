#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// A texture's pixels before they are decoded: the decoding runs once, on whichever thread
// asks first, and a thread asking while it runs waits for the whole picture, never part of it.
class PendingPixels {
 public:
  // Fills the pixels; false, with the reason, when the picture cannot be decoded.
  using Decoder = std::function<bool(std::vector<uint32_t>& pixels, std::string* error)>;

  // `count` pixels, all clear should the decoding fail.
  PendingPixels(size_t count, Decoder decoder);

  // Decodes unless that has been done.
  void Run();
  // The decoded pixels, decoding them first if no thread has; the reason it failed, if it did.
  std::vector<uint32_t> Take(std::string* error);
  // True once a thread has decoded them.
  bool decoded();

 private:
  std::mutex mutex_;
  size_t count_;
  Decoder decoder_;  // dropped with what it holds once it has run
  std::vector<uint32_t> pixels_;
  std::string error_;
};

}  // namespace Engine
