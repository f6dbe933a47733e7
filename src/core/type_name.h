#pragma once
// The full name of a C++ type with its namespaces joined by dots ("Vantrel.UpdateTracker"), the
// form singleton names and log messages use.

#include <string>
#include <typeinfo>

namespace Vantrel {

std::string FullTypeName(const std::type_info& type);

template <typename T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace Vantrel
