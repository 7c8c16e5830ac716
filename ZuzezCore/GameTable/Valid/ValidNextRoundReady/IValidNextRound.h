/*
 * Gives the end-of-bout rule its own type over the general validator interface. Default adapts any
 * rule on the same input to that type, and its Rules factory builds the rule from the seats it is
 * given.
 */
#pragma once
#include <memory>

#include "ZuzezCore/Valid/IValid.h"
#include "ZuzezCore/Valid/Inputs.h"

namespace ZuzezCore::GameTable::GamePlayers {
// A declaration is enough because Rules takes the seats through a shared_ptr.
class Players;
}

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

// The end-of-bout rule, on (all players, the current bout).
class IValidNextRound : public ::ZuzezCore::Valid::IValid<::ZuzezCore::Valid::NextRoundInput> {
public:
    class Default;
};

class IValidNextRound::Default final : public IValidNextRound {
public:
    static constexpr std::string_view Name = "ZuzezCore.GameTable.Valid.ValidNextRoundReady.Default";
    explicit Default(Item valid)
        : valid(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(valid), "valid")) {}
    ValidResult Valid(const Input& input) const override { return valid->Valid(input); }
    // The caller's view is handed on unchanged, so the wrapped rule works with the same one.
    bool Verdict(const Input& input, ::ZuzezCore::Valid::Combinators::SameView* view) const override {
        return valid->Verdict(input, view);
    }
    // Names the wrapper, not the rule inside it.
    std::string_view FullName() const override { return Name; }

    // The bout tree over the table's live seats.
    static std::shared_ptr<const Default> Rules(std::shared_ptr<const GamePlayers::Players> players);

private:
    Item valid;
};

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady
