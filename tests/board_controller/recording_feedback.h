/*
 * Stands in for the board's feedback and notes each request by name, so tests can count sounds and
 * buzzes without listening to a device.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "board/ports/board_feedback.h"

namespace BoardControllerTest {

// The board's sounds and buzzes as the level asked for them, in order; each is also passed
// on to `next` (the device's haptics stay observable).
class RecordingFeedback final : public Sticker::BoardFeedback {
 public:
  // Not owned. May be null, and then calls are only recorded; a test clears it when the target is
  // about to go away.
  Sticker::BoardFeedback* next = nullptr;
  std::vector<std::string> calls;

  // Matches whole names, so "complete 2x" is not counted as "level complete".
  size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

  void PlayPickupSFX() override { Record("pickup", &BoardFeedback::PlayPickupSFX); }
  void PlayCorrectSFX() override { Record("correct", &BoardFeedback::PlayCorrectSFX); }
  void PlayWrongSFX() override { Record("wrong", &BoardFeedback::PlayWrongSFX); }
  void PlayClickSFX() override { Record("click", &BoardFeedback::PlayClickSFX); }
  void PlayLevelCompleteSFX() override { Record("level complete", &BoardFeedback::PlayLevelCompleteSFX); }
  void PlayNestedBookCompleteSFX() override {
    Record("nested book complete", &BoardFeedback::PlayNestedBookCompleteSFX);
  }
  void PlayComplete2xSFX() override { Record("complete 2x", &BoardFeedback::PlayComplete2xSFX); }
  void Haptic() override { Record("haptic", &BoardFeedback::Haptic); }
  void Vibrate() override { Record("vibrate", &BoardFeedback::Vibrate); }

 private:
  // The name is stored before forwarding. The member pointer still calls the override of next,
  // because these methods are virtual.
  void Record(const char* call, void (BoardFeedback::*forward)()) {
    calls.emplace_back(call);
    if (next) (next->*forward)();
  }
};

}  // namespace BoardControllerTest
