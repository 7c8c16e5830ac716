#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"

#include <array>
#include <memory>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Rendering/Fonts.h"
#include "Platform/Rendering/Paint.h"
#include "Platform/Rendering/Texture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

namespace {

// The flags of the running engine: made on the first read, gone with that engine.
struct SettingsHolder {
    std::unique_ptr<Platform::Reactive::ReactiveProperty<Setting>> property;
    System::Subscription writer;
};

Platform::Reactive::ReactiveProperty<Setting>& Property() {
    auto* engine = Platform::Engine::TryCurrent();
    if (!engine) throw System::InvalidOperationException("The player's settings are read before the engine runs");
    auto& holder = engine->Service<SettingsHolder>();
    if (!holder.property) {
        auto& store = Platform::Storage::Settings::Instance();
        int stored = store.HasKey(PopupSettings::KeySetting) ? store.GetInt(PopupSettings::KeySetting)
                                                             : static_cast<int>(Setting::DefaultSettings);
        holder.property = std::make_unique<Platform::Reactive::ReactiveProperty<Setting>>(static_cast<Setting>(stored));
        // Written at once on subscription, then on every change.
        holder.writer = holder.property->Subscribe([](const Setting& value) {
            Platform::Storage::Settings::Instance().SetInt(PopupSettings::KeySetting, static_cast<int>(value));
        });
    }
    return *holder.property;
}

} // namespace

PopupSettings::PopupSettings(Params params) : AbstractPopup(params.popup), toggles(std::move(params)) {}

Platform::Reactive::IReadOnlyReactiveProperty<Setting>& PopupSettings::Settings() { return Property(); }

void PopupSettings::AddFlag(Setting flag) {
    auto& property = Property();
    property.SetValue(property.Value() | flag);
}

void PopupSettings::RemoveFlag(Setting flag) {
    auto& property = Property();
    property.SetValue(property.Value() & ~flag);
}

std::array<std::pair<Platform::UI::Toggle*, Setting>, 4> PopupSettings::Bound() const {
    return {{{toggles.cardGlow.Get(), Setting::Glow},
             {toggles.volume.Get(), Setting::Volume},
             {toggles.emoji.Get(), Setting::Emoji},
             {toggles.vibration.Get(), Setting::Vibration}}};
}

void PopupSettings::Start() {
    // States first, listeners after: showing the flags writes nothing. The states keep following the flags,
    // which another settings popup (the table's) may change while this one lives.
    auto self = Platform::RefOf(this);
    listeners.push_back(Settings().Subscribe([self](const Setting& current) {
        if (auto* popup = self.Get())
            for (auto [toggle, flag] : popup->Bound())
                if (toggle) toggle->SetIsOnWithoutNotify(HasFlag(current, flag));
    }));
    for (auto [toggle, flag] : Bound())
        if (toggle)
            listeners.push_back(toggle->onValueChanged.Subscribe([flag = flag](bool on) {
                if (on)
                    AddFlag(flag);
                else
                    RemoveFlag(flag);
                // On disk at once: a preference the player set survives however the app ends.
                Platform::Storage::Settings::Instance().Save();
            }));
}

void PopupSettings::OnDestroy() {
    listeners.clear();
    Platform::Storage::Settings::Instance().Save();
}

} // namespace Popups

namespace Popups {

namespace {

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{820, 660};
    // The settings' rows in a column, each a label and its switch.
    static constexpr UI::Popups::PopupLook::Box rows{{0, -22.5f}, {700, 441}};
    static constexpr Platform::Vector2 row{700, 96};
    static constexpr float rowsSpacing = 19, rowRadius = 24;
    static constexpr UI::Popups::PopupLook::Box label{{-90, 0}, {480, 80}};
    static constexpr int labelFont = 36;
    static constexpr Platform::Vector2 switchAt{270, 0};
    static constexpr Platform::Vector2Int switchFace{112, 60};
    static constexpr Platform::Vector2 privacyLink{0, -282};
    static constexpr int privacyFont = 30;
    // The link's rect is wider than its words by this and this tall; its underline sits this far above the
    // words' bottom.
    static constexpr float privacyPadding = 16, privacyHeight = 52, underlineRise = 2, underline = 2;
};

// A switch drawn at its size: a pill track with a round knob, on the right and green when on.
std::shared_ptr<Platform::Rendering::Sprite> SwitchFace(bool on) {
    static std::shared_ptr<Platform::Rendering::Sprite> faces[2];
    auto& face = faces[on ? 1 : 0];
    if (face) return face;
    namespace Look = UI::Popups::PopupLook;
    namespace Paint = Platform::Rendering::Paint;
    constexpr int w = Layout::switchFace.x, h = Layout::switchFace.y;
    auto texture = Platform::Rendering::Texture::Create(w, h);
    Paint::FillRoundedRect(*texture, 0, 0, w, h, h / 2.f, Look::PanelEdge.WithAlpha(on ? 0.9f : 0.55f));
    Paint::FillRoundedRect(*texture, 3, 3, w - 6, h - 6, h / 2.f - 3,
                           on ? Look::ConfirmColor : Look::Color::FromRgba8(52, 62, 84));
    const float knob = h / 2.f - 7, x = on ? w - h / 2.f : h / 2.f;
    Paint::FillCircle(*texture, x, h / 2.f + 1.5f, knob, Look::Color{0, 0, 0, 0.25f});
    Paint::FillCircle(*texture, x, h / 2.f, knob, on ? Look::Color::White() : Look::Color::FromRgba8(200, 206, 218));
    face = Platform::Rendering::Sprite::Whole(std::move(texture));
    return face;
}

// The popup's texts.
namespace Texts {
constexpr const char* Title = "Настройки";
constexpr const char* CardGlow = "Подсказки ходов";
constexpr const char* Volume = "Звук";
constexpr const char* Emoji = "Эмодзи соперников";
constexpr const char* Vibration = "Вибрация";
constexpr const char* PrivacyPolicy = "Политика конфиденциальности";
} // namespace Texts

// The privacy-policy link: a text in the link colour, underlined, as wide as its words, so a tap beside
// it opens nothing.
Platform::Ref<Miscs::PrivacyPolicyLink> PrivacyLink(Platform::SceneObject& panel, const std::string& url,
                                                    Platform::Vector2 position) {
    namespace Look = UI::Popups::PopupLook;
    namespace DC = Platform::UI::DefaultControls;
    constexpr int fontSize = Layout::privacyFont;
    const auto words =
        Platform::Rendering::Fonts::Measure(Texts::PrivacyPolicy, fontSize, Platform::Rendering::FontStyle::Normal);
    const auto linkColor = Look::Color::FromRgba8(132, 186, 255);
    auto& text = Look::Body(panel, Texts::PrivacyPolicy, fontSize, position,
                            {words.x + Layout::privacyPadding, Layout::privacyHeight});
    text.GameObject().SetName("PrivacyPolicy");
    text.wrap = false;
    text.color = linkColor;
    text.raycastTarget = true;
    auto& underline = DC::CreateImage(text.GameObject(), "Underline", linkColor,
                                      {0, -words.y / 2 + Layout::underlineRise}, {words.x, Layout::underline});
    underline.raycastTarget = false;
    return Platform::RefOf(&text.GameObject().AddComponent<Miscs::PrivacyPolicyLink>(url));
}
} // namespace

PopupSettings& PopupSettings::Build(Platform::SceneObject& parent, const std::string& privacyPolicyUrl) {
    namespace Look = UI::Popups::PopupLook;
    namespace DC = Platform::UI::DefaultControls;
    auto frame = UI::Popups::MakePopupFrame(parent, "PopupSettings", Layout::panel, Texts::Title,
                                            {.kind = UI::Popups::PopupFrame::Kind::Sliding});
    auto& panel = *frame.panel;

    Params params;
    params.popup = frame.Sliding();
    Platform::Ref<Platform::UI::Toggle>* slots[] = {&params.cardGlow, &params.volume, &params.emoji, &params.vibration};
    const char* labels[] = {Texts::CardGlow, Texts::Volume, Texts::Emoji, Texts::Vibration};
    auto& rows = Look::Column(panel, "Rows", Layout::rows, Layout::rowsSpacing);
    for (int i = 0; i < 4; ++i) {
        auto& row = DC::CreateImage(rows, "Row", Look::Color{1, 1, 1, 0.05f}, {}, Layout::row);
        Look::Rounded(row, Layout::rowRadius, Look::Color{1, 1, 1, 0.05f});
        row.raycastTarget = false;
        auto& label =
            Look::Body(row.GameObject(), labels[i], Layout::labelFont, Layout::label.position, Layout::label.size);
        label.alignment = Platform::UI::TextAnchor::MiddleLeft;
        label.wrap = false;
        // Off shows the track below; on, the mark covers it with the switched-on face.
        const Platform::Vector2 switchSize{Layout::switchFace.x, Layout::switchFace.y};
        auto& toggle = DC::CreateToggle(row.GameObject(), "Toggle", Layout::switchAt, switchSize);
        if (auto* box = toggle.GameObject().GetComponent<Platform::UI::Image>()) {
            box->color = Look::Color::White();
            box->sprite = SwitchFace(false);
        }
        if (auto* image = dynamic_cast<Platform::UI::Image*>(toggle.graphic.Get())) {
            image->GameObject().GetRectTransform()->sizeDelta = switchSize;
            image->color = Look::Color::White();
            image->sprite = SwitchFace(true);
            image->raycastTarget = false;
        }
        *slots[i] = Platform::RefOf(&toggle);
    }
    if (!privacyPolicyUrl.empty()) params.privacyPolicyLink = PrivacyLink(panel, privacyPolicyUrl, Layout::privacyLink);
    return frame.root->AddComponent<PopupSettings>(std::move(params));
}

} // namespace Popups
