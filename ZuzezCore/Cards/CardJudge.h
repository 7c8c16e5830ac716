#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Common/System/TypeName.h"
#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezCore/Logging/ILogger.h"

namespace ZuzezCore {

// Compares cards under one trump suit. Immutable; may be shared.
class CardJudge : public Logging::Logger::ILogTaggable {
public:
    class Universal;

    explicit CardJudge(Suit trump) : trump(trump) {}

    std::string Tag() const override { return "CardJudge"; }
    // Below, equal to or above zero, by rating: plain cards by rank first, then the trumps by rank.
    virtual int Compare(const CardData& x, const CardData& y) const;

    Suit Trump() const { return trump; }
    bool IsTrump(const CardData& card) const { return card.Suit == trump; }
    // Rank + 1 for a plain card, (rank + 1) * 100 for a trump.
    int Rating(const CardData& card) const;

    // Equal ranks give c2.
    static CardData GreaterRank(const CardData& c1, const CardData& c2) { return c2.Rank < c1.Rank ? c1 : c2; }
    static CardData LessRank(const CardData& c1, const CardData& c2) { return c1.Rank < c2.Rank ? c1 : c2; }

    // The card that beats the other; a cover beats an attack card when Stronger(attack, cover) is not the
    // attack card. Two plain cards of different suits throw WrongSuitException.
    CardData Stronger(const std::optional<CardData>& c1, const std::optional<CardData>& c2) const;

    // For sorting: weakest first.
    bool operator()(const CardData& x, const CardData& y) const { return Compare(x, y) < 0; }

private:
    Suit trump;
};

// One judge per suit.
class CardJudge::Universal {
public:
    Universal();
    // "Judge not found" for a suit with no member.
    const CardJudge& ByTrump(Suit trump) const;

private:
    // By suit value: asked for every card a bot or a hint sorts or covers with.
    std::array<std::shared_ptr<const CardJudge>, 4> judges;
};

} // namespace ZuzezCore

ZUZEZ_TYPE_NAME(ZuzezCore::CardJudge, "ZuzezCore.CardJudge");
