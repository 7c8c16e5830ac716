#include "Scripts/Services/Net/ServerClientJsonData.h"

#include "ZuzezNet/StringData.h"

namespace Services::Net {

void PlayerJsonData::AdjustLevel() {
    if (WinGames > 5) {
        // Single precision on purpose: the level the server's own clients show.
        const float level = static_cast<float>(WinGames) * 0.2f;
        Level = static_cast<std::int32_t>(level);
    }
}

ZuzezNet::PlayerInfoData PlayerJsonData::Info() const {
    const ZuzezNet::StringData name(Name ? Name->c_str() : nullptr);
    return ZuzezNet::PlayerInfoData(Id, name.String(), Level, Money, WinGames, PlayedGames);
}

} // namespace Services::Net
