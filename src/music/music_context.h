#pragma once
// What the play scene's music layers read from the state of play: the overcrowding warning and
// the strength of the washer current. The game's wave director implements it and installs a
// provider that hands out the live director (or none outside the play scene), so the library
// never needs the game's headers.

#include <functional>

namespace Vantrel {

class MusicContext {
 public:
  using Provider = std::function<MusicContext*()>;

  virtual ~MusicContext() = default;
  // The overcrowding warning is on: the faster version of the music takes over.
  virtual bool LoseWarning() const = 0;
  // The washer current, 0 (still) to 1 (full stirring).
  virtual float EffectiveCurrent() const = 0;

  // Install once at start-up; an empty provider means no context.
  static void SetProvider(Provider provider);
  static MusicContext* Current();
};

}  // namespace Vantrel
