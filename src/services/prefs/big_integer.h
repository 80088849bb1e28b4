#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber {

// A signed integer of any size, for the store's big-number entries: only what they need
// (decimal text both ways, addition, subtraction, comparison).
class BigInteger {
 public:
  BigInteger() = default;
  BigInteger(int64_t value);

  // Optional "-", then one or more decimal digits; nothing for anything else.
  static std::optional<BigInteger> Parse(std::string_view text);
  // Decimal digits, "-" first when negative; zero is "0".
  std::string ToString() const;

  bool IsZero() const { return limbs_.empty(); }
  bool IsNegative() const { return negative_; }

  BigInteger operator-() const;
  friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b) { return a + (-b); }
  BigInteger& operator+=(const BigInteger& b) { return *this = *this + b; }

  friend bool operator==(const BigInteger& a, const BigInteger& b) = default;
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

 private:
  // Magnitude in base 10^9, least significant limb first, no leading zero limbs; zero is
  // empty and never negative, so equal values have equal members.
  static constexpr uint32_t kBase = 1000000000;
  static constexpr size_t kDigitsPerLimb = 9;
  using Limbs = std::vector<uint32_t>;

  static std::strong_ordering CompareMagnitude(const Limbs& a, const Limbs& b);
  static Limbs AddMagnitude(const Limbs& a, const Limbs& b);
  // Requires a >= b.
  static Limbs SubtractMagnitude(const Limbs& a, const Limbs& b);
  void Normalize();

  bool negative_ = false;
  Limbs limbs_;
};

}  // namespace Tamber
