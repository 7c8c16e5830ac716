#pragma once
// The player's four on/off preferences and the older popup that shows them. The flags live in one
// process-wide reactive property, read from the stored settings on first use and written back on every
// change; the property belongs to the running engine and is made afresh for the next one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Common/System/TypeName.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/Miscs/PrivacyPolicyLink.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

namespace Popups {

// Flags over a 32-bit integer; stored bits above the four defined ones are kept.
enum class Setting : std::int32_t {
    None = 0,
    Glow = 1,
    Volume = 2,
    Emoji = 4,
    Vibration = 8,
    All = 15,
    DefaultSettings = 15,
};

constexpr Setting operator|(Setting a, Setting b) {
    return static_cast<Setting>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Setting operator&(Setting a, Setting b) {
    return static_cast<Setting>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr Setting operator~(Setting a) { return static_cast<Setting>(~static_cast<std::int32_t>(a)); }
// Whether every bit of `flag` is set in `value`.
constexpr bool HasFlag(Setting value, Setting flag) { return (value & flag) == flag; }

class PopupSettings final : public AbstractPopup {
public:
    static constexpr const char* KeySetting = "setting";

    struct Params {
        AbstractPopup::Params popup;
        Platform::Ref<Platform::UI::Toggle> cardGlow, volume, emoji, vibration;
        // Under the toggles, when the scene gives an address.
        Platform::Ref<Miscs::PrivacyPolicyLink> privacyPolicyLink;
    };

    PopupSettings() = default;
    explicit PopupSettings(Params params);

    ZUZEZ_CONTEXTFUL_NAME("Popups.PopupSettings")

    // The current flags; the first read (per engine) creates the property. Without a running engine: an
    // InvalidOperationException.
    static Platform::Reactive::IReadOnlyReactiveProperty<Setting>& Settings();
    static void AddFlag(Setting flag);
    static void RemoveFlag(Setting flag);

    // The popup's scene: a panel with its title, the four labelled toggles, a close button and, with an
    // address, the privacy-policy link.
    static PopupSettings& Build(Platform::SceneObject& parent, const std::string& privacyPolicyUrl = {});
    const Params& Scene() const noexcept { return toggles; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Each toggle with its flag, in the order of the flags.
    std::array<std::pair<Platform::UI::Toggle*, Setting>, 4> Bound() const;

    Params toggles;
    std::vector<System::Subscription> listeners;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::PopupSettings, "Popups.PopupSettings");
ZUZEZ_TYPE_NAME(Popups::Setting, "Popups.Setting");
