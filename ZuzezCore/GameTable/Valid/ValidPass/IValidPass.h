/*
 * Gives the pass rule its own type over the general validator interface, with Wrap to adapt any
 * rule on a player's view to it.
 */
#pragma once
#include <memory>

#include "ZuzezCore/Valid/IValid.h"
#include "ZuzezCore/Valid/Inputs.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

// The pass rule, on the view of the player who wants to pass.
class IValidPass : public ::ZuzezCore::Valid::IValid<::ZuzezCore::Valid::PlayerViewData> {
public:
    class Wrap;
};

class IValidPass::Wrap final : public IValidPass {
public:
    static constexpr std::string_view Name = "ZuzezCore.GameTable.Valid.ValidPass.Wrap";
    // The wrapped rule is checked once here, so the calls below can use it directly.
    explicit Wrap(Item valid)
        : valid(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(valid), "valid")) {}
    ValidResult Valid(const Input& input) const override { return valid->Valid(input); }
    bool Verdict(const Input& input, ::ZuzezCore::Valid::Combinators::SameView* view) const override {
        return valid->Verdict(input, view);
    }
    // The wrapper gives its own name, while verdicts and results come from the wrapped rule.
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return valid->SameForEveryCard(); }

private:
    Item valid;
};

} // namespace ZuzezCore::GameTable::Valid::ValidPass
