#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The remote-configuration service as the game uses it: a dependency check, a fetch that
// reuses a fetched set younger than the cache expiry, an activation that puts the fetched
// set in force, and reads of the activated set. Callbacks run on the main thread, either
// from inside the call or from the frame loop.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
  virtual void Fetch(double cacheExpirySeconds, std::function<void(bool ok)> done) = 0;
  virtual void Activate(std::function<void()> done) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // The activated value as text; empty when the key is not in the activated set.
  virtual std::string GetString(std::string_view key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace Platform
