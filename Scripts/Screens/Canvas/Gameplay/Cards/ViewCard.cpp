/*
 * Switches a card view between its face-down and face-up look and moves, turns and scales it with
 * tweens. The look is a pointer to a shared state object, and setting it changes the images, the
 * sprite and the object name along with it. MoveTo, SetScale and Place each record the end value
 * and a weak handle of the tweens they start. Place reads these records back to tell a view that
 * has arrived or is under way from one that needs new tweens.
 */
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"

#include <cmath>
#include <unordered_map>

#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardImageMaster.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"
#include "ZuzezCore/Data/OutOfRange.h"

namespace Gameplay::Cards {

const ViewCard::State& ViewCard::State::hidden() { return Hidden::instance(); }

const ViewCard::State::Hidden& ViewCard::State::Hidden::instance() {
    static const Hidden one;
    return one;
}

const ViewCard::State::Shown& ViewCard::State::Shown::From(const ZuzezCore::CardData& card) {
    // The factory cache: kept for the whole process, so every table and dialog shares the states.
    static std::unordered_map<ZuzezCore::CardData, std::unique_ptr<const Shown>> FactoryCache;
    // A state is built only on the first request for its card. The map holds it by pointer, so
    // references handed out earlier stay valid as the map grows, which comparing states by address
    // relies on.
    auto it = FactoryCache.find(card);
    if (it == FactoryCache.end()) it = FactoryCache.emplace(card, std::unique_ptr<const Shown>(new Shown(card))).first;
    return *it->second;
}

void ViewCard::Awake() { rectTransform = GameObject().GetRectTransform(); }

void ViewCard::SetCurrentState(const State* value) {
    // A null value fails this cast and also differs from the hidden state below, so it reaches the
    // throw at the end before anything has changed.
    if (auto* shown = dynamic_cast<const State::Shown*>(value)) {
        state = shown;
        if (sheet) sheet->SetEnabled(false);
        if (cardImage) cardImage->SetEnabled(true);
        GameObject().SetName(shown->ToString());
        auto* master = DataBehaviourFramework::EnsureNotNull(cardImageMaster);
        if (cardImage) cardImage->sprite = master->Get(shown->CardData());
        return;
    }
    // There is a single hidden state, so comparing addresses is enough.
    if (value == &State::hidden()) {
        state = value;
        if (sheet) sheet->SetEnabled(true);
        // The back covers the face: drawing both would blend the card twice.
        if (cardImage && sheet) cardImage->SetEnabled(false);
        GameObject().SetName("hidden");
        return;
    }
    ZuzezCore::Data::ThrowOutOfRange("value");
}

std::optional<ZuzezCore::CardData> ViewCard::ShownCard() const {
    if (auto* shown = dynamic_cast<const State::Shown*>(state)) return shown->CardData();
    return std::nullopt;
}

bool ViewCard::Active() const { return GameObject().ActiveSelf(); }
void ViewCard::SetActive(bool value) { GameObject().SetActive(value); }
bool ViewCard::Shadow() const { return shadow && shadow->Enabled(); }
void ViewCard::SetShadow(bool value) {
    if (shadow) shadow->SetEnabled(value);
}
bool ViewCard::Highlight() const { return highlight && highlight->Enabled(); }
void ViewCard::SetHighlight(bool value) {
    // The current value is compared first, so repeating the same setting leaves the image
    // untouched.
    if (highlight && highlight->Enabled() != value) highlight->SetEnabled(value);
}

Gameplay::Dragable& ViewCard::Dragable() const {
    if (!_dragable) throw System::NullReferenceException("Dragable is null on " + GameObject().Name());
    return *_dragable;
}

// Until Awake has filled rectTransform, the position goes to the object's local position instead.
void ViewCard::SetAnchoredPosition(Platform::Vector2 position) {
    if (rectTransform)
        rectTransform->anchoredPosition = position;
    else
        GameObject().SetLocalPosition(position);
}

void ViewCard::SetScale(float scale, float duration) {
    scaling.to = StandardScale * scale;
    scaling.tween = Platform::Tweening::Scale(GameObject(), scaling.to, duration);
}

namespace {
// Closer than this is there: a finished tween lands exactly, a world position read back is off by rounding.
constexpr float Close = 0.01f;

bool Near(Platform::Vector2 a, Platform::Vector2 b) {
    return std::abs(a.x - b.x) < Close && std::abs(a.y - b.y) < Close;
}
bool NearAngle(float a, float b) {
    // Angles are compared around the circle: 359.995 and 0 differ by 359.995, but the other way
    // round by only 0.005, which counts as near. Whole turns drop out in fmod, so 725 and 5 are
    // equal.
    float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d) < Close;
}
} // namespace

// The caller gets the shared tween while the view keeps just a weak handle, so the record stops
// counting as a heading once the tween is gone or inactive.
std::shared_ptr<Platform::Tweening::Tweener<Platform::Vector2>> ViewCard::MoveTo(Platform::Vector2 to, float duration) {
    auto tween = Platform::Tweening::Move(GameObject(), to, duration);
    moving.to = to;
    moving.tween = tween;
    return tween;
}

bool ViewCard::IsAtOrMovingTo(Platform::Vector2 to) const {
    return moving.Towards(to) || Near(GameObject().WorldPosition(), to);
}

void ViewCard::Place(Platform::SceneObject& anchor, float duration, float holdScale, float changeScaleDuration) {
    // A dragged view follows the pointer, and a tween started now would pull it away.
    if (_dragable && _dragable->IsDragging()) return;
    auto& object = GameObject();
    const Platform::Vector2 to = anchor.WorldPosition(), scale = StandardScale * holdScale;
    const float turn = anchor.WorldRotation();
    // Restarting a move that already heads there would ease it out again and again: it would never land.
    if (IsAtOrMovingTo(to) && (turning.Towards(turn) || NearAngle(object.WorldRotation(), turn)) &&
        (scaling.Towards(scale) || Near(object.LocalScale(), scale)))
        return;
    // The old tweens must be killed before the new ones start, as a kill afterwards would stop
    // those too. Position, turn and scale are all restarted together, even if just one of them was
    // off.
    Platform::Tweening::Kill(object);
    MoveTo(to, duration);
    turning.to = turn;
    turning.tween = Platform::Tweening::Rotate(object, turn, duration);
    SetScale(holdScale, changeScaleDuration);
}

void ViewCard::ThrowIfNull(const ViewCard* viewCard) {
    if (!viewCard) throw System::NullReferenceException();
}

} // namespace Gameplay::Cards
