// A stored "session_enemies" text: either refused as a whole, or read into at most three players whose
// stored form reads back to the same players.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"

using Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto players = StoredSessionEnemies::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!players) return 0;
    if (players->size() > StoredSessionEnemies::MaxEnemies) std::abort();
    auto again = StoredSessionEnemies::Read(StoredSessionEnemies::Write(*players));
    if (!again || *again != *players) std::abort();
    return 0;
}
