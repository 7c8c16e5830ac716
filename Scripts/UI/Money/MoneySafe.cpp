/*
 * Builds the pot from a back, a chest, a coin and a text, and animates its sum. Every change goes
 * through UpdateValue, which stores the new sum at once and lets a tween bring the label after it,
 * so CurrentSum() can be ahead of the number on screen. Receiving money first waits for a coin
 * flight if the context has a flow, then adds the count.
 */
#include "Scripts/UI/Money/MoneySafe.h"

#include <charconv>
#include <limits>

#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Money/Coin.h"
#include "Scripts/UI/Money/MoneySums.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace UI::Money {

using Platform::Rendering::Color;
namespace Controls = Platform::UI::DefaultControls;

namespace {

using Box = UI::Popups::PopupLook::Box;

// The safe's geometry on the 1920x1080 canvas (before its scale), from its centre: the chest at the left
// with the spinning coin on it, the sum on a pill to its right.
struct Layout {
    static constexpr Platform::Vector2 safe{360, 120};
    static constexpr Box back{{30, 0}, {300, 84}};
    // Spans -184 to -56 across, covering the left end of the back, which starts at -120; the sum's
    // box starts at -50, just clear of the chest.
    static constexpr Box chest{{-120, 6}, {128, 128}};
    static constexpr Box spinner{{-78, -30}, {60, 60}};
    static constexpr Box sum{{60, 0}, {220, 80}};
    static constexpr int sumFont = 52;
};

} // namespace

MoneySafe& MoneySafe::Create(Platform::SceneObject& parent, Platform::Vector2 position, float scale) {
    auto& root = Controls::CreateRect(parent, "MoneySafe", position, Layout::safe);
    // Only the root is scaled and its children inherit that, so the sizes below stay in unscaled
    // units; a scale of 0.5 makes the pot 180 by 60.
    root.SetLocalScale({scale, scale});
    auto& back = Controls::CreateImage(root, "Back", Color::White(), Layout::back.position, Layout::back.size);
    const int w = static_cast<int>(Layout::back.size.x), h = static_cast<int>(Layout::back.size.y);
    back.sprite = UI::Popups::PopupLook::RoundedRect(w, h, h / 2, Color::FromRgba8(36, 22, 12, 230),
                                                     Color::FromRgba8(226, 178, 64), 3);
    back.raycastTarget = false;
    auto& chest = Controls::CreateImage(root, "Chest", Color::White(), Layout::chest.position, Layout::chest.size);
    chest.sprite = Art::Chest(static_cast<int>(Layout::chest.size.x));
    chest.raycastTarget = false;
    // The coin on the chest spins on every change; the chest takes the coins in.
    auto& badge =
        Controls::CreateImage(root, "Spinner", Color::White(), Layout::spinner.position, Layout::spinner.size);
    badge.sprite = Coin::SpinFrames().front();
    badge.raycastTarget = false;
    auto& text = Controls::CreateText(root, "Sum", "0", Layout::sumFont, Layout::sum.position, Layout::sum.size);
    text.fontStyle = Platform::Rendering::FontStyle::Bold;
    text.color = Color::FromRgba8(255, 226, 120);
    text.raycastTarget = false;

    auto& safe = root.AddComponent<MoneySafe>();
    safe._acceptPoint = chest.GameObject().Handle();
    safe._spinner = badge.GameObject().Handle();
    safe._text = Platform::RefOf(&text);
    return safe;
}

// Attaching keeps the sum: start and target are equal, so the label counts to the number it stands
// for and the spinner turns once.
void MoneySafe::ApplyContext(const std::shared_ptr<const Context>&) { UpdateValue(_currentSum, false); }

void MoneySafe::ReceiveMoneyFrom(std::int32_t count, Platform::Ref<Platform::SceneObject> source) {
    Receive(count, std::move(source)).Detach();
}

Platform::Tasks::Task<void> MoneySafe::Receive(std::int32_t count, Platform::Ref<Platform::SceneObject> source) {
    auto self = Platform::RefOf(this);
    auto* flow = Ctx().MoneyFlow;
    if (flow) co_await flow->SplashAndMoveFlow(std::move(source), _acceptPoint);
    if (!self) co_return;
    // The sum is read after the wait: with 100 in the pot, 50 on the way and 30 drawn meanwhile,
    // it goes from 70 to 120. MoneyFlow completes a cancelled flight normally too, so the count is
    // added all the same.
    UpdateValue(SaturatingAdd(_currentSum, count), false);
}

void MoneySafe::DrawMoney(std::int32_t count) { UpdateValue(SaturatingSubtract(_currentSum, count), false); }

void MoneySafe::SetForceMoney(std::int32_t bet) { UpdateValue(bet, false); }

void MoneySafe::Clear() { UpdateValue(0, true); }

void MoneySafe::Show(std::int32_t value) {
    auto* text = _text.Get();
    if (!text) return;
    // The longest value, -2147483648, takes 11 characters, so the conversion fits. It writes no
    // terminator, which is why the length comes from `end`.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string_view shown(digits, static_cast<std::size_t>(end - digits));
    // The label is rasterised again only when its text changes; a step that shows the same number is free.
    if (text->text != shown) text->text.assign(shown);
}

void MoneySafe::UpdateValue(std::int32_t target, bool immediate) {
    // Counting starts from the previous target, not from the number on show: a run from 0 to 100
    // that is cut short at 40 by a new target of 250 goes on from 100.
    std::int32_t start = _currentSum;
    _currentSum = target;
    // Two running counts would both write the label.
    if (_currentTextUpdate) _currentTextUpdate->Kill();
    auto self = Platform::RefOf(this);
    _currentTextUpdate =
        Platform::Tweening::Int(start, target, immediate ? 0.f : _textUpdateDuration, [self](int value) {
            if (auto* safe = self.Get()) safe->Show(value);
        });
    _currentTextUpdate->SetTarget(this, Life());
    // Written directly, so the label is right on return without relying on a step of the
    // zero-length tween.
    if (immediate) Show(target);
    if (!immediate)
        if (auto* spinner = _spinner.Get())
            Platform::Tweening::LocalRotate(*spinner, spinner->LocalRotation() + _spinDelta, _spinDuration)
                ->SetEase(_spinEase);
}

} // namespace UI::Money
