#pragma once
// What my seat, its drop handling and the hand hints ask the gameplay state adapter about the bout's roles.
// Both read the table's current snapshot when asked, not the one drawn last.
namespace Gameplay::TableViewPlayer {

class IMeRoles {
public:
    virtual ~IMeRoles() = default;
    virtual bool IsMeDefender() const = 0;
    virtual bool IsMeMainAttacker() const = 0;
};

} // namespace Gameplay::TableViewPlayer
