#pragma once
// Where the game's authored data is found. Nothing of the source tree is
// built in: a build tree keeps data/ beside its programs, an installed tree
// keeps it in share/sniper-rescue beside bin/.
#include <string>

namespace sr {

// DIR/data for a program in DIR, else DIR/../share/sniper-rescue; empty when
// neither is a directory.
std::string locateDataDir();
// The two places locateDataDir looks, for messages.
std::string dataDirCandidates();

} // namespace sr
