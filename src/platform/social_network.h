#pragma once

namespace Platform {

// The social network's SDK, which the game only starts (it reports installs on its own).
class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  virtual void Start() = 0;
  virtual bool IsStarted() const = 0;
};

}  // namespace Platform
