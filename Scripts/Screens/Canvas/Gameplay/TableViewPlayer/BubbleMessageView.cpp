#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"

#include <nlohmann/json.hpp>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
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
    _standardSize = GameObject().LocalScale();
    GameObject().SetLocalScale(_zero);
    text = GameObject().GetComponentInChildren<Platform::UI::Text>(true);
    _rectTransform = GameObject().GetRectTransform();
    if (!text) throw System::NullReferenceException("Bubble text is null on " + GameObject().Name());
    if (!_rectTransform) throw System::NullReferenceException("Bubble rect is null on " + GameObject().Name());
}

void BubbleMessageView::Update() {
    if (!_target) return;
    auto size = _target->sizeDelta;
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
        if (sayCode >= emojies.size()) return;
        if (!Popups::HasFlag(Popups::PopupSettings::Settings().Value(), Popups::Setting::Emoji)) return;
        emoji = emojies[sayCode];
    }
    text->SetEnabled(phrase.has_value());
    if (emojiHolder) emojiHolder->SetEnabled(!phrase);
    text->text = phrase ? std::string(*phrase) : std::string();
    if (phrase) {
        if (auto* rect = text->GameObject().GetRectTransform()) rect->sizeDelta = text->PreferredSize();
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

void BubbleMessageView::StopAnimations() { Platform::Tweening::Kill(GameObject()); }

void BubbleMessageView::Show() {
    StopAnimations();
    auto& self = GameObject();
    auto up = Platform::Tweening::Scale(self, _standardSize, durationShowUp);
    up->SetEase(easeShow);
    auto stay = Platform::Tweening::Scale(self, _standardSize, durationShown);
    auto down = Platform::Tweening::Scale(self, _zero, durationHide);
    down->SetEase(easeHide);
    auto sequence = Platform::Tweening::MakeSequence();
    sequence->SetTarget(&self, self.Handle().Life());
    sequence->Append(up).Append(stay).Append(down);
}

void BubbleMessageView::ShowButNotHide() {
    StopAnimations();
    Platform::Tweening::Scale(GameObject(), _standardSize, durationShowUp)->SetEase(easeShow);
    needToHideFirst = true;
}

void BubbleMessageView::Hide() {
    if (!needToHideFirst) return;
    StopAnimations();
    Platform::Tweening::Scale(GameObject(), _zero, durationHide)->SetEase(easeHide);
    needToHideFirst = false;
}

} // namespace Gameplay::TableViewPlayer
