#pragma once
// The stored opponents: a compact JSON array of {"Name","ID","Level","Balance","WinCount","PlayedCount"}
// under one key of the stored settings. A stored text that is not such an array reads as nothing stored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/ISessionEnemies.h"

namespace Screens::Canvas::Gameplay::SessionEnemies {

class StoredSessionEnemies final : public IMutableSessionEnemies {
public:
    // More opponents than a table of four has are never stored; a longer stored array is cut.
    static constexpr std::size_t MaxEnemies = 3;

    explicit StoredSessionEnemies(std::string key) : key(std::move(key)) {}

    std::vector<ZuzezNet::PlayerInfoData> Enemies() override;
    void Update(const std::vector<ZuzezNet::PlayerInfoData>& list) override;

    // The stored form of `list`, and back; none for a text that is not a valid stored form.
    static std::string Write(const std::vector<ZuzezNet::PlayerInfoData>& list);
    static std::optional<std::vector<ZuzezNet::PlayerInfoData>> Read(std::string_view text);

private:
    std::string key;
};

} // namespace Screens::Canvas::Gameplay::SessionEnemies
