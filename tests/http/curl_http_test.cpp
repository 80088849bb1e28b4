// The game's HTTP client against a real server on 127.0.0.1: what each kind of answer
// becomes, that callbacks come only from Poll, cancellation, progress and file:// URLs.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../local_http_server.h"
#include "../platform/temp_folder.h"
#include "platform/http/curl_http.h"

namespace {

using Platform::HttpResult;
using Outcome = HttpResult::Outcome;

// Each test gets its own server and client. Members are destroyed in reverse order of declaration,
// so the client goes first and its transfers end while the server still exists.
class CurlHttpTest : public ::testing::Test {
 protected:
  // Runs one request to its end the way the headless runner does.
  HttpResult Fetch(const std::string& url, double timeout = 5, size_t maxBytes = 1 << 20) {
    // Stays empty until the completion runs, which tells a callback that never came from a result
    // with default values.
    std::optional<HttpResult> result;
    Platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeout;
    request.maxBytes = maxBytes;
    // Holds a reference to a local, so the completion has to run in the Poll below, before this
    // call returns.
    request.onComplete = [&result](const HttpResult& r) { result = r; };
    http.Get(std::move(request));
    // Waiting only lets the transfer finish; the result is handed over by Poll, so both calls are
    // needed in this order.
    http.WaitForPending();
    http.Poll();
    EXPECT_TRUE(result.has_value());
    // EXPECT_TRUE does not stop the test, so a missing result falls back to an empty one instead
    // of reading an empty optional.
    return result.value_or(HttpResult{});
  }

  LocalHttpServer server;
  Platform::CurlHttp http;
};

TEST_F(CurlHttpTest, EachKindOfAnswerHasItsOutcome) {
  server.Set("/doc", R"({"a":"1"})");
  server.Set("/gone", "missing", 404);
  server.Set("/broken", "oops", 500);
  server.Set("/dropped", std::string(4000, 'x'), 200, LocalHttpServer::Mode::Drop);
  server.Set("/large", std::string(3000, 'x'));
  struct Case {
    const char* path;
    size_t cap;
    Outcome outcome;
    long status;
    std::string body;
  };
  // A 404 or 500 keeps its body, while a dropped or oversized answer keeps the status 200 but
  // gives an empty body, never a partial one. The cap is inclusive: 3000 bytes pass a cap of 3000
  // and are too large for 2999.
  const Case cases[] = {
      {"/doc", 1 << 20, Outcome::Ok, 200, R"({"a":"1"})"},
      {"/gone", 1 << 20, Outcome::HttpStatus, 404, "missing"},
      {"/unknown", 1 << 20, Outcome::HttpStatus, 404, "not here"},
      {"/broken", 1 << 20, Outcome::HttpStatus, 500, "oops"},
      {"/dropped", 1 << 20, Outcome::Failed, 200, ""},
      {"/large", 2999, Outcome::TooLarge, 200, ""},
      {"/large", 3000, Outcome::Ok, 200, std::string(3000, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
    HttpResult r = Fetch(server.Url(c.path), 5, c.cap);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    // The error text is empty exactly when the outcome is Ok.
    EXPECT_EQ(r.error.empty(), c.outcome == Outcome::Ok) << r.error;
  }
}

TEST_F(CurlHttpTest, AServerThatStallsPastTheTimeOutTimesOut) {
  server.Set("/stall", "", 200, LocalHttpServer::Mode::Stall);
  HttpResult r = Fetch(server.Url("/stall"), 0.2);
  EXPECT_EQ(r.outcome, Outcome::TimedOut);
  EXPECT_TRUE(r.body.empty());
}

TEST_F(CurlHttpTest, NoServerListeningFails) {
  int port = 0;
  {
    // Started only to be given a port. Leaving the block shuts it down, so the request below goes
    // to a port that was just given up.
    LocalHttpServer closed;
    port = closed.port();
  }
  HttpResult r = Fetch("http://127.0.0.1:" + std::to_string(port) + "/doc");
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(CurlHttpTest, OnlyHttpHttpsAndFileUrlsAreTaken) {
  for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/x", "not a url"}) {
    SCOPED_TRACE(url);
    // Fetch also checks that the completion ran, so a refused URL must still report its failure
    // through Poll.
    EXPECT_EQ(Fetch(url).outcome, Outcome::Failed);
  }
}

TEST_F(CurlHttpTest, CallbacksRunOnlyInsidePollAndOnce) {
  server.Set("/doc", "{}");
  int completions = 0;
  Platform::HttpRequest request;
  request.url = server.Url("/doc");
  request.onComplete = [&completions](const HttpResult&) { ++completions; };
  http.Get(std::move(request));
  EXPECT_EQ(http.Pending(), 1u);
  http.WaitForPending();
  // The transfer is over by now, yet the callback must not have run.
  EXPECT_EQ(completions, 0);
  http.Poll();
  EXPECT_EQ(completions, 1);
  // A second Poll shows that a delivered request is forgotten and not reported again.
  http.Poll();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(http.Pending(), 0u);
}

TEST_F(CurlHttpTest, ARequestStartedFromACompletionIsDeliveredAtALaterPoll) {
  server.Set("/first", "1");
  server.Set("/second", "2");
  std::vector<std::string> bodies;
  Platform::HttpRequest request;
  request.url = server.Url("/first");
  request.onComplete = [&](const HttpResult& r) {
    bodies.push_back(r.body);
    Platform::HttpRequest next;
    next.url = server.Url("/second");
    next.onComplete = [&bodies](const HttpResult& r2) { bodies.push_back(r2.body); };
    // Runs inside Poll, so the client has to accept a new request while it is still handing out
    // results.
    http.Get(std::move(next));
  };
  http.Get(std::move(request));
  http.WaitForPending();
  http.Poll();
  // The same Poll must not deliver the second request; it takes another wait and another Poll.
  EXPECT_EQ(bodies, std::vector<std::string>{"1"});
  http.WaitForPending();
  http.Poll();
  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

TEST_F(CurlHttpTest, ACancelledRequestReportsNothingAndEndsAtOnce) {
  server.Set("/stall", "", 200, LocalHttpServer::Mode::Stall);
  bool called = false;
  Platform::HttpRequest request;
  request.url = server.Url("/stall");
  // Long enough that only the cancellation, not the time-out, can end this request.
  request.timeoutSeconds = 60;
  request.onProgress = [&called](uint64_t, uint64_t) { called = true; };
  // Sets the same flag as the progress callback, so a call to either one fails the test.
  request.onComplete = [&called](const HttpResult&) { called = true; };
  auto id = http.Get(std::move(request));
  http.Cancel(id);
  EXPECT_EQ(http.Pending(), 0u);
  http.WaitForPending();  // would wait the whole minute if the transfer went on
  http.Poll();
  EXPECT_FALSE(called);
}

TEST_F(CurlHttpTest, ProgressReachesTheWholeSizeBeforeTheCompletion) {
  const std::string body(200000, 'p');
  server.Set("/big", body);
  std::vector<std::string> events;
  uint64_t lastReceived = 0, lastTotal = 0;
  Platform::HttpRequest request;
  request.url = server.Url("/big");
  request.onProgress = [&](uint64_t received, uint64_t total) {
    events.push_back("progress");
    lastReceived = received;
    lastTotal = total;
  };
  request.onComplete = [&](const HttpResult& r) { events.push_back(r.ok() ? "ok" : "failed"); };
  http.Get(std::move(request));
  http.WaitForPending();
  http.Poll();
  // All 200000 bytes arrive before Poll is called, so progress comes as one call with the latest
  // counts, followed by the completion.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"progress", "ok"}));
  // Counted on the wire, where the server may have compressed the body.
  EXPECT_GT(lastTotal, 0u);
  EXPECT_EQ(lastReceived, lastTotal);
}

TEST_F(CurlHttpTest, AFolderStandsInForAServer) {
  TempFolder folder;
  {
    // The inner block closes the stream, so the text is on disk before the client reads it.
    std::ofstream out(folder.path() / "config.json");
    out << R"({"b":"2"})";
  }
  HttpResult found = Fetch("file://" + (folder.path() / "config.json").string());
  EXPECT_EQ(found.outcome, Outcome::Ok);
  EXPECT_EQ(found.body, R"({"b":"2"})");
  HttpResult missing = Fetch("file://" + (folder.path() / "none.json").string());
  // A missing file is Failed, not HttpStatus, as there is no HTTP answer behind a file URL.
  EXPECT_EQ(missing.outcome, Outcome::Failed);
  // The document is 9 bytes, so a cap of 4 shows that the size limit holds for files as well.
  HttpResult tooLarge = Fetch("file://" + (folder.path() / "config.json").string(), 5, 4);
  EXPECT_EQ(tooLarge.outcome, Outcome::TooLarge);
}

TEST_F(CurlHttpTest, TheClientCanGoWhileARequestIsStalled) {
  server.Set("/stall", "", 200, LocalHttpServer::Mode::Stall);
  // A client of its own, because the fixture's could not be destroyed in the middle of the test.
  auto client = std::make_unique<Platform::CurlHttp>();
  Platform::HttpRequest request;
  request.url = server.Url("/stall");
  request.timeoutSeconds = 60;
  client->Get(std::move(request));
  // The destructor has to break off a transfer that has up to a minute left. Getting past this
  // line is the whole check.
  client.reset();
  SUCCEED();
}

}  // namespace
