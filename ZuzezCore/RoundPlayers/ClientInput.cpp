/*
 * Gives a move its text and its hash by visiting the record it holds. Text and Hash have one
 * overload for each record type, so a new record type needs one in both before this compiles.
 */
#include "ZuzezCore/RoundPlayers/ClientInput.h"

namespace ZuzezCore::RoundPlayers {

const ClientInput ClientInput::pass = Inputs::AttemptPass{};
const ClientInput ClientInput::disconnected = Inputs::Disconnected{};

namespace {
struct Text {
    std::string operator()(const Inputs::AttemptAttack& r) const {
        return "AttemptAttack { Card = " + r.Card.ToString() + " }";
    }
    std::string operator()(const Inputs::AttemptDefend& r) const {
        return "AttemptDefend { Card = " + r.Card.ToString() + ", Place = " + std::to_string(r.Place) + " }";
    }
    std::string operator()(const Inputs::AttemptTranslate& r) const {
        return "AttemptTranslate { Card = " + r.Card.ToString() + " }";
    }
    std::string operator()(const Inputs::AttemptPass&) const { return "AttemptPass { }"; }
    std::string operator()(const Inputs::Disconnected&) const { return "Disconnected { }"; }
};

struct Hash {
    std::size_t operator()(const Inputs::AttemptAttack& r) const { return Data::HashValue(r.Card); }
    std::size_t operator()(const Inputs::AttemptDefend& r) const { return Data::HashOf(r.Card, r.Place); }
    std::size_t operator()(const Inputs::AttemptTranslate& r) const { return Data::HashValue(r.Card); }
    // Records without fields add nothing of their own; the variant index tells them apart in
    // std::hash.
    std::size_t operator()(const Inputs::AttemptPass&) const { return 0; }
    std::size_t operator()(const Inputs::Disconnected&) const { return 0; }
};
} // namespace

// The cast hands std::visit the plain variant, since ClientInput only derives from it.
std::string ClientInput::ToString() const { return std::visit(Text{}, static_cast<const variant&>(*this)); }

} // namespace ZuzezCore::RoundPlayers

std::size_t std::hash<ZuzezCore::RoundPlayers::ClientInput>::operator()(
    const ZuzezCore::RoundPlayers::ClientInput& value) const noexcept {
    using Variant = ZuzezCore::RoundPlayers::ClientInput::variant;
    const auto& v = static_cast<const Variant&>(value);
    // The index is mixed in because an attack and a translate with the same card have equal record
    // hashes; they enter HashOf with index 0 and index 2.
    return ZuzezCore::Data::HashOf(v.index(), std::visit(ZuzezCore::RoundPlayers::Hash{}, v));
}
