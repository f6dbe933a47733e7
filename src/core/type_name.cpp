/*
 * Demangles a type's name and turns each "::" into a dot, falling back to the raw name when
 * demangling fails.
 */
#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Vantrel {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string_view raw = status == 0 && demangled ? demangled.get() : type.name();
  // "Vantrel::AudioManager" reads "Vantrel.AudioManager".
  std::string name;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw.compare(i, 2, "::") == 0) {
      name += '.';
      // Steps over the second colon.
      ++i;
    } else {
      name += raw[i];
    }
  }
  return name;
}

}  // namespace Vantrel
