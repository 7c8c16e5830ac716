/*
 * Keeps the attacking and covering cards of the table in slots, one slot for each child object.
 * Render pops missing views from the shared source and puts them in through SetAt and CoverAt, and
 * the slot then parents, scales and flies them into place. Pop, Dettach and Free make slots let go
 * of cards. While the component is enabled, a periodic loop sends back cards that are neither at
 * their place nor heading there. Awake must have built the slots before cards arrive, and Init
 * must have supplied the trump before CanCover judges a face-up card.
 */
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "Common/System/Console.h"
#include "Common/System/TextForm.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Scripts/Screens/Canvas/Gameplay/CardTransferManager.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"

namespace Gameplay {

using Cards::ViewCard;

FightTableView::SlotException::SlotException(std::string_view className, int slotId)
    : System::Exception(fmt::format("{0} on slot {1}", className, slotId)), slotId(slotId) {}

// ---- Slot ----

FightTableView::Slot::Slot(int id, Platform::SceneObject* transform, std::function<Platform::Vector2()> offset,
                           float cardScale, float cardChangeScaleDuration)
    : _id(id), _transform(transform), _offset(std::move(offset)), _cardScale(cardScale),
      _cardChangeScaleDuration(cardChangeScaleDuration) {
    Platform::Debug::Log(std::string("Slot creted , transform is null ") + (transform ? "False" : "True"));
}

Platform::SceneObject& FightTableView::Slot::Transform() const {
    // A destroyed object is treated like a missing one, so no card is parented to it.
    if (!_transform || _transform->IsDestroyed()) throw System::NullReferenceException("Slot transform is null");
    return *_transform;
}

void FightTableView::Slot::Set(ViewCard* card) {
    // Setting the card that is already here is allowed, and Reattach depends on it to send the
    // card back. This check precedes the null check, so null on an occupied slot reports the
    // occupied slot.
    if (_setCard && _setCard != card) throw SetCardAlreadyPresentedException(_id);
    if (!card) throw System::ArgumentNullException("Value cannot be null. (Parameter 'card')");
    _setCard = card;
    card->SetScale(_cardScale, _cardChangeScaleDuration);
    card->GameObject().SetParent(&Transform(), true);
    // The attacking card goes first among the slot's children and the covering card last, which
    // keeps their order fixed when either is attached again.
    card->GameObject().SetSiblingIndex(0);
    Fly(*card, Position() + _offset());
}

void FightTableView::Slot::Cover(ViewCard* card) {
    // A covering card needs an attacking one beneath it, so the order of calls is Set, then Cover.
    if (!_setCard) throw SetCardIsNullException(_id);
    if (_coverCard && _coverCard != card) throw CoverCardAlreadyPresentedException(_id);
    if (!card) throw System::ArgumentNullException("Value cannot be null. (Parameter 'card')");
    _coverCard = card;
    card->SetScale(_cardScale, _cardChangeScaleDuration);
    card->GameObject().SetParent(&Transform(), true);
    // The card is already a child here, so the last index is the count less one: with two children
    // it is 1.
    card->GameObject().SetSiblingIndex(static_cast<int>(Transform().Children().size()) - 1);
    Fly(*card, Position());
}

// Only clears the slot's pointer; the view keeps its parent, position and tweens. A null argument
// would match an empty place, so callers pass a real card. The result tells whether the card was
// here.
bool FightTableView::Slot::Forget(const ViewCard* card) noexcept {
    if (_coverCard == card) {
        _coverCard = nullptr;
        return true;
    }
    if (_setCard == card) {
        _setCard = nullptr;
        return true;
    }
    return false;
}

void FightTableView::Slot::Reattach() {
    // Cards at their target or flying to it are skipped; otherwise each pass of the loop would
    // start their flight afresh.
    if (_setCard && !_setCard->IsAtOrMovingTo(Position() + _offset())) Set(_setCard);
    if (_coverCard && !_coverCard->IsAtOrMovingTo(Position())) Cover(_coverCard);
}

// The flight is started and not waited for, so Set and Cover return while the card is still on its
// way.
void FightTableView::Slot::Fly(ViewCard& card, Platform::Vector2 target) {
    Platform::Tweening::Rotate(card.GameObject(), 0, TurnUprightDuration);
    CardTransferManager::Instance().Transfer(card, target).Detach();
}

// ---- View ----

void FightTableView::Awake() {
    auto& children = GameObject().Children();
    _slots.reserve(children.size());
    // The child index becomes the slot id, so an id can be used directly as an index into the
    // slots. The offset is passed as a function and computed anew at each use, so it follows the
    // screen height: 0.1 at a height of 1000 gives 100.
    for (std::size_t i = 0; i < children.size(); ++i)
        _slots.emplace_back(
            static_cast<int>(i), children[i], [this] { return offset * Platform::UI::Canvas::ScreenHeight(); },
            _cardScale, _cardChangeScaleDuration);
}

namespace {
Platform::Tasks::Task<void> ReattachLoop(Platform::Ref<FightTableView> view, Platform::Tasks::CancellationToken token,
                                         std::function<void(FightTableView&)> step) {
    try {
        while (true) {
            co_await Platform::Tasks::Delay(FightTableView::ReattachPeriod, Platform::TimeBase::Game, token);
            // The view may have been destroyed during the wait, so the reference is tested before
            // each step. Cancelling the token ends the loop quietly through the exception caught
            // below.
            if (!view) co_return;
            step(*view);
        }
    } catch (const System::OperationCanceledException&) { co_return; } catch (...) {
        // One failing step ends the re-attach for good.
        Platform::Debug::LogException(std::current_exception());
    }
}
} // namespace

void FightTableView::OnEnable() {
    // Each enabling gets a fresh token source, because a cancelled one stays cancelled.
    reattach.emplace();
    ReattachLoop(Platform::RefOf(this), reattach->Token(), [](FightTableView& v) { v.Reattach(); }).Detach();
}

// Can be called twice, as when OnDestroy follows a disable: the second call finds no source and
// does nothing.
void FightTableView::OnDisable() {
    if (reattach) reattach->Cancel();
    reattach.reset();
}

void FightTableView::OnDestroy() { OnDisable(); }

void FightTableView::Reattach() {
    for (auto& slot : _slots)
        slot.Reattach();
}

void FightTableView::Init(ZuzezCore::Suit trump) { cardJudge.emplace(trump); }

void FightTableView::Render(const ZuzezCore::Data::FieldData& fieldData,
                            ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) {
    const auto& slots = fieldData.SlotDatas;
    // Rendering only adds cards; those gone from the data leave through Pop, Dettach or Free. The
    // attacker is handled before the defender because Cover requires a set card. If the data has a
    // card at an index beyond the table's slots, CheckIndex throws instead of the card being
    // passed over.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int index = static_cast<int>(i);
        bool known = i < _slots.size();
        if (slots[i].AttackerCard && !(known && _slots[i].IsSet()))
            SetAt(viewCards.Pop(slots[i].AttackerCard->CardData, *this), index);
        if (slots[i].DefenderCard && !(known && _slots[i].IsCovered()))
            CoverAt(viewCards.Pop(slots[i].DefenderCard->CardData, *this), index);
    }
}

void FightTableView::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_slots.size()))
        throw System::IndexOutOfRangeException(fmt::format("Index {0} is out of range", index));
}

void FightTableView::SetAt(ViewCard& card, int index) {
    CheckIndex(index);
    _slots[index].Set(&card);
    // Notified after the slot has changed, so listeners see the new card in it. Setting a card
    // raises the same signal as covering one.
    _covered.Notify();
    card.SetHighlight(false);
}

void FightTableView::CoverAt(ViewCard& card, int index) {
    CheckIndex(index);
    _slots[index].Cover(&card);
    _covered.Notify();
    card.SetHighlight(false);
}

namespace {
// The card of a field view; every holder hands cards over face up, so a face-down one is a broken cast.
ZuzezCore::CardData FaceOf(const ViewCard& view) {
    auto card = view.ShownCard();
    if (!card) throw System::InvalidCastException();
    return *card;
}
} // namespace

ViewCard& FightTableView::Pop(const ZuzezCore::CardData& card) {
    for (auto& slot : _slots) {
        // The covering card is looked at before the one it covers. The view is found by its face,
        // so a face-down view met on the way ends the search with the cast exception.
        for (ViewCard* view : {slot.CoveredCard(), slot.SetCard()}) {
            if (view && FaceOf(*view) == card) {
                slot.Forget(view);
                return *view;
            }
        }
    }
    throw System::InvalidOperationException("Sequence contains no matching element");
}

FightTableView::Slot* FightTableView::GetNearestSlotOrNull(Platform::Vector2 position, bool freeRequire,
                                                           float& distance) {
    // Infinity lets the first acceptable slot win, and it stays, with a null result, when none
    // qualifies. On a tie the earlier slot is kept. With distances of 30 and 50 and the nearer
    // slot not free, freeRequire picks the second and reports 50.
    distance = std::numeric_limits<float>::infinity();
    Slot* best = nullptr;
    for (auto& slot : _slots) {
        float d = Platform::Vector2::Distance(slot.Position(), position);
        if (d < distance && (!freeRequire || slot.IsFree())) {
            best = &slot;
            distance = d;
        }
    }
    return best;
}

std::optional<int> FightTableView::GetNextFreeSlotOrNull() const {
    for (const auto& slot : _slots)
        if (slot.IsFree()) return slot.Id();
    return std::nullopt;
}

bool FightTableView::AllSlotsIsFree() const {
    for (const auto& slot : _slots)
        if (!slot.IsFree()) return false;
    return true;
}

FightTableView::Slot& FightTableView::GetSlot(int id) {
    CheckIndex(id);
    return _slots[id];
}

int FightTableView::GetSlotWithSetCard(const std::optional<ZuzezCore::CardData>& card) const {
    // No card given leads straight to the exception. A face-down view has no shown card, so it
    // cannot equal the one searched for.
    if (card)
        for (const auto& slot : _slots)
            if (slot.SetCard() && slot.SetCard()->ShownCard() == card) return slot.Id();
    throw System::Exception("Card not found");
}

bool FightTableView::CanSetAny() const {
    for (const auto& slot : _slots)
        if (!slot.IsSet()) return true;
    return false;
}

std::vector<ViewCard*> FightTableView::CanCover(const ViewCard& card) const {
    std::vector<ViewCard*> out;
    auto face = card.ShownCard();
    // A face-down card covers nothing, and this answer comes before the judge is needed.
    if (!face) return out;
    if (!cardJudge) throw System::NullReferenceException("Card judge is null");
    for (const auto& slot : _slots) {
        if (!slot.IsSet() || slot.IsCovered()) continue;
        try {
            // The judge returns the stronger of the two cards, so the given card can cover when
            // the answer is its own face. An exception is written to the console and rules out
            // just that slot, while the others are still tried.
            if (cardJudge->Stronger(FaceOf(*slot.SetCard()), *face) == *face) out.push_back(slot.SetCard());
        } catch (const std::exception& e) { System::Console::WriteLine(e.what()); }
    }
    return out;
}

bool FightTableView::IsFree(int id) { return GetSlot(id).IsFree(); }

// Unlike Pop, it looks for the view itself and not its face, and does nothing when no slot holds
// it.
void FightTableView::Dettach(const ViewCard& card) {
    for (auto& slot : _slots)
        if (slot.Forget(&card)) return;
}

// Lists each slot's attacking card directly before its covering card and leaves the slots
// unchanged.
std::vector<ViewCard*> FightTableView::PeekAllCards() const {
    std::vector<ViewCard*> out;
    for (const auto& slot : _slots) {
        if (slot.SetCard()) out.push_back(slot.SetCard());
        if (slot.CoveredCard()) out.push_back(slot.CoveredCard());
    }
    return out;
}

// An empty table counts as all covered, since only slots with an attacking card can fail the test.
bool FightTableView::IsAllCovered() const {
    for (const auto& slot : _slots)
        if (slot.IsSet() && !slot.IsCovered()) return false;
    return true;
}

std::vector<ViewCard*> FightTableView::Free() {
    std::vector<ViewCard*> out;
    for (auto& slot : _slots) {
        // The two pointers are copied into the list first, so Forget can clear the slot during the
        // loop.
        for (ViewCard* view : {slot.SetCard(), slot.CoveredCard()}) {
            if (!view) continue;
            // Stops flights still under way, so the new holder receives a view that nothing moves.
            Platform::Tweening::Kill(view->GameObject());
            slot.Forget(view);
            out.push_back(view);
        }
    }
    // Sent once after all slots are emptied, even if there was no card to free.
    _freed.Notify();
    return out;
}

void FightTableView::ResetObject() {
    // The returned views are dropped from the slots, not destroyed. With the judge gone as well,
    // CanCover throws for a face-up card until Init is called again.
    Free();
    cardJudge.reset();
}

} // namespace Gameplay
