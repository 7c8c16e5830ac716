#pragma once
// A seat's speech bubble: chat phrases and emoji pop up and hide by themselves; "Беру!" and "Я пас!" stay up
// until the seat tells the bubble to hide, and while one of them is up every other phrase is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/Tweening/Ease.h"
#include "Scripts/Tools/DataDrivenFramework/IData.h"
#include "Scripts/Tools/DataDrivenFramework/ViewBehaviour.h"

namespace Platform::UI {
class Image;
class Text;
class RectTransform;
} // namespace Platform::UI

namespace Gameplay::TableViewPlayer {

struct BubbleMessageData final : DataBehaviourFramework::IData {
    std::optional<std::uint8_t> SayPhrase;
    bool IsShown = false;

    BubbleMessageData() = default;
    BubbleMessageData(std::optional<std::uint8_t> sayPhrase, bool isShown) : SayPhrase(sayPhrase), IsShown(isShown) {}
    bool operator==(const BubbleMessageData& other) const {
        return SayPhrase == other.SayPhrase && IsShown == other.IsShown;
    }

    // {"SayPhrase":254,"IsShown":true}, with null for no phrase.
    std::string ToJson() const override;
    std::shared_ptr<DataBehaviourFramework::IData> FromJson(const std::string& json) const override;
    static BubbleMessageData Parse(const std::string& json);
};

class BubbleMessageView final : public DataBehaviourFramework::ViewBehaviour<BubbleMessageData> {
public:
    float durationShowUp = 0.25f;
    float durationShown = 2.0f;
    float durationHide = 0.2f;
    Platform::Tweening::Ease easeShow = Platform::Tweening::Ease::OutBack;
    Platform::Tweening::Ease easeHide = Platform::Tweening::Ease::InBack;
    Platform::Vector2 padding{44, 26};
    Platform::UI::Image* emojiHolder = nullptr;
    std::vector<std::shared_ptr<Platform::Rendering::Sprite>> emojies;

    bool NeedToHideFirst() const noexcept { return needToHideFirst; }
    void Show(std::uint8_t sayCode);
    // Pop up, stay, shrink away.
    void Show();
    void ShowButNotHide();
    // Shrinks a bubble that holds a state phrase.
    void Hide();
    bool IsSayingIPass() const { return Data().SayPhrase.value_or(0) == 255; }
    void FitToContent(const Platform::UI::RectTransform& target);
    Platform::UI::Text* TextElement() const noexcept { return text; }

protected:
    void Awake() override;
    void Update() override;
    void ApplyRender(const BubbleMessageData& data) override;

private:
    // The scale's animation, run here rather than by tweens: seats speak often, and a phrase shown must make
    // no allocation and leave nothing behind. Up, then (when it hides by itself) stay and down.
    enum class Phase { None, Up, Stay, Down };
    void Begin(Phase phase);
    void Animate(float dt);

    // The phrases' sizes, measured once each: a say message must not wait for the font.
    Platform::Vector2 PhraseSize(std::uint8_t sayCode);
    std::vector<std::pair<std::uint8_t, Platform::Vector2>> phraseSizes;

    Phase phase = Phase::None;
    bool hidesByItself = false;
    float elapsed = 0;
    Platform::Vector2 from{0, 0};

    Platform::UI::Text* text = nullptr;
    Platform::UI::RectTransform* _rectTransform = nullptr;
    Platform::UI::RectTransform* _target = nullptr;
    Platform::Vector2 _standardSize{1, 1};
    Platform::Vector2 _zero{0, 0};
    bool needToHideFirst = false;
};

} // namespace Gameplay::TableViewPlayer

ZUZEZ_TYPE_NAME(Gameplay::TableViewPlayer::BubbleMessageView, "Gameplay.TableViewPlayer.BubbleMessageView");
