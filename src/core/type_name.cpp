#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vantrel {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Built by appending: g++ 12 at -O2 reports a false -Wrestrict on std::string::replace here.
  std::string dotted;
  dotted.reserve(name.size());
  for (size_t at = 0; at < name.size(); ++at) {
    if (name.compare(at, 2, "::") == 0) {
      dotted += '.';
      ++at;
    } else {
      dotted += name[at];
    }
  }
  return dotted;
}

}  // namespace Vantrel
