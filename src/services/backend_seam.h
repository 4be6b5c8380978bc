#pragma once
// Where the level-complete step hands the progress record to the backend
// client: the registered client's send of the game data.
namespace sr {

void sendGameDataToBackend();

} // namespace sr
