#pragma once
#include <string>
#include <utility>

namespace Engine {

// A text file from the content folder (level data, metadata, localisation).
class TextAsset {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  // The content path it was loaded by, without extension.
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }

 private:
  std::string name_;
  std::string text_;
};

}  // namespace Engine
