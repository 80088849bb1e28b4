#pragma once
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A real HTTP server on 127.0.0.1 and a free port, in the test's own process, that answers
// each path as the test sets it: a body with a status, a stall until the test lets go, or a
// connection dropped halfway through the body. Unknown paths answer 404.
class LocalHttpServer {
 public:
  enum class Mode { Answer, Stall, Drop };

  LocalHttpServer() {
    server_.Get("/.*", [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request.path, response);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket listens from here on; requests wait in its queue until the loop takes them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would not reach it.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalHttpServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void Set(const std::string& path, std::string body, int status = 200, Mode mode = Mode::Answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = Route{std::move(body), status, mode};
  }
  void Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    routes_.erase(path);
  }
  // Lets every stalled answer go (with a 503).
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    wake_.notify_all();
  }
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }

 private:
  struct Route {
    std::string body;
    int status = 200;
    Mode mode = Mode::Answer;
  };

  void Serve(const std::string& path, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    ++hits_[path];
    auto it = routes_.find(path);
    if (it == routes_.end()) {
      response.status = 404;
      response.set_content("not here", "text/plain");
      return;
    }
    const Route route = it->second;
    if (route.mode == Mode::Stall) {
      wake_.wait(lock, [this] { return released_; });
      response.status = 503;
      return;
    }
    lock.unlock();
    response.status = route.status;
    if (route.mode == Mode::Answer) {
      response.set_content(route.body, "application/json");
      return;
    }
    // Promises twice the body, sends half of it and hangs up.
    const std::string half = route.body.substr(0, route.body.size() / 2);
    response.set_content_provider(route.body.size(), "application/json",
                                  [half](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset == 0) sink.write(half.data(), half.size());
                                    return false;
                                  });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  bool released_ = false;
};
