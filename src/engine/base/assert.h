#pragma once
// Preconditions that only a programmer can break (a world is current, no frame runs inside
// another, a handle is dereferenced only while its target lives). On in test, debug and
// sanitizer builds, where a broken one stops the run at the fault with its place; off in
// Release. What a player can cause is never asserted: it is logged and the game goes on.

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}  // namespace engine::detail

#if defined(PW_ASSERTS) && PW_ASSERTS
#define PW_ASSERT(condition, message) \
  ((condition) ? void(0) : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define PW_ASSERT(condition, message) ((void)0)
#endif
