/*
 * Keeps a hand of cards on a pool of slot objects: a slot is either active and paired with a view
 * in _slotCardMap, or inactive on the _freeSlots stack. AddCards makes pairs in a main-thread job
 * and TakeOut undoes them; both ask for a layout, and QueueLayout merges such requests into one
 * job. AttachToSlot is that layout: it matches cards to slots from left to right and sends them
 * there. A periodic task repeats it while the component is enabled. Cards are sorted by value only
 * once SetTrump has been called.
 */
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "Common/System/TextForm.h"
#include "Platform/Log/Debug.h"
#include "Platform/Services/WallClock.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/Utils/ComponentUtils.h"

namespace Gameplay::TableViewPlayer {

using Cards::ViewCard;

PlayerCardHolder::CardComparer::CardComparer(ZuzezCore::Suit trump) : trump(trump) {
    Platform::Debug::Log(std::string("Holder created with trump ") + System::ToString(trump));
}

// With ranks below 99, trumps come first, then face-down cards, then the other suits in enum
// order. For example, a trump of rank 6 gives -94, a hidden card -1, and rank 10 in a non-trump
// suit numbered 2 gives 210.
int PlayerCardHolder::CardComparer::Value(const ViewCard& view, ZuzezCore::Suit trump) {
    auto card = view.ShownCard();
    if (!card) return -1;
    int rank = static_cast<int>(card->Rank);
    if (card->Suit == trump) return -100 + rank;
    return static_cast<int>(card->Suit) * 100 + rank;
}

// The first child serves as the pattern for the pool and is itself one of the slots: a slotCount
// of 36 makes 35 copies, and a slotCount of 1 or less still leaves one slot. Copies take over only
// the name and the rectangle.
void PlayerCardHolder::Awake() {
    auto& self = GameObject();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  Platform::Services::IWallClock::Current().Now().time_since_epoch())
                  .count();
    _random.seed(static_cast<std::uint32_t>(ms % 1000));
    if (self.Children().empty()) throw System::NullReferenceException("The hand has no slot object: " + Path());
    Platform::SceneObject* first = self.Children().front();
    _slots.reserve(static_cast<std::size_t>(std::max(slotCount, 1)));
    _slots.push_back(first);
    auto* firstRect = first->GetRectTransform();
    for (int i = 1; i < slotCount; ++i) {
        auto& copy = self.GetScene().CreateObject(first->Name() + " (" + std::to_string(i) + ")", &self);
        if (firstRect) {
            auto& rect = copy.AddComponent<Platform::UI::RectTransform>();
            rect.anchorMin = firstRect->anchorMin;
            rect.anchorMax = firstRect->anchorMax;
            rect.pivot = firstRect->pivot;
            rect.sizeDelta = firstRect->sizeDelta;
            rect.anchoredPosition = firstRect->anchoredPosition;
        }
        _slots.push_back(&copy);
    }
    // Pushed from last to first, so the first slot ends on top of the stack and is handed out
    // first.
    for (auto it = _slots.rbegin(); it != _slots.rend(); ++it) {
        (*it)->SetActive(false);
        _freeSlots.push(*it);
    }
    _slotCardMap.reserve(_slots.size());
    scratchSlots.reserve(_slots.size());
    scratchViews.reserve(_slots.size());
}

namespace {
// Runs detached, with nobody to receive an exception, so cancellation is caught here as the normal
// end. The hand is held weakly and tested after each delay, as it may be destroyed during the
// wait.
Platform::Tasks::Task<void> PeriodicLayout(Platform::Ref<PlayerCardHolder> hand,
                                           Platform::Tasks::CancellationToken token) {
    try {
        while (true) {
            co_await Platform::Tasks::Delay(PlayerCardHolder::LayoutPeriod, Platform::TimeBase::Game, token);
            if (!hand) co_return;
            hand->AttachToSlot();
        }
    } catch (const System::OperationCanceledException&) {}
}
} // namespace

void PlayerCardHolder::OnEnable() {
    periodic.emplace();
    PeriodicLayout(Platform::RefOf(this), periodic->Token()).Detach();
}

void PlayerCardHolder::OnDisable() {
    if (periodic) periodic->Cancel();
    periodic.reset();
}

// Harmless after an earlier OnDisable, because `periodic` is empty by then.
void PlayerCardHolder::OnDestroy() { OnDisable(); }

std::string PlayerCardHolder::Path() const { return Utils::ComponentUtils::FullName(*this); }

void PlayerCardHolder::SetTrump(ZuzezCore::Suit value) {
    trump = value;
    _cardComparer.emplace(value);
}

// However many cards come and go before the job runs, one layout follows. The flag is cleared
// before AttachToSlot, so a request made during the layout, or after it has thrown, can queue
// another.
void PlayerCardHolder::QueueLayout() {
    if (layoutQueued) return;
    layoutQueued = true;
    auto self = Platform::RefOf(this);
    MainThreadDispatcher::AddJobOnNextFrame([self] {
        if (!self) return;
        self->layoutQueued = false;
        self->AttachToSlot();
    });
}

// Cards are not in the hand when this returns: until the job runs, CardsCount does not include
// them and GetCard does not find them. The job holds the hand and the views weakly, and skips a
// view destroyed in the meantime.
void PlayerCardHolder::AddCards(std::vector<ViewCard*> cards) {
    std::vector<Platform::Ref<ViewCard>> views;
    views.reserve(cards.size());
    for (auto* card : cards)
        views.push_back(Platform::RefOf(card));
    auto self = Platform::RefOf(this);
    MainThreadDispatcher::AddJob([self, views = std::move(views)] {
        if (!self) return;
        auto& hand = *self;
        for (const auto& ref : views) {
            auto* view = ref.Get();
            if (!view) continue;
            // Each card needs a slot of its own, so with 36 slots a 37th card throws.
            if (hand._freeSlots.empty()) throw System::InvalidOperationException("Stack empty.");
            auto* slot = hand._freeSlots.top();
            hand._freeSlots.pop();
            slot->SetActive(true);
            view->GameObject().SetParent(hand.cardHoldParent ? hand.cardHoldParent : &hand.GameObject(), true);
            hand._slotCardMap.emplace_back(slot, Platform::RefOf(view));
        }
        hand.QueueLayout();
    });
}

ViewCard& PlayerCardHolder::TakeOut(std::size_t index, bool affectScale) {
    // Copies the pair, because the erase below destroys the element while the view is still needed
    // for the return value. The freed slot goes on top of the stack and is the next one used.
    auto [slot, view] = _slotCardMap[index];
    slot->SetActive(false);
    _freeSlots.push(slot);
    _slotCardMap.erase(_slotCardMap.begin() + static_cast<std::ptrdiff_t>(index));
    if (affectScale) view->RestoreScale(changeScaleDuration);
    QueueLayout();
    return *view;
}

// Matches by the address of the state object, not by its content, so it can also find a face-down
// card.
ViewCard& PlayerCardHolder::GetCard(const ViewCard::State& state, bool affectScale) {
    for (std::size_t i = 0; i < _slotCardMap.size(); ++i)
        if (_slotCardMap[i].second->CurrentState() == &state) return TakeOut(i, affectScale);
    throw System::NullReferenceException("Pair not found");
}

// A face-down view has no shown card and never matches, even if it stands for `card`.
ViewCard& PlayerCardHolder::GetCard(const ZuzezCore::CardData& card, bool affectScale) {
    for (std::size_t i = 0; i < _slotCardMap.size(); ++i)
        if (_slotCardMap[i].second->ShownCard() == card) return TakeOut(i, affectScale);
    throw System::InvalidOperationException(fmt::format("Card not found {0} {1}", card.ToString(), Path()));
}

ViewCard& PlayerCardHolder::GetRandomCard(bool affectScale) {
    // Must come before the distribution: its upper bound is inclusive, and size() - 1 would wrap
    // around on an empty hand.
    if (_slotCardMap.empty()) throw System::InvalidOperationException("Card holder has no cards: " + Path());
    std::uniform_int_distribution<std::size_t> pick(0, _slotCardMap.size() - 1);
    return TakeOut(pick(_random), affectScale);
}

// Empties the hand from the front, so the result keeps the hand's order, and starts restoring each
// card's scale.
std::vector<ViewCard*> PlayerCardHolder::GetAllCards() {
    std::vector<ViewCard*> out;
    while (!_slotCardMap.empty())
        out.push_back(&TakeOut(0, true));
    return out;
}

std::vector<ViewCard*> PlayerCardHolder::PeekAllCards() const {
    std::vector<ViewCard*> out;
    out.reserve(_slotCardMap.size());
    for (const auto& [slot, view] : _slotCardMap)
        out.push_back(view.Get());
    return out;
}

// All or nothing: a single face-down card throws instead of giving a shortened list.
std::vector<ZuzezCore::CardData> PlayerCardHolder::CardRemains() const {
    std::vector<ZuzezCore::CardData> out;
    for (const auto& [slot, view] : _slotCardMap) {
        auto card = view->ShownCard();
        if (!card) throw System::InvalidOperationException("Some cards are hidden");
        out.push_back(*card);
    }
    return out;
}

std::vector<const ViewCard::State*> PlayerCardHolder::ShowCards() const {
    std::vector<const ViewCard::State*> out;
    for (const auto& [slot, view] : _slotCardMap)
        out.push_back(view->CurrentState());
    return out;
}

bool PlayerCardHolder::Holds(const ViewCard& view) const {
    for (const auto& [slot, held] : _slotCardMap)
        if (held.Get() == &view) return true;
    return false;
}

// Safe to repeat at any time: with the same cards and slot positions it arrives at the same
// pairing. Destroyed views go first, and their slots return to the pool, so the steps below can
// read each remaining view.
void PlayerCardHolder::AttachToSlot() {
    // Drop views destroyed with the table before anything reads them.
    std::erase_if(_slotCardMap, [this](const Pair& p) {
        if (p.second) return false;
        p.first->SetActive(false);
        _freeSlots.push(p.first);
        return true;
    });
    auto byX = [](const Platform::SceneObject* a, const Platform::SceneObject* b) {
        return a->WorldPosition().x < b->WorldPosition().x;
    };
    scratchSlots.clear();
    for (const auto& [slot, view] : _slotCardMap)
        scratchSlots.push_back(slot);
    if (arrangeSlots) {
        // The map's order changes with each sort, so the arranger gets the slots in sibling order,
        // which gives a slot a steady place in the list. It may move slots, hence the sort by x
        // comes after it.
        std::sort(scratchSlots.begin(), scratchSlots.end(),
                  [](auto* a, auto* b) { return a->SiblingIndex() < b->SiblingIndex(); });
        arrangeSlots(scratchSlots);
    }
    std::sort(scratchSlots.begin(), scratchSlots.end(), byX);
    if (_cardComparer) {
        scratchViews.clear();
        for (const auto& [slot, view] : _slotCardMap)
            scratchViews.push_back(view.Get());
        // Stable, so cards of equal value, such as several face-down ones, keep their order
        // instead of trading places at each periodic layout.
        std::stable_sort(scratchViews.begin(), scratchViews.end(), *_cardComparer);
        // The i-th card in value order gets the i-th slot from the left. Both lists are copies, as
        // this loop overwrites the pairs they were read from.
        for (std::size_t i = 0; i < _slotCardMap.size(); ++i)
            _slotCardMap[i] = {scratchSlots[i], Platform::RefOf(scratchViews[i])};
    }
    // Left to right, each card drawn over its left neighbour.
    std::sort(_slotCardMap.begin(), _slotCardMap.end(),
              [&byX](const Pair& a, const Pair& b) { return byX(a.first, b.first); });
    for (std::size_t i = 0; i < _slotCardMap.size(); ++i)
        _slotCardMap[i].second->GameObject().SetSiblingIndex(static_cast<int>(i));
    for (const auto& [slot, view] : _slotCardMap)
        view->Place(*slot, duration, holdScale, changeScaleDuration);
}

Platform::Tasks::Task<void> PlayerCardHolder::ShowTrump(ZuzezCore::CardData card, bool isMePlayer) {
    return Reveal(Platform::RefOf(this), card, isMePlayer, showTrump);
}

// The card leaves the hand for the reveal, so layouts do not move it meanwhile, and joins again at
// the end. Another seat's hand does not show which card is the trump, so a random one plays its
// part: it shows `card` at the top and gets its own state back after coming down. With the default
// timing the card is back down after 1 + 0.2 + 0.7 + 0.3 = 2.2 s.
Platform::Tasks::Task<void> PlayerCardHolder::Reveal(Platform::Ref<PlayerCardHolder> self, ZuzezCore::CardData card,
                                                     bool isMePlayer, TrumpShow timing) {
    co_await Platform::Tasks::Delay(timing.preDuration, Platform::TimeBase::Game);
    if (!self) co_return;
    ViewCard& view = isMePlayer ? self->GetCard(card, false) : self->GetRandomCard(false);
    auto viewRef = Platform::RefOf(&view);
    // State and dragging are saved before the sequence changes them, so that its last callback can
    // put both back.
    const ViewCard::State* state = view.CurrentState();
    bool dragable = view.Dragable().Active();
    auto& object = view.GameObject();
    // The last layout's move would pull the card back down under the reveal: it stops where it is.
    Platform::Tweening::Kill(object);
    // Read after the kill, so it is a resting position; from y = 40 with upHeight 100 the card
    // rises to 140 and returns to 40.
    auto start = object.LocalPosition();

    auto up = Platform::Tweening::LocalMove(object, {start.x, start.y + timing.upHeight}, timing.inDuration);
    auto down = Platform::Tweening::LocalMove(object, start, timing.outDuration);
    auto sequence = Platform::Tweening::MakeSequence();
    sequence->SetTarget(&object, object.Handle().Life());
    sequence->Append(up);
    // The callbacks hold the view weakly, since the card may be destroyed while the sequence is
    // running.
    sequence->AppendCallback([viewRef, card] {
        if (auto* v = viewRef.Get()) {
            v->SetCurrentState(ViewCard::State::Shown::From(card));
            v->Dragable().SetActive(false);
        }
    });
    sequence->AppendInterval(timing.onDuration);
    sequence->Append(down);
    sequence->AppendCallback([viewRef, state, dragable] {
        if (auto* v = viewRef.Get()) {
            v->SetCurrentState(state);
            v->Dragable().SetActive(dragable);
        }
    });
    // Also true when the sequence was killed early, so the wait does not hang; the handles are
    // therefore tested again before use.
    auto ended = [sequence] { return !sequence->IsActive(); };
    co_await Platform::Tasks::WaitUntil(ended);
    if (!self || !viewRef) co_return;
    self->AddCards({viewRef.Get()});
}

// Unlike GetAllCards, leaves the scale of the cards alone and does not return them; the views
// themselves are not destroyed here.
void PlayerCardHolder::ResetObject() {
    while (!_slotCardMap.empty())
        TakeOut(0, false);
}

} // namespace Gameplay::TableViewPlayer
