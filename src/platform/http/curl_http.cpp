/*
 * Runs HTTP GETs on one worker thread that drives a libcurl multi handle, while callbacks run on
 * the thread that calls Poll. Get queues a transfer and wakes the worker, which performs it,
 * judges the outcome and queues it as finished; Poll then delivers progress and completion. The
 * mutex guards the two queues, the in-flight count and the stop flag. The callback map has no
 * lock, so Get, Cancel and Poll must all be called from the same thread.
 */
#include "platform/http/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <utility>

namespace Platform {

// Shared by both threads. The atomics may be touched at any time; the other fields pass from one
// thread to the other through the locked queues, so the caller must not read the result before the
// transfer comes back as finished.
struct CurlHttp::Transfer {
  HttpRequestId id = 0;
  std::string url;
  double timeoutSeconds = 0;
  size_t maxBytes = 0;
  CURL* easy = nullptr;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::atomic<bool> cancelled{false};
  std::atomic<uint64_t> received{0};
  std::atomic<uint64_t> total{0};
  HttpResult result;  // written by the worker before the transfer is handed back
};

namespace {

using Transfer = CurlHttp::Transfer;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A body of exactly maxBytes is accepted. With a limit of 100 and 90 bytes held, a chunk of 20
  // is refused whole.
  if (t->result.body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->result.body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->received.store(static_cast<uint64_t>(std::max<curl_off_t>(0, now)));
  t->total.store(static_cast<uint64_t>(std::max<curl_off_t>(0, total)));
  // A non-zero return makes libcurl abort the transfer, so a cancel takes effect even in the
  // middle of a download.
  return t->cancelled.load() ? 1 : 0;
}

bool Setup(Transfer& t) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  // libcurl takes 0 as no limit of its own, so zero, negative and tiny timeouts become 1 ms.
  const long timeoutMs = static_cast<long>(std::max(1.0, t.timeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Keeps libcurl from using signals for its timeouts, which isn't safe in a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // A folder can stand in for a server; a redirect never leads into the local disk.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Refuses early when the announced length is over the limit; OnBody still guards answers that
  // announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "stickerbook");
  return true;
}

void Judge(Transfer& t, CURLcode code) {
  HttpResult& r = t.result;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  const char* scheme = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_SCHEME, &scheme);
  const bool http = scheme && std::string_view(scheme).substr(0, 4) == "HTTP";
  if (code == CURLE_OK) {
    // A file transfer has no status and reports 0, which must not count as a failure.
    if (http && (status < 200 || status > 299)) {
      r.outcome = HttpResult::Outcome::HttpStatus;
      r.error = "HTTP status " + std::to_string(status);
    } else {
      r.outcome = HttpResult::Outcome::Ok;
    }
    return;
  }
  // A broken transfer drops its partial body, whereas an answer with a bad HTTP status keeps the
  // one it got.
  r.body.clear();
  if (code == CURLE_OPERATION_TIMEDOUT)
    r.outcome = HttpResult::Outcome::TimedOut;
  else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    r.outcome = HttpResult::Outcome::TooLarge;
  else
    r.outcome = HttpResult::Outcome::Failed;
  r.error = r.outcome == HttpResult::Outcome::TooLarge ? "the answer is over " + std::to_string(t.maxBytes) + " bytes"
            : t.errorBuffer[0]                         ? std::string(t.errorBuffer)
                                                       : std::string(curl_easy_strerror(code));
}

}  // namespace

CurlHttp::CurlHttp() {
  // A static local runs the global setup once per process, however many clients are made, and
  // before the first libcurl handle exists.
  static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)globalInit;
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

// The worker must be joined before the multi handle it uses is freed. Waking it avoids waiting out
// its poll. Completions not yet delivered by Poll are dropped.
CurlHttp::~CurlHttp() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// curl_multi_wakeup may be called from another thread. A wake-up sent while the worker isn't
// polling makes its next poll return at once, so none is lost.
void CurlHttp::Wake() {
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

HttpRequestId CurlHttp::Get(HttpRequest request) {
  auto t = std::make_shared<Transfer>();
  t->id = nextId_++;
  t->url = std::move(request.url);
  t->timeoutSeconds = request.timeoutSeconds;
  t->maxBytes = request.maxBytes;
  callbacks_[t->id] = Callbacks{std::move(request.onProgress), std::move(request.onComplete), t};
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(t);
    ++inFlight_;
  }
  Wake();
  return t->id;
}

void CurlHttp::Cancel(HttpRequestId id) {
  auto it = callbacks_.find(id);
  if (it == callbacks_.end()) return;
  it->second.transfer->cancelled.store(true);
  // Without an entry here Poll delivers nothing for this id, even if the transfer has already
  // finished.
  callbacks_.erase(it);
  Wake();
}

void CurlHttp::Poll() {
  std::vector<std::shared_ptr<Transfer>> done;
  {
    std::lock_guard lock(mutex_);
    // Taken before the progress pass, so a finished transfer's last counts are reported ahead of
    // its completion. The lock is released before callbacks run, because they may call Get, which
    // locks it again.
    done.swap(finished_);
  }
  // A callback may start or cancel requests: walk a list of ids and look each one up again.
  std::vector<HttpRequestId> ids;
  ids.reserve(callbacks_.size());
  for (const auto& [id, cb] : callbacks_) ids.push_back(id);
  for (HttpRequestId id : ids) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end() || !it->second.onProgress) continue;
    Callbacks& cb = it->second;
    const uint64_t received = cb.transfer->received.load();
    const uint64_t total = cb.transfer->total.load();
    if (received == cb.deliveredReceived && total == cb.deliveredTotal) continue;
    cb.deliveredReceived = received;
    cb.deliveredTotal = total;
    // Copied because the callback may cancel its own request, which would destroy the function
    // while it runs.
    auto progress = cb.onProgress;
    progress(received, total);
  }
  for (const auto& t : done) {
    auto it = callbacks_.find(t->id);
    if (it == callbacks_.end()) continue;
    // Moved out and erased first, so the callback can freely change the map, and cancelling its
    // own id does nothing.
    Callbacks cb = std::move(it->second);
    callbacks_.erase(it);
    if (cb.onComplete) cb.onComplete(t->result);
  }
}

// Returns once the worker has handed every transfer back, not once callbacks have run; a Poll
// afterwards delivers them.
void CurlHttp::WaitForPending() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return inFlight_ == 0; });
}

void CurlHttp::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::shared_ptr<Transfer>> active;
  // Frees the handle, which must already be out of the multi handle, then queues the transfer and
  // lowers the count under one lock, so a waiter that sees 0 finds every result queued.
  auto finish = [this](std::shared_ptr<Transfer> t) {
    if (t->easy) curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(t));
    --inFlight_;
    idle_.notify_all();
  };
  for (;;) {
    std::vector<std::shared_ptr<Transfer>> added;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      added.swap(incoming_);
    }
    for (auto& t : added) {
      if (Setup(*t) && curl_multi_add_handle(multi, t->easy) == CURLM_OK) {
        active.push_back(std::move(t));
      } else {
        t->result.error = "the request could not be set up";
        finish(std::move(t));
      }
    }
    for (auto it = active.begin(); it != active.end();) {
      if (!(*it)->cancelled.load()) {
        ++it;
        continue;
      }
      curl_multi_remove_handle(multi, (*it)->easy);
      // Cancelled transfers are handed back too, to keep the in-flight count right; Poll finds no
      // callbacks and skips them.
      finish(std::move(*it));
      it = active.erase(it);
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(), [msg](const auto& t) { return t->easy == msg->easy_handle; });
      if (it == active.end()) continue;
      // Must precede the removal: the message is no longer valid once its handle leaves the multi
      // handle.
      Judge(**it, msg->data.result);
      curl_multi_remove_handle(multi, (*it)->easy);
      finish(std::move(*it));
      active.erase(it);
    }
    // Sleeps until a socket is ready, a wake-up arrives or at most a second has passed.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // On shutdown, running transfers are cut off and handed back unjudged, which frees their handles
  // before the destructor frees the multi handle.
  for (auto& t : active) {
    curl_multi_remove_handle(multi, t->easy);
    t->cancelled.store(true);
    finish(std::move(t));
  }
}

}  // namespace Platform
