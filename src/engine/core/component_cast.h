#pragma once
#include <climits>
#include <cstddef>
#include <typeinfo>
#include <type_traits>
#include <unordered_map>

namespace Engine {

// dynamic_cast<T*>(c), remembered per concrete type. A frame makes these casts by the
// thousand (every UI walk asks each object for its graphics, masks, groups and layout
// parts), and each miss in the runtime's search compares type names. Where T sits inside
// an object depends only on the object's concrete type, so the answer for one object of
// that type holds for all of them.
template <class T, class From>
T* ComponentCast(From* c) {
  if (!c) return nullptr;
  constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  auto* whole = static_cast<char*>(const_cast<void*>(dynamic_cast<const void*>(c)));
  auto [it, fresh] = offsets.try_emplace(&typeid(*c), kNotA);
  if (fresh)
    if (T* t = dynamic_cast<T*>(c)) it->second = reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) - whole;
  return it->second == kNotA ? nullptr : reinterpret_cast<T*>(whole + it->second);
}

}  // namespace Engine
