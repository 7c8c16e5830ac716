#pragma once
// One card view of the table: face up or face down, with a shadow and a highlight frame, and a Dragable.
// Views are made once per card and game and then travel between the holders of the table.
#include <memory>
#include <string>

#include "Platform/Tweening/Tween.h"

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"
#include "ZuzezCore/Cards/CardData.h"

namespace Platform::UI {
class Image;
class RectTransform;
} // namespace Platform::UI

namespace Gameplay {
class CardImageMaster;
class Dragable;
} // namespace Gameplay

namespace Gameplay::Cards {

class ViewCard : public Platform::Component {
public:
    // The face of a view. States are compared by identity: two views show the same card exactly when their
    // states are the same object.
    class State {
    public:
        class Hidden;
        class Shown;
        virtual ~State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        virtual std::string ToString() const = 0;
        // The shared face-down state.
        static const State& hidden();

    protected:
        State() = default;
    };

    static constexpr Platform::Vector2 StandardScale{1, 1};

    // Set by the template.
    Platform::UI::Image* cardImage = nullptr;
    Platform::UI::Image* sheet = nullptr;
    Platform::UI::Image* shadow = nullptr;
    Platform::UI::Image* highlight = nullptr;
    Gameplay::Dragable* _dragable = nullptr;
    Gameplay::CardImageMaster* cardImageMaster = nullptr;

    const State* CurrentState() const noexcept { return state; }
    // Null: ArgumentOutOfRangeException naming "value", nothing changed.
    void SetCurrentState(const State* value);
    void SetCurrentState(const State& value) { SetCurrentState(&value); }
    // The card shown, or none for a face-down view.
    std::optional<ZuzezCore::CardData> ShownCard() const;

    bool Active() const;
    void SetActive(bool value);
    bool Shadow() const;
    void SetShadow(bool value);
    bool Highlight() const;
    void SetHighlight(bool value);
    Gameplay::Dragable& Dragable() const;

    void SetAnchoredPosition(Platform::Vector2 position);
    void SetScale(float scale, float duration);
    void RestoreScale(float duration) { SetScale(1, duration); }
    // Moves, turns and scales the view onto `anchor`; a view being dragged is left alone, and so is a view
    // already there or on its way there, so a table laid out again and again comes to rest.
    void Place(Platform::SceneObject& anchor, float duration, float holdScale, float changeScaleDuration);
    // A world move that Place and IsAtOrMovingTo know of.
    std::shared_ptr<Platform::Tweening::Tweener<Platform::Vector2>> MoveTo(Platform::Vector2 to, float duration);
    // At `to`, or moving there by MoveTo or Place.
    bool IsAtOrMovingTo(Platform::Vector2 to) const;

    static void ThrowIfNull(const ViewCard* viewCard);

protected:
    void Awake() override;

private:
    // The last move, turn and scale begun here, with their ends.
    template <class T>
    struct Heading {
        T to{};
        std::weak_ptr<Platform::Tweening::Tween> tween;
        bool Towards(const T& value) const { return value == to && !tween.expired() && tween.lock()->IsActive(); }
    };

    const State* state = &State::hidden();
    Platform::UI::RectTransform* rectTransform = nullptr;
    Heading<Platform::Vector2> moving, scaling;
    Heading<float> turning;
};

class ViewCard::State::Hidden final : public ViewCard::State {
public:
    static const Hidden& instance();
    std::string ToString() const override { return "(hidden)"; }

private:
    Hidden() = default;
};

// Interned: one instance per card for the life of the process.
class ViewCard::State::Shown final : public ViewCard::State {
public:
    static const Shown& From(const ZuzezCore::CardData& card);
    const ZuzezCore::CardData& CardData() const noexcept { return card; }
    std::string ToString() const override { return card.ToString(); }

private:
    explicit Shown(ZuzezCore::CardData card) : card(card) {}
    ZuzezCore::CardData card;
};

} // namespace Gameplay::Cards

ZUZEZ_TYPE_NAME(Gameplay::Cards::ViewCard, "Gameplay.Cards.ViewCard");
ZUZEZ_TYPE_NAME(Gameplay::Cards::ViewCard::State::Hidden, "Gameplay.Cards.ViewCard+State+Hidden");
ZUZEZ_TYPE_NAME(Gameplay::Cards::ViewCard::State::Shown, "Gameplay.Cards.ViewCard+State+Shown");
