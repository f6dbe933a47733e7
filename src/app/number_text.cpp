/*
 * Turns typed text into numbers, and gives nothing back when the text is not wholly a number of
 * the accepted form. Each reader checks the characters first, then converts, then requires that
 * the conversion used up the whole text and stayed in range. The readers keep no state and give no
 * reason for a refusal, so the caller words the message.
 */
#include "app/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {
namespace {

// Empty text is refused, which is also how a lone "-" fails in ReadWhole once its sign is cut off.
bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<uint64_t> ReadSeed(std::string_view s) {
  uint64_t v = 0;
  if (!AllDigits(s)) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<long long> ReadWhole(std::string_view s, long long low, long long high) {
  if (!AllDigits(s.starts_with('-') ? s.substr(1) : s)) return std::nullopt;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < low || v > high) return std::nullopt;
  return v;
}

std::optional<double> ReadDecimal(std::string_view s, double low) {
  std::string_view unsigned_ = s.starts_with('-') ? s.substr(1) : s;
  // ".5" leaves an empty whole part and "2." an empty fraction, and either may be missing but not
  // both, so "." and "-" are refused. In "1.2.3" the fraction is "2.3", which fails its digit
  // check.
  const size_t dot = unsigned_.find('.');
  std::string_view whole = unsigned_.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : unsigned_.substr(dot + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if ((!whole.empty() && !AllDigits(whole)) || (!fraction.empty() && !AllDigits(fraction)))
    return std::nullopt;
  double v = 0;
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  const bool read = ec == std::errc() && end == s.data() + s.size();
#else
  // The browser build's library reads only integers with from_chars. By here the text is digits
  // and at most one point, which strtod reads alike in the "C" locale the game never leaves.
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  v = std::strtod(text.c_str(), &end);
  const bool read = errno == 0 && end == text.c_str() + text.size();
#endif
  if (!read || !std::isfinite(v) || v < low) return std::nullopt;
  return v;
}

}  // namespace app
