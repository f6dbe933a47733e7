#pragma once
// Marks an enumeration as a set of flags, which switches on the bitwise operators below for it.
// Mark an enumeration with `template <> struct EnumFlagsAttribute<MyFlags> : std::true_type {};`.

#include <type_traits>

namespace Vantrel {

template <typename E>
struct EnumFlagsAttribute : std::false_type {};

template <typename E>
concept EnumFlags = std::is_enum_v<E> && EnumFlagsAttribute<E>::value;

template <EnumFlags E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <EnumFlags E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <EnumFlags E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(~static_cast<U>(a));
}

// Whether the two sets share a flag.
template <EnumFlags E>
constexpr bool AnyFlag(E a, E b) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(a) & static_cast<U>(b)) != 0;
}

}  // namespace Vantrel
