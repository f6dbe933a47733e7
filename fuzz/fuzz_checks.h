#pragma once
// What the fuzz targets check for each input, shared with the test that replays the seed corpus
// and every crash input found so far (fuzz/regressions/) in the ordinary suite. Each returns ""
// when the input held, otherwise what went wrong.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// The input as a settings file in `folder`: load it, rewrite it, reload it. The reload must
// give the same values with no warning, and a corrupt input must be kept beside byte for byte.
std::string CheckSettingsRoundTrip(const uint8_t* data, size_t size,
                                   const std::filesystem::path& folder);

// The input as a scenario file: parse it, then look every state path of its checks up in a
// state shaped like the game's, and the input itself as a path. Errors must be printable text.
std::string CheckScenarioReader(const uint8_t* data, size_t size);

// The input as a command line: arguments split at each NUL byte (at most 32). A parse must be
// the same twice; an error must name one of the arguments; a parse that is not an error must
// hold only values in their ranges, and only a plain windowed game may use the player's folder.
std::string CheckOptionParser(const uint8_t* data, size_t size);

// The input as an input journal: read it. A refusal must say why in printable text; a journal
// that reads must hold records in frame order with the frame count it reports, and its header
// must read back the same from the text the writer makes of it.
std::string CheckJournalReader(const uint8_t* data, size_t size);

}  // namespace fuzz
