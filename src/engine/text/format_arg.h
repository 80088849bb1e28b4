#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One value for FormatText: any integer, any floating-point number or a string.
struct FormatArg {
  std::variant<int64_t, double, std::string> value;

  template <std::integral T>
  FormatArg(T v) : value(static_cast<int64_t>(v)) {}
  template <std::floating_point T>
  FormatArg(T v) : value(static_cast<double>(v)) {}
  FormatArg(std::string v) : value(std::move(v)) {}
  FormatArg(std::string_view v) : value(std::string(v)) {}
  FormatArg(const char* v) : value(std::string(v ? v : "")) {}
};

}  // namespace Engine
