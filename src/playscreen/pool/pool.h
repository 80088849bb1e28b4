#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Tamber {

// Items made once and reused: Get hands out an idle one (or makes one), Recycle takes it back.
// The actions run on each item as it goes out, comes back and is finally thrown away.
template <class T>
class Pool {
 public:
  using Constructor = std::function<T()>;
  using Action = std::function<void(T&)>;
  // Whether an idle item can still be handed out; one that cannot (its object was destroyed
  // while it sat in the bin) is dropped without its dispose action.
  using Check = std::function<bool(const T&)>;

  explicit Pool(Constructor constructor, Action onGet = {}, Action onRecycle = {}, Action onDispose = {},
                Check usable = {})
      : constructor_(std::move(constructor)),
        onGet_(std::move(onGet)),
        onRecycle_(std::move(onRecycle)),
        onDispose_(std::move(onDispose)),
        usable_(std::move(usable)) {}

  // Makes `count` items ahead of need and puts them in the bin.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) Recycle(constructor_());
  }

  T Get() {
    T item = PopUsable();
    if (onGet_) onGet_(item);
    return item;
  }

  void Recycle(T item) {
    if (onRecycle_) onRecycle_(item);
    bin_.push_back(std::move(item));
  }

  // Throws away every idle item; items that are out are left alone.
  void Dispose() {
    while (!bin_.empty()) {
      T item = std::move(bin_.back());
      bin_.pop_back();
      if (onDispose_ && IsUsable(item)) onDispose_(item);
    }
  }

  // The idle items; the last one is handed out next.
  const std::vector<T>& Bin() const { return bin_; }

 private:
  bool IsUsable(const T& item) const { return !usable_ || usable_(item); }

  T PopUsable() {
    while (!bin_.empty()) {
      T item = std::move(bin_.back());
      bin_.pop_back();
      if (IsUsable(item)) return item;
    }
    return constructor_();
  }

  Constructor constructor_;
  Action onGet_;
  Action onRecycle_;
  Action onDispose_;
  Check usable_;
  std::vector<T> bin_;
};

}  // namespace Tamber
