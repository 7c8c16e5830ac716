/*
 * Splits access to the remembered opponents into a reading interface and one that can also replace
 * them, so code that just shows the list need not be able to change it.
 */
#pragma once
// The opponents of the last online game that a search found.
#include <vector>

#include "Common/System/TypeName.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Screens::Canvas::Gameplay::SessionEnemies {

class ISessionEnemies {
public:
    virtual ~ISessionEnemies() = default;
    // Returned by value: changing the result does not alter what is remembered.
    virtual std::vector<ZuzezNet::PlayerInfoData> Enemies() = 0;
};

class IMutableSessionEnemies : public ISessionEnemies {
public:
    // Takes the whole new list, not an addition to the old one.
    virtual void Update(const std::vector<ZuzezNet::PlayerInfoData>& list) = 0;
};

} // namespace Screens::Canvas::Gameplay::SessionEnemies

ZUZEZ_TYPE_NAME(Screens::Canvas::Gameplay::SessionEnemies::ISessionEnemies,
                "Screens.Canvas.Gameplay.SessionEnemies.ISessionEnemies");
ZUZEZ_TYPE_NAME(Screens::Canvas::Gameplay::SessionEnemies::IMutableSessionEnemies,
                "Screens.Canvas.Gameplay.SessionEnemies.IMutableSessionEnemies");
