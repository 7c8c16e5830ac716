/*
 * Builds a label from a pill, a coin and a number, and keeps the number in step with a balance. An
 * amount delivered by the subscription made in ApplyContext is stored by ValueUpdate and written
 * out by Redraw; a label without a context is driven by calling ValueUpdate directly.
 */
#include "Scripts/UI/Money/MoneyHeapWithText.h"

#include "Common/System/TextForm.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Scripts/UI/Money/Coin.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace UI::Money {

using Platform::Rendering::Color;
namespace Controls = Platform::UI::DefaultControls;

MoneyHeapWithText& MoneyHeapWithText::Create(Platform::SceneObject& parent, Platform::Vector2 position,
                                             Platform::Vector2 size) {
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto& back = Controls::CreateImage(parent, "MoneyHeap", Color::White(), position, size);
    back.sprite = UI::Popups::PopupLook::RoundedRect(w, h, h / 2, Color::FromRgba8(16, 32, 24, 235),
                                                     Color::FromRgba8(226, 178, 64), 3);
    back.raycastTarget = false;
    auto& root = back.GameObject();
    float coinSide = size.y * Look::CoinShare;
    // At the default 300 by 72 the coin's side is 79.2 and its centre lies at -150 + 35.64 =
    // -114.36, so it sticks out about 4 units past the pill's left end.
    auto& coin = Controls::CreateImage(root, "Coin", Color::White(), {-size.x * 0.5f + coinSide * Look::CoinInset, 0},
                                       {coinSide, coinSide});
    coin.sprite = Coin::SpinFrames().front();
    coin.raycastTarget = false;
    auto& text = Controls::CreateText(root, "Sum", "0", static_cast<int>(size.y * Look::FontShare),
                                      {coinSide * Look::CoinInset, 0}, {size.x - coinSide * Look::TextCut, size.y});
    text.fontStyle = Platform::Rendering::FontStyle::Bold;
    text.color = Color::FromRgba8(255, 226, 120);
    text.raycastTarget = false;

    auto& heap = root.AddComponent<MoneyHeapWithText>();
    heap._text = Platform::RefOf(&text);
    heap._acceptMoneyPoint = coin.GameObject().Handle();
    heap.Redraw();
    return heap;
}

void MoneyHeapWithText::ApplyContext(const std::shared_ptr<const Context>& context) {
    // The old subscription goes before the check, so a rejected context leaves the label following
    // nothing, with its last number still shown.
    subscription.Dispose();
    if (!context->SelfMoney) throw System::NullReferenceException("SelfMoney is null");
    auto self = Platform::RefOf(this);
    // Going through a Ref turns an amount that arrives after the label is destroyed into a no-op.
    subscription = context->SelfMoney->Amount().Subscribe([self](const std::int32_t& amount) {
        if (auto* heap = self.Get()) heap->ValueUpdate(amount);
    });
}

void MoneyHeapWithText::ValueUpdate(std::int32_t count) {
    _currentValue = count;
    Redraw();
}

void MoneyHeapWithText::Redraw() {
    auto* text = _text.Get();
    // The value is already stored by now, so CurrentValue() stays right even without a text to
    // draw on.
    if (!text) return;
    text->text = useDotsSeparator ? System::GroupDigits(_currentValue, ".") : std::to_string(_currentValue);
}

} // namespace UI::Money
