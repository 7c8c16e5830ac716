/*
 * Gives the cover rule a type of its own on top of the general validator interface; Wrap turns any
 * rule over the same input into that type by forwarding to it.
 */
#pragma once
#include <memory>

#include "ZuzezCore/Valid/IValid.h"
#include "ZuzezCore/Valid/Inputs.h"

namespace ZuzezCore::GameTable::Valid::ValidDefense {

// The cover rule: may the card cover the attack card of that slot.
class IValidDefense : public ::ZuzezCore::Valid::IValid<::ZuzezCore::Valid::DefenseInput> {
public:
    class Wrap;
};

class IValidDefense::Wrap final : public IValidDefense {
public:
    static constexpr std::string_view Name = "ZuzezCore.GameTable.Valid.ValidDefense.Wrap";
    // The origin is checked once here, and the methods below use it unchecked.
    explicit Wrap(Item origin)
        : origin(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(origin), "origin")) {}
    ValidResult Valid(const Input& input) const override { return origin->Valid(input); }
    bool Verdict(const Input& input, ::ZuzezCore::Valid::Combinators::SameView* view) const override {
        return origin->Verdict(input, view);
    }
    std::string_view FullName() const override { return Name; }
    // Forwarded because only the origin knows whether its answer depends on the card.
    bool SameForEveryCard() const override { return origin->SameForEveryCard(); }

private:
    Item origin;
};

} // namespace ZuzezCore::GameTable::Valid::ValidDefense
