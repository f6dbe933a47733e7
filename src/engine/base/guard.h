#pragma once
// Every call the engine makes into game code (component hooks, routines, tweens and delayed
// calls, pointer handlers, UI events, systems) runs through Guarded: a fault is logged with its
// owner and what was called, and the caller goes on with its frame. The owner's name is asked
// for only when something went wrong, so a guarded call costs nothing in play.

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/base/log.h"

namespace engine {

// The class name of a type, without its namespaces: "Scrubber", not "game::Scrubber".
std::string ShortTypeName(const std::type_info& type);

// Runs fn and returns true; when it throws, logs "Exception in OWNER.WHAT: MESSAGE" with the
// name ownerName() gives and returns false.
template <typename NameFn, typename Fn>
bool Guarded(NameFn&& ownerName, const char* what, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error("Exception in {0}.{1}: {2}", ownerName(), what, e.what());
  } catch (...) {
    Log::Error("Exception in {0}.{1}", ownerName(), what);
  }
  return false;
}

}  // namespace engine
