// A remote document of 1,000 variables: parsed as the service receives it, then applied to
// the table and written to the store, as the remote-configuration cycle does.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/remote_config/http_remote_config.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"

namespace {

constexpr int kVariables = 1000;

// Builds one flat JSON object whose numbers are written as strings, each the index times 7: it
// starts {"tuning0":"0","tuning1":"7","tuning2":"14".
std::string Document() {
  std::string doc = "{";
  for (int i = 0; i < kVariables; ++i) {
    // The comma goes before each entry but the first, since JSON allows none after the last.
    if (i) doc += ",";
    doc += "\"tuning" + std::to_string(i) + "\":\"" + std::to_string(i * 7) + "\"";
  }
  return doc + "}";
}

void BM_RemoteDocumentParsedAndLoaded(benchmark::State& state) {
  Tamber::SecurePrefs::Reset();
  Tamber::SecurePrefs::Init("0123456789abcdef", "fedcba9876543210fedcba9876543210");
  Tamber::RemoteVars::Reset();
  // These names must match the ones Document() writes, or the lookups below would miss.
  for (int i = 0; i < kVariables; ++i) Tamber::RemoteVars::Add("tuning" + std::to_string(i), 0);
  // Built once ahead of the loop, so the timing leaves out the string building.
  const std::string doc = Document();
  for (auto _ : state) {
    std::string why;
    auto values = Platform::HttpRemoteConfig::ParseDocument(doc, &why);
    // `at` throws on an absent name, so the second callback relies on the first having said yes.
    Tamber::RemoteVars::Load([&values](const std::string& name) { return values->count(name) > 0; },
                             [&values](const std::string& name, const std::string&) { return values->at(name); });
    benchmark::DoNotOptimize(values);
  }
  state.SetItemsProcessed(state.iterations() * kVariables);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc.size()));
  Tamber::RemoteVars::Reset();
  Tamber::SecurePrefs::Reset();
}
BENCHMARK(BM_RemoteDocumentParsedAndLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
