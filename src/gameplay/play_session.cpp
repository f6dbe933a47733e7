/*
 * Fetches the session through the current world, so changing worlds changes the session.
 */
#include "gameplay/play_session.h"

namespace purrkin {

PlaySession& PlaySession::Current() {
  return engine::World::Current().Service<PlaySession>();
}

}  // namespace purrkin
