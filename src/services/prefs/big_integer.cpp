/*
 * Does signed whole-number arithmetic of any length on a sign flag and a list of limbs, lowest
 * first, each holding nine decimal digits. The operators pick the sign and leave the digits to the
 * magnitude helpers, which ignore it. Zero is an empty list with negative_ false, and comparison
 * relies on that single form, so results that could break it pass through Normalize.
 */
#include "services/prefs/big_integer.h"

#include <algorithm>

namespace Tamber {

BigInteger::BigInteger(int64_t value) {
  negative_ = value < 0;
  // Through unsigned so the most negative value has a magnitude too.
  uint64_t magnitude = negative_ ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  while (magnitude > 0) {
    limbs_.push_back(static_cast<uint32_t>(magnitude % kBase));
    magnitude /= kBase;
  }
}

// "1234567890123" gives the limbs 567890123 and 1234. An empty text, a lone "-" or a leading "+"
// gives nullopt; leading zeros and "-0" are accepted and normalized away.
std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
  BigInteger result;
  if (!text.empty() && text.front() == '-') {
    result.negative_ = true;
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Groups of nine digits from the right end.
  for (size_t end = text.size(); end > 0;) {
    const size_t begin = end > kDigitsPerLimb ? end - kDigitsPerLimb : 0;
    uint32_t limb = 0;
    for (size_t i = begin; i < end; ++i) limb = limb * 10 + static_cast<uint32_t>(text[i] - '0');
    result.limbs_.push_back(limb);
    end = begin;
  }
  result.Normalize();
  return result;
}

std::string BigInteger::ToString() const {
  if (limbs_.empty()) return "0";
  std::string text = negative_ ? "-" : "";
  text += std::to_string(limbs_.back());
  for (size_t i = limbs_.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(limbs_[i]);
    // Limbs below the top one need their leading zeros back: limbs 42 and 1 print as 1000000042,
    // not 142.
    text.append(kDigitsPerLimb - limb.size(), '0');
    text += limb;
  }
  return text;
}

BigInteger BigInteger::operator-() const {
  BigInteger result = *this;
  if (!result.limbs_.empty()) result.negative_ = !negative_;
  return result;
}

// With different signs the smaller magnitude is taken from the larger, whose sign wins: 5 + -8
// computes 8 - 5 and gives -3.
BigInteger operator+(const BigInteger& a, const BigInteger& b) {
  BigInteger result;
  if (a.negative_ == b.negative_) {
    result.limbs_ = BigInteger::AddMagnitude(a.limbs_, b.limbs_);
    result.negative_ = a.negative_;
  } else if (BigInteger::CompareMagnitude(a.limbs_, b.limbs_) >= 0) {
    result.limbs_ = BigInteger::SubtractMagnitude(a.limbs_, b.limbs_);
    result.negative_ = a.negative_;
  } else {
    result.limbs_ = BigInteger::SubtractMagnitude(b.limbs_, a.limbs_);
    result.negative_ = b.negative_;
  }
  // Equal magnitudes of opposite sign leave zero limbs and perhaps a minus sign; both are cleared
  // here.
  result.Normalize();
  return result;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
  if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  const auto magnitude = BigInteger::CompareMagnitude(a.limbs_, b.limbs_);
  // Comparing 0 with the ordering reverses it: 3 is less than 5, so -3 is greater than -5.
  return a.negative_ ? 0 <=> magnitude : magnitude;
}

std::strong_ordering BigInteger::CompareMagnitude(const Limbs& a, const Limbs& b) {
  // The longer list is the larger number only because neither has zero limbs on top.
  if (a.size() != b.size()) return a.size() <=> b.size();
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] <=> b[i];
  return std::strong_ordering::equal;
}

BigInteger::Limbs BigInteger::AddMagnitude(const Limbs& a, const Limbs& b) {
  Limbs sum;
  sum.reserve(std::max(a.size(), b.size()) + 1);
  uint32_t carry = 0;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // At most 999999999 twice plus a carry of 1, which is 1999999999, so it fits in 32 bits and
    // the carry never exceeds 1.
    uint32_t digit = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    carry = digit >= kBase ? 1 : 0;
    sum.push_back(digit - carry * kBase);
  }
  if (carry) sum.push_back(carry);
  return sum;
}

// Needs a to be at least b, as a borrow left after the top limb is dropped. The result may have
// zero limbs on top.
BigInteger::Limbs BigInteger::SubtractMagnitude(const Limbs& a, const Limbs& b) {
  Limbs difference;
  difference.reserve(a.size());
  uint32_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint32_t take = borrow + (i < b.size() ? b[i] : 0);
    borrow = a[i] < take ? 1 : 0;
    // With 3 in a and 5 to take, the borrow gives 3 + 1000000000 - 5 = 999999998, and the next
    // limb takes 1 more.
    difference.push_back(a[i] + borrow * kBase - take);
  }
  return difference;
}

void BigInteger::Normalize() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  if (limbs_.empty()) negative_ = false;
}

}  // namespace Tamber
