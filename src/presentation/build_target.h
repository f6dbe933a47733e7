#pragma once
// The platforms a build can be made for, as a flag set: scene objects name the platforms they
// belong on (PlatformDependent) and the DPI factor applies only on Mobile.

#include <cstdint>

#include "core/enum_flags_attribute.h"

namespace Vantrel {

enum class BuildTarget : int32_t {
  WebGl = 1,
  Android = 2,
  Ios = 4,
  Windows = 8,
  Osx = 16,
  Linux = 32,
  Mobile = Android | Ios,
  All = -1,
};

template <>
struct EnumFlagsAttribute<BuildTarget> : std::true_type {};

}  // namespace Vantrel
