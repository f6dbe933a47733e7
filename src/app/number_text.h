#pragma once
// Numbers as people type them on a command line or in a scenario file: digits, an optional
// sign where a number may be negative, and a plain decimal point. No spaces, no "+", no
// hexadecimal, no exponent, no "inf": what a reader accepts must read back as written.

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// 0 to 18446744073709551615, digits only.
std::optional<uint64_t> ReadSeed(std::string_view s);
// A whole number in [low, high], digits with an optional leading '-'.
std::optional<long long> ReadWhole(std::string_view s, long long low, long long high);
// A finite decimal ("2", "2.5", ".5", "-1.25"), never below `low`.
std::optional<double> ReadDecimal(std::string_view s, double low);

}  // namespace app
