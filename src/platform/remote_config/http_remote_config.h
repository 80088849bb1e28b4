#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/remote_config/remote_config.h"
#include "platform/remote_config/remote_config_settings.h"

namespace Platform {

class Clock;
class Http;

// Remote configuration from one JSON document at a URL: an object of names and their
// values as texts (whole numbers are taken as their digits). The last good document is
// kept in the data folder with its fetch time, and a fetch within the cache expiry reuses
// it without asking the server. A document that is not such an object, or is over the size
// cap, fails the fetch and is logged; the set in force stays as it was.
class HttpRemoteConfig final : public RemoteConfig {
 public:
  static constexpr size_t kMaxBytes = 256 * 1024;
  static constexpr const char* kCacheFile = "remote_config.json";

  // Without a URL or an Http the service reports itself unavailable.
  HttpRemoteConfig(RemoteConfigSettings settings, Http* http, const Clock* clock, std::filesystem::path dataFolder);
  ~HttpRemoteConfig() override;

  void CheckDependencies(std::function<void(bool available)> done) override;
  void Fetch(double cacheExpirySeconds, std::function<void(bool ok)> done) override;
  void Activate(std::function<void()> done) override;
  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  std::vector<std::string> Keys() const override;

  using Values = std::map<std::string, std::string, std::less<>>;
  // The values of a document, or nothing with the reason.
  static std::optional<Values> ParseDocument(std::string_view text, std::string* why);

 private:
  std::optional<Values> ReadCache(double cacheExpirySeconds) const;
  void WriteCache(const Values& values) const;

  RemoteConfigSettings settings_;
  Http* http_;
  const Clock* clock_;
  std::filesystem::path dataFolder_;
  std::optional<Values> fetched_;
  Values activated_;
  uint64_t request_ = 0;
};

}  // namespace Platform
