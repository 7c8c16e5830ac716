#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "ZuzezCore/Cards/CardData.h"

namespace ZuzezCore::RoundPlayers {

namespace Inputs {
struct AttemptAttack {
    CardData Card;
    bool operator==(const AttemptAttack&) const = default;
};
struct AttemptDefend {
    CardData Card;
    // Index of the field slot to cover, from 0.
    std::int32_t Place = 0;
    bool operator==(const AttemptDefend&) const = default;
};
struct AttemptTranslate {
    CardData Card;
    bool operator==(const AttemptTranslate&) const = default;
};
struct AttemptPass {
    bool operator==(const AttemptPass&) const = default;
};
struct Disconnected {
    bool operator==(const Disconnected&) const = default;
};
} // namespace Inputs

// One move of a seat; equal when of the same record type with equal fields.
class ClientInput : public std::variant<Inputs::AttemptAttack, Inputs::AttemptDefend, Inputs::AttemptTranslate,
                                        Inputs::AttemptPass, Inputs::Disconnected> {
public:
    using AttemptAttack = Inputs::AttemptAttack;
    using AttemptDefend = Inputs::AttemptDefend;
    using AttemptTranslate = Inputs::AttemptTranslate;
    using AttemptPass = Inputs::AttemptPass;
    using Disconnected = Inputs::Disconnected;
    using variant::variant;

    // The shared instances raised for every pass and every leave.
    static const ClientInput pass;
    static const ClientInput disconnected;

    template <class R>
    bool Is() const {
        return std::holds_alternative<R>(*this);
    }
    template <class R>
    const R* As() const {
        return std::get_if<R>(this);
    }

    bool operator==(const ClientInput& other) const {
        return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
    }

    // "AttemptDefend { Card = (hearts Ace, 2 8), Place = 2 }", "AttemptPass { }"
    std::string ToString() const;
};

} // namespace ZuzezCore::RoundPlayers

template <>
struct std::hash<ZuzezCore::RoundPlayers::ClientInput> {
    std::size_t operator()(const ZuzezCore::RoundPlayers::ClientInput& value) const noexcept;
};
