#pragma once
#include <string>

namespace Larrow {

class Stage;

// A component whose state a stage file carries as one text entry under its full type name.
class ISerializableItem {
 public:
  virtual ~ISerializableItem() = default;
  Stage* GetStage() const { return stage_; }
  void SetStage(Stage* stage) { stage_ = stage; }
  // False (with the reason) when the text cannot be read: the stage load fails.
  virtual bool Deserialize(const std::string& data, std::string* error) = 0;
  // An empty text means "nothing to store": the entry is left out of the file.
  virtual std::string Serialize() const = 0;
  virtual void OnStageReady() {}
  virtual void OnValidate() {}

 private:
  Stage* stage_ = nullptr;
};

}  // namespace Larrow
