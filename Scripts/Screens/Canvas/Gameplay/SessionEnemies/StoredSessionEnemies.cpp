/*
 * Keeps the opponents as one text entry in the platform settings, written by Update and parsed
 * again on each Enemies call, with no copy held in between here.
 */
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"

#include "Platform/Log/Debug.h"
#include "Platform/Storage/Settings.h"

namespace Screens::Canvas::Gameplay::SessionEnemies {

std::vector<ZuzezNet::PlayerInfoData> StoredSessionEnemies::Enemies() {
    auto& settings = Platform::Storage::Settings::Instance();
    if (!settings.HasKey(key)) return {};
    auto enemies = Read(settings.GetString(key));
    // Text that cannot be parsed counts as no opponents and stays stored until the next Update.
    if (!enemies) {
        Platform::Debug::LogWarning("Stored " + key + " are not a list of players; read as none");
        return {};
    }
    return std::move(*enemies);
}

void StoredSessionEnemies::Update(const std::vector<ZuzezNet::PlayerInfoData>& list) {
    // Just the first MaxEnemies entries are kept, in order.
    if (list.size() > MaxEnemies) {
        std::vector<ZuzezNet::PlayerInfoData> first(list.begin(), list.begin() + MaxEnemies);
        Platform::Storage::Settings::Instance().SetString(key, Write(first));
        return;
    }
    Platform::Storage::Settings::Instance().SetString(key, Write(list));
}

} // namespace Screens::Canvas::Gameplay::SessionEnemies
