#pragma once
#include "platform/social_network.h"

namespace Platform {

// Stands in for the social network's SDK: it counts its starts.
class RecordingSocialNetwork final : public SocialNetwork {
 public:
  void Start() override { ++startCount_; }
  bool IsStarted() const override { return startCount_ > 0; }
  int startCount() const { return startCount_; }

 private:
  int startCount_ = 0;
};

}  // namespace Platform
