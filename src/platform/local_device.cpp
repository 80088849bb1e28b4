/*
 * Looks for the id in memory, then in the preferences, and draws a new one only when neither gives
 * it.
 */
#include "platform/local_device.h"

#include <cstdio>

#include "platform/preferences.h"

namespace Platform {

std::string LocalDevice::UniqueIdentifier() {
  if (!id_.empty()) return id_;
  if (preferences_) id_ = preferences_->GetString(kPreferenceKey, "");
  // A stored text of any other length is dropped and replaced below.
  if (id_.size() == 32) return id_;
  // Two draws of 16 digits each, plus the closing null.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random_.NextUInt64()),
                static_cast<unsigned long long>(random_.NextUInt64()));
  id_ = text;
  if (preferences_) preferences_->SetString(kPreferenceKey, id_);
  return id_;
}

}  // namespace Platform
