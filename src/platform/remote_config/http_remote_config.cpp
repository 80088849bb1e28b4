/*
 * Gets a set of names and values from the kept file when it is fresh enough, otherwise over HTTP,
 * and answers lookups from memory. A fetch fills fetched_ while lookups read activated_, so new
 * values show only once Activate has copied them across. Fetch reports inside the call when the
 * service is unavailable or the kept file serves, and otherwise from the Http callback. request_
 * holds the id of the request in flight, 0 for none, so that a newer fetch or the destructor can
 * cancel it.
 */
#include "platform/remote_config/http_remote_config.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/http/http.h"

namespace Platform {

namespace {

void Warn(const std::string& text) { Engine::Log::Warning("Remote config: " + text); }

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(RemoteConfigSettings settings, Http* http, const Clock* clock,
                                   std::filesystem::path dataFolder)
    : settings_(std::move(settings)), http_(http), clock_(clock), dataFolder_(std::move(dataFolder)) {}

// The completion callback holds `this`, so a request still in flight must be cancelled here. The
// Http therefore has to outlive this object.
HttpRemoteConfig::~HttpRemoteConfig() {
  if (request_ && http_) http_->Cancel(request_);
}

void HttpRemoteConfig::CheckDependencies(std::function<void(bool available)> done) {
  done(!settings_.url.empty() && http_ != nullptr);
}

// All or nothing: one unsuitable value refuses the whole document. {"a": 5, "b": "x"} gives "5"
// and "x", while adding "c": true gives no values at all. `why` is written only on refusal and
// must not be null.
std::optional<HttpRemoteConfig::Values> HttpRemoteConfig::ParseDocument(std::string_view text, std::string* why) {
  std::string error;
  auto json = Engine::Json::Parse(text, &error);
  if (!json) {
    *why = "not valid JSON: " + error;
    return std::nullopt;
  }
  if (!json->IsObject()) {
    *why = "not a JSON object of names and values";
    return std::nullopt;
  }
  Values values;
  for (const auto& [name, value] : json->Items()) {
    if (value.IsString())
      values[name] = value.AsString();
    else if (value.IsInt())
      values[name] = value.Dump();
    else {
      *why = "the value of \"" + name + "\" is not a text, got " + value.Dump();
      return std::nullopt;
    }
  }
  return values;
}

std::optional<HttpRemoteConfig::Values> HttpRemoteConfig::ReadCache(double cacheExpirySeconds) const {
  if (dataFolder_.empty() || !clock_) return std::nullopt;
  const std::filesystem::path file = dataFolder_ / kCacheFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto text = ReadFile(file);
  auto json = text ? Engine::Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsObject() || !json->Get("fetched_utc_ticks").IsInt() || !json->Get("values").IsObject()) {
    Warn(std::string("the kept document ") + kCacheFile + " is damaged; asking the server");
    return std::nullopt;
  }
  // A document kept from another URL counts as missing, so a changed setting takes effect at the
  // next fetch.
  if (json->GetString("url") != settings_.url) return std::nullopt;
  // A fetch time in the future (the clock was set back) is as old as can be.
  const int64_t age = clock_->UtcNow().UtcTicks() - json->Get("fetched_utc_ticks").AsInt64();
  // Compared in ticks, with the limit itself already too old: at an expiry of 60, a document 59
  // seconds old is reused and one of 60 seconds is not. An expiry of 0 always goes to the server.
  if (age < 0 || static_cast<double>(age) >= cacheExpirySeconds * DateTime::kTicksPerSecond) return std::nullopt;
  std::string why;
  // The kept values go through the same check as a served document, which takes text, hence the
  // Dump.
  auto values = ParseDocument(json->Get("values").Dump(), &why);
  if (!values) Warn(std::string("the kept document ") + kCacheFile + " is refused: " + why);
  return values;
}

// A failed write is only logged: the fetch that brought the values still succeeds, and the next
// one finds no newer copy to reuse.
void HttpRemoteConfig::WriteCache(const Values& values) const {
  if (dataFolder_.empty() || !clock_) return;
  Engine::Json doc = Engine::Json::Object();
  Engine::Json members = Engine::Json::Object();
  for (const auto& [name, value] : values) members.Set(name, value);
  doc.Set("url", settings_.url);
  doc.Set("fetched_utc_ticks", clock_->UtcNow().UtcTicks());
  doc.Set("values", std::move(members));
  std::string why;
  if (!WriteFileAtomic(dataFolder_ / kCacheFile, doc.Dump(), &why)) Warn("cannot keep the document: " + why);
}

void HttpRemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(bool ok)> done) {
  if (settings_.url.empty() || !http_) return done(false);
  if (auto cached = ReadCache(cacheExpirySeconds)) {
    fetched_ = std::move(*cached);
    return done(true);
  }
  // One request at a time: the earlier one is dropped, and its `done` is never called.
  if (request_) http_->Cancel(request_);
  HttpRequest request;
  request.url = settings_.url;
  request.timeoutSeconds = settings_.timeoutSeconds;
  request.maxBytes = kMaxBytes;
  request.onComplete = [this, done = std::move(done)](const HttpResult& result) {
    // Cleared before `done` runs, because `done` may start another fetch, whose id a later reset
    // would wipe out.
    request_ = 0;
    if (!result.ok()) {
      Warn("fetching " + settings_.url + " failed: " + result.error);
      return done(false);
    }
    std::string why;
    auto values = ParseDocument(result.body, &why);
    if (!values) {
      Warn("the document from " + settings_.url + " is refused: " + why);
      return done(false);
    }
    // Must come before the move below, which takes the values away.
    WriteCache(*values);
    fetched_ = std::move(*values);
    done(true);
  };
  // Get never completes from inside itself, so this id cannot overwrite the callback's reset to 0.
  request_ = http_->Get(std::move(request));
}

void HttpRemoteConfig::Activate(std::function<void()> done) {
  // Copied rather than moved, so activating twice gives the same set. With nothing fetched yet,
  // the set in force stays and `done` still runs.
  if (fetched_) activated_ = *fetched_;
  done();
}

bool HttpRemoteConfig::HasKey(std::string_view key) const { return activated_.find(key) != activated_.end(); }

std::string HttpRemoteConfig::GetString(std::string_view key) const {
  auto it = activated_.find(key);
  return it == activated_.end() ? std::string() : it->second;
}

std::vector<std::string> HttpRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(activated_.size());
  for (const auto& [name, value] : activated_) keys.push_back(name);
  return keys;
}

}  // namespace Platform
