/*
 * Works out which of a player's cards the rules allow now and turns the answer into highlights on
 * the hand. ThrowJudge pairs the player's id with the table's current snapshot for each question
 * and passes both to the valid-action rules. HolderHints repeats a pass over the hand in a
 * cancellable loop, and a settings subscription switches the glow and runs a pass at once. Until
 * Init has supplied the roles and the judge, a pass only logs and returns.
 */
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"

#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IMeRoles.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"

namespace Gameplay::TableViewPlayer {

using ZuzezCore::AttemptThrowCard;

// Both pointers are checked once here, so the methods below use them without a test.
ThrowJudge::ThrowJudge(ZuzezCore::Data::PlayerIdData playerIdData,
                       std::shared_ptr<const ZuzezCore::IReadonlyTable> table,
                       std::shared_ptr<const ZuzezCore::GameTable::ValidAction::ValidActions> validActions)
    : playerIdData(std::move(playerIdData)), table(DataBehaviourFramework::EnsureNotNull(std::move(table), "table")),
      validActions(DataBehaviourFramework::EnsureNotNull(std::move(validActions), "validActions")) {}

// Built anew for each question, so answers follow the table; a kept view would go stale after the
// next move.
ZuzezCore::Data::Game::Players::View::PlayerViewData ThrowJudge::View() const {
    return {playerIdData, *table->Snapshot()};
}

bool ThrowJudge::CanAttack(const Cards::ViewCard& card) const {
    auto face = card.ShownCard();
    // A face-down card has no face, and the test stops there before `*face` is read.
    return face && validActions->Attack()->IsValid(AttemptThrowCard(playerIdData, *face), View());
}

bool ThrowJudge::CanTranslate(const Cards::ViewCard& card) const {
    auto face = card.ShownCard();
    return face && validActions->Translate()->IsValid(AttemptThrowCard(playerIdData, *face), View());
}

std::vector<ZuzezCore::CardData> ThrowJudge::CanCoverCards(const Cards::ViewCard& card) const {
    std::vector<ZuzezCore::CardData> out;
    auto face = card.ShownCard();
    if (!face) return out;
    // One view serves the whole loop, so slot indexes and attacker cards come from the same
    // snapshot.
    auto view = View();
    AttemptThrowCard attempt(playerIdData, *face);
    const auto& slots = view.RoundData.FieldData.SlotDatas;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ZuzezCore::Valid::DefenseInput input{attempt, static_cast<int>(i), view};
        // The attacker test also guards the read below. If slots 0 and 2 of three pass, the result
        // is their two attack cards in that order, without the slot numbers.
        if (validActions->Defend()->IsValid(input) && slots[i].AttackerCard)
            out.push_back(slots[i].AttackerCard->CardData);
    }
    return out;
}

ZuzezCore::GameTable::ValidAction::PlayableCards ThrowJudge::Playable() const {
    return ZuzezCore::GameTable::ValidAction::PlayableCardsOf(*validActions, View());
}

// ---- Hints ----

void HolderHints::Start() {
    settings = Popups::PopupSettings::Settings().Subscribe([this](const Popups::Setting& s) { UpdateHighlight(s); });
}

// The adapter is kept as a plain pointer and not owned, so it has to outlive these hints.
void HolderHints::Init(IMeRoles& stateAdapter, std::shared_ptr<ThrowJudge> judge) {
    _stateAdapter = &stateAdapter;
    throwJudge = std::move(judge);
    StartLoop();
}

// The old loop is cancelled before its source is replaced, so OnEnable followed by Init does not
// leave two running. A cancelled source stays cancelled, hence a new one each time.
void HolderHints::StartLoop() {
    if (loop) loop->Cancel();
    loop.emplace();
    Loop(Platform::RefOf(this), loop->Token()).Detach();
}

void HolderHints::OnEnable() {
    if (throwJudge) StartLoop();
}

Platform::Tasks::Task<void> HolderHints::Loop(Platform::Ref<HolderHints> self,
                                              Platform::Tasks::CancellationToken token) {
    bool failing = false;
    try {
        while (self && self->IsActiveAndEnabled()) {
            // A table the rules cannot read (no seat of mine) fails one pass, not the hints: its error is
            // logged once until a pass succeeds again.
            try {
                self->HintCards();
                failing = false;
            } catch (...) {
                // Passes that go fail, fail, succeed, fail log the first and the fourth error.
                if (!failing) Platform::Debug::LogException(std::current_exception());
                failing = true;
            }
            co_await Platform::Tasks::Delay(self->hintUpdateRate, Platform::TimeBase::Game, token);
        }
    } catch (const System::OperationCanceledException&) {}
}

void HolderHints::OnDisable() {
    if (loop) loop->Cancel();
}

void HolderHints::OnDestroy() { OnDisable(); }

// Runs a pass at once, so a change of setting shows without waiting for the loop.
void HolderHints::UpdateHighlight(Popups::Setting setting) {
    _highlight = Popups::HasFlag(setting, Popups::Setting::Glow) && Enabled();
    HintCards();
}

std::vector<Cards::ViewCard*> HolderHints::MyCards() const {
    return DataBehaviourFramework::EnsureNotNull(playerCardHolder)->PeekAllCards();
}

void HolderHints::HintCards() {
    if (!_stateAdapter || !throwJudge) {
        Platform::Debug::Log("No cards!");
        return;
    }
    auto cards = MyCards();
    // With the glow off every card is cleared, which also removes highlights left by earlier
    // passes, and the rules are not asked.
    if (!_highlight) {
        for (auto* card : cards)
            card->SetHighlight(false);
        return;
    }
    // One look at the table serves every card of the pass.
    auto playable = throwJudge->Playable();
    bool defender = _stateAdapter->IsMeDefender();
    for (auto* card : cards) {
        auto face = card->ShownCard();
        if (!face) {
            if (defender) card->SetHighlight(false);
            continue;
        }
        const auto* entry = playable.Find(*face);
        // A card missing from the playable set does not glow. One with only Attack set glows for a
        // non-defender and stays dark for the defender, who needs a cover or a transfer.
        bool glow = entry && (defender ? (entry->CanCover() || entry->Translate) : entry->Attack);
        card->SetHighlight(glow);
    }
}

void HolderHints::Disable() {
    SetEnabled(false);
    HintCards();
}

} // namespace Gameplay::TableViewPlayer
