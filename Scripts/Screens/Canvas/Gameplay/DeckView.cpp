/*
 * Brings the deck on the table in line with the deck data and hands its card views out one at a
 * time. Render pops views for the trump card and the hidden cards from the shared view source, and
 * LayOut stacks the hidden ones. PopAny gives them away from the front of the list, with the trump
 * card last, and raises Sent for each. The dealing methods that take players or lists of views
 * just throw.
 */
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"

#include <algorithm>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"
#include "ZuzezCore/Data/OutOfRange.h"

namespace Gameplay {

using Cards::ViewCard;

// ---- Counter ----

void DeckCounter::Awake() { startScale = GameObject().LocalScale(); }

void DeckCounter::Render(int count) {
    // The remembered count starts at -1, so the first render writes its text even for 0; later the
    // text is rewritten only when the count changes.
    if (count != shown && countText) {
        countText->text = std::to_string(count);
        shown = count;
    }
    if (count == 0) Hide();
}

void DeckCounter::Hide() { Platform::Tweening::Scale(GameObject(), 0.f, hideDuration)->SetEase(hideEase); }

// Grows back to the scale stored in Awake, since Hide shrinks the object to zero and its current
// scale no longer tells the size.
void DeckCounter::Show() { Platform::Tweening::Scale(GameObject(), startScale, showDuration)->SetEase(showEase); }

// ---- Deck ----

void DeckView::Init(const std::optional<ZuzezCore::CardData>&, int) { throw System::NotImplementedException(); }

void DeckView::FirstSend(const GameplayAdapter::PlayerViews&, const std::vector<ZuzezCore::CardData>&) {
    throw System::NotImplementedException();
}

void DeckView::SendCards(TableViewPlayer::EnemyPlayerView&, int) { throw System::NotImplementedException(); }

void DeckView::SendCards(TableViewPlayer::MeTablePlayerView&, const std::vector<ZuzezCore::CardData>&) {
    throw System::NotImplementedException();
}

void DeckView::InsertCards(std::vector<ViewCard*>) { throw System::NotImplementedException(); }

namespace {
// The running engine's: a new engine starts with no listener.
struct SentEvent {
    System::Event<void()> event;
};
} // namespace

System::Event<void()>& DeckView::Sent() { return Platform::Engine::CurrentService<SentEvent>().event; }

void DeckView::Render(const ZuzezCore::Data::DeckData& deckData,
                      ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) {
    int count = deckData.CardCountRemains();
    if (deckCounter) deckCounter->Render(count);

    auto suit = static_cast<std::size_t>(deckData.Trump);
    // Guards the lookup in suits below, which has four entries: indexes 0 to 3 pass and 4 throws.
    if (suit >= suits.size()) ZuzezCore::Data::ThrowOutOfRange("Trump");
    if (shadow && shadow->Enabled() != (count > 0)) shadow->SetEnabled(count > 0);
    if (suitImage) {
        // The symbol is made transparent instead of being disabled while cards remain: a count of
        // 5 gives clear, 0 gives white.
        suitImage->color = count > 0 ? Platform::Rendering::Color::Clear() : Platform::Rendering::Color::White();
        suitImage->sprite = suits[suit];
    }

    // The trump view is taken once; later renders skip this block until PopAny has given the view
    // away.
    if (deckData.CurrentTrumpCard && !trumpCard) {
        auto& view = viewCards.Pop(*deckData.CurrentTrumpCard, *this);
        trumpCard = &view;
        view.SetActive(true);
        auto& pose = *DataBehaviourFramework::EnsureNotNull(trumpPose);
        // A tween still running on the view would carry it off the pose set below.
        Platform::Tweening::Kill(view.GameObject());
        view.GameObject().SetParent(&pose, true);
        view.GameObject().SetWorldPosition(pose.WorldPosition());
        view.GameObject().SetWorldRotation(pose.WorldRotation());
    }

    for (const auto& card : deckData.HiddenCards) {
        // A card already owned by this deck is passed over, so rendering the same data again pops
        // nothing.
        if (viewCards.IsOwner(card, *this)) continue;
        auto& view = viewCards.Pop(card, *this);
        view.SetCurrentState(ViewCard::State::hidden());
        if (std::find(hiddenCards.begin(), hiddenCards.end(), &view) == hiddenCards.end()) hiddenCards.push_back(&view);
    }
    LayOut();
}

void DeckView::LayOut() {
    auto& self = GameObject();
    // The place follows from the list index: with the default offset of (-1.5, 1.5) the third card
    // lies at (-3, 3). After the front card leaves, each remaining card therefore shifts by one
    // step.
    for (std::size_t a = 0; a < hiddenCards.size(); ++a) {
        auto& view = *hiddenCards[a];
        auto& object = view.GameObject();
        if (object.Parent() != &self) object.SetParent(&self, true);
        object.SetLocalScale({1, 1});
        view.SetActive(true);
        view.SetShadow(false);
        view.SetHighlight(false);
        view.SetCurrentState(ViewCard::State::hidden());
        view.SetAnchoredPosition(cardOffset * static_cast<float>(a));
    }
}

ViewCard& DeckView::PopAny() {
    ViewCard* view = nullptr;
    if (!hiddenCards.empty()) {
        view = DataBehaviourFramework::EnsureNotNull(hiddenCards.front());
        hiddenCards.erase(hiddenCards.begin());
        LayOut();
    } else if (trumpCard) {
        view = trumpCard;
        trumpCard = nullptr;
    } else {
        throw System::InvalidOperationException("No cards");
    }
    view->SetActive(true);
    view->SetShadow(false);
    // Raised once the view is out of the deck's own fields, so a listener that looks at the deck
    // no longer finds it there.
    Sent().Raise();
    return *view;
}

ViewCard& DeckView::Pop(const ZuzezCore::CardData& card) {
    // The card asked for is not searched for: face-down views are interchangeable, so the next one
    // simply takes on the wanted face. That happens after Sent was raised, so listeners still see
    // the earlier state.
    auto& view = PopAny();
    view.SetCurrentState(ViewCard::State::Shown::From(card));
    return view;
}

} // namespace Gameplay
