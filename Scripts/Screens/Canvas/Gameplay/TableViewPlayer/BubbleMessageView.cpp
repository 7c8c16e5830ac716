/*
 * Turns each rendered BubbleMessageData into a scale animation of the bubble object. ApplyRender
 * picks a Show or a Hide, these set the content and start a phase through Begin, and Update then
 * advances that phase through Animate and keeps the bubble's rect fitted to its content. A show
 * restarts the growth from whatever scale the bubble has at that moment. Awake must run first,
 * since it finds the text and the rect that the other methods use unchecked.
 */
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/ChatSystem/SayCode.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"

namespace Gameplay::TableViewPlayer {

std::string BubbleMessageData::ToJson() const {
    nlohmann::ordered_json j;
    j["SayPhrase"] = SayPhrase ? nlohmann::ordered_json(*SayPhrase) : nlohmann::ordered_json(nullptr);
    j["IsShown"] = IsShown;
    return j.dump();
}

// A missing or null SayPhrase gives no phrase and a missing IsShown gives false, so {} reads as a
// hidden bubble; malformed text makes the parser throw.
BubbleMessageData BubbleMessageData::Parse(const std::string& json) {
    auto j = nlohmann::json::parse(json);
    BubbleMessageData data;
    if (j.contains("SayPhrase") && !j["SayPhrase"].is_null()) data.SayPhrase = j["SayPhrase"].get<std::uint8_t>();
    data.IsShown = j.value("IsShown", false);
    return data;
}

std::shared_ptr<DataBehaviourFramework::IData> BubbleMessageData::FromJson(const std::string& json) const {
    return std::make_shared<BubbleMessageData>(Parse(json));
}

void BubbleMessageView::Awake() {
    // Read before the next line zeroes the scale: this is the size that every growth ends at.
    _standardSize = GameObject().LocalScale();
    GameObject().SetLocalScale(_zero);
    text = GameObject().GetComponentInChildren<Platform::UI::Text>(true);
    _rectTransform = GameObject().GetRectTransform();
    if (!text) throw System::NullReferenceException("Bubble text is null on " + GameObject().Name());
    if (!_rectTransform) throw System::NullReferenceException("Bubble rect is null on " + GameObject().Name());
}

void BubbleMessageView::Update() {
    if (phase != Phase::None) {
        Platform::Engine::Current().StayAwake(); // it grows or shrinks every frame
        Animate(Platform::Engine::Current().DeltaTime());
    }
    if (!_target) return;
    auto size = _target->sizeDelta;
    // Compares the squared length, so a content size shorter than about 0.001 units counts as
    // empty and leaves the bubble's size alone.
    if (size.x * size.x + size.y * size.y > 1e-6f) FitToContent(*_target);
}

void BubbleMessageView::FitToContent(const Platform::UI::RectTransform& target) {
    _rectTransform->sizeDelta = target.sizeDelta + padding;
}

void BubbleMessageView::ApplyRender(const BubbleMessageData& data) {
    if (!data.IsShown)
        Hide();
    else if (!data.SayPhrase)
        Show();
    else
        Show(*data.SayPhrase);
}

void BubbleMessageView::Show(std::uint8_t sayCode) {
    if (needToHideFirst) return;
    auto phrase = ChatSystem::PhraseOf(sayCode);
    std::shared_ptr<Platform::Rendering::Sprite> emoji;
    if (!phrase) {
        // A code without a phrase is an index into `emojies`; one past the end is dropped before
        // anything on the bubble changes.
        if (sayCode >= emojies.size()) return;
        if (!Popups::HasFlag(Popups::PopupSettings::Settings().Value(), Popups::Setting::Emoji)) return;
        emoji = emojies[sayCode];
    }
    text->SetEnabled(phrase.has_value());
    if (emojiHolder) emojiHolder->SetEnabled(!phrase);
    text->text = phrase ? std::string(*phrase) : std::string();
    if (phrase) {
        if (auto* rect = text->GameObject().GetRectTransform()) rect->sizeDelta = PhraseSize(sayCode);
        _target = text->GameObject().GetRectTransform();
    } else if (emojiHolder) {
        emojiHolder->sprite = emoji;
        _target = emojiHolder->GameObject().GetRectTransform();
    }
    if (emojiHolder && phrase) emojiHolder->sprite = nullptr;
    if (sayCode < 254)
        Show();
    else
        ShowButNotHide();
}

Platform::Vector2 BubbleMessageView::PhraseSize(std::uint8_t sayCode) {
    for (const auto& [code, size] : phraseSizes)
        if (code == sayCode) return size;
    // Measures what the text element holds now, so Show sets the phrase before it asks for the
    // size.
    auto size = text->PreferredSize();
    phraseSizes.emplace_back(sayCode, size);
    return size;
}

void BubbleMessageView::Begin(Phase next) {
    phase = next;
    elapsed = 0;
    // Starting from the current scale lets a hide in mid-growth shrink from there without a jump.
    from = GameObject().LocalScale();
}

void BubbleMessageView::Animate(float dt) {
    elapsed += dt;
    auto& self = GameObject();
    // A long frame may finish a phase and go on into the next.
    while (phase != Phase::None) {
        // With the default times, a first frame of 0.3 s ends Up at 0.25, carries 0.05 into Stay
        // and returns there with t = 0.025.
        const float length = phase == Phase::Up ? durationShowUp : phase == Phase::Stay ? durationShown : durationHide;
        // A phase of zero length ends at once, without a division by zero.
        const float t = length > 0 ? std::min(1.f, elapsed / length) : 1.f;
        if (phase == Phase::Up)
            self.SetLocalScale(Platform::Vector2::Lerp(from, _standardSize, Platform::Tweening::Evaluate(easeShow, t)));
        else if (phase == Phase::Down)
            self.SetLocalScale(Platform::Vector2::Lerp(from, _zero, Platform::Tweening::Evaluate(easeHide, t)));
        else
            self.SetLocalScale(_standardSize);
        if (t < 1) return;
        const float rest = elapsed - length;
        if (phase == Phase::Up && hidesByItself)
            Begin(Phase::Stay);
        else if (phase == Phase::Stay)
            Begin(Phase::Down);
        else
            phase = Phase::None;
        // Begin has just zeroed `elapsed`, so the time left over is put back after it.
        elapsed = std::max(0.f, rest);
    }
}

void BubbleMessageView::Show() {
    hidesByItself = true;
    Begin(Phase::Up);
}

void BubbleMessageView::ShowButNotHide() {
    hidesByItself = false;
    Begin(Phase::Up);
    needToHideFirst = true;
}

void BubbleMessageView::Hide() {
    // A bubble that hides by itself ignores this call and plays its animation to the end.
    if (!needToHideFirst) return;
    Begin(Phase::Down);
    needToHideFirst = false;
}

} // namespace Gameplay::TableViewPlayer
