/*
 * Builds the rewarded-ad offer on the shared popup frame and switches its text and its watch
 * button. Build creates the controls first and adds the component last, handing it references to
 * them. SetContext then forwards clicks on the button to the trigger. For each showing,
 * SetShowReason comes first, since it writes the sentence whose placeholder UpdateView fills in.
 */
#include "Scripts/UI/Popups/SuggestRewardAdPopup.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "Scripts/UI/Popups/TextPattern.h"

namespace Popups {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

// Every text of the offer.
struct Texts {
    static constexpr const char* Title = "Бесплатные монеты";
    // The placeholder has to match Pattern exactly, because UpdateView searches for it literally.
    static constexpr const char* NotEnoughMoney =
        "Не хватает монет для этой ставки. Посмотрите рекламный ролик и получите {MONEY} монет!";
    static constexpr const char* Request = "Посмотрите рекламный ролик и получите {MONEY} монет!";
    static constexpr const char* Watch = "Смотреть";
};

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{900, 560};
    // From the panel's centre the chest spans y 20 to 170, the text -110 to 10 and the button -240
    // to -140, which leaves 10 units between chest and text.
    static constexpr Platform::Vector2 chestAt{0, 95};
    static constexpr int chest = 150;
    static constexpr Look::Box text{{0, -50}, {780, 120}};
    static constexpr int textFont = 32;
    static constexpr Look::Box watch{{0, -190}, {360, 100}};
};

} // namespace

SuggestRewardAdPopup& SuggestRewardAdPopup::Build(Platform::SceneObject& parent) {
    auto frame = UI::Popups::MakePopupFrame(parent, "SuggestRewardAdPopup", Layout::panel, Texts::Title);
    auto& panel = *frame.panel;
    auto& chest = Controls::CreateImage(panel, "Chest", Platform::Rendering::Color::White(), Layout::chestAt,
                                        {Layout::chest, Layout::chest});
    chest.sprite = UI::Art::Chest(Layout::chest);
    chest.raycastTarget = false;
    auto& text = Look::Body(panel, "", Layout::textFont, Layout::text.position, Layout::text.size);
    auto& watch = Look::Button(panel, "Watch", Texts::Watch, Layout::watch.position, Layout::watch.size);
    Params params;
    params.popup = frame.Popup();
    params.text = Platform::RefOf(&text);
    params.button = Platform::RefOf(&watch);
    params.patternText = Texts::NotEnoughMoney;
    params.intentedText = Texts::Request;
    return frame.root->AddComponent<SuggestRewardAdPopup>(std::move(params));
}

void SuggestRewardAdPopup::SetContext(std::shared_ptr<const Context>) {
    // Dropping the old subscription first leaves no binding behind when there is no button.
    click.Dispose();
    if (auto* button = params.button.Get())
        click = button->OnClick().Subscribe([this] { _buttonWatchAdClicked.Notify(); });
}

void SuggestRewardAdPopup::OnDestroy() {
    // The click handler captures this, so it is released before the base class tears down.
    click.Dispose();
    BasePopup::OnDestroy();
}

void SuggestRewardAdPopup::SetShowReason(Reason reason) {
    if (auto* text = params.text.Get())
        text->text = reason == Reason::NotEnoughMoney ? params.patternText : params.intentedText;
}

// Works on the text now on the label: with a price of 50, "{MONEY}" becomes "50", and a second
// call with 100 finds no placeholder and leaves the 50. After the limit text, too, SetShowReason
// has to bring the sentence back first.
void SuggestRewardAdPopup::UpdateView(bool isMaxCountReached, std::int32_t pricePerWatch) {
    auto* text = params.text.Get();
    if (isMaxCountReached) {
        ShowButton(false);
        if (text) text->text = params.maxCountReachedText;
        return;
    }
    ShowButton(true);
    if (text) text->text = UI::Popups::ReplaceAll(text->text, Pattern, std::to_string(pricePerWatch));
}

void SuggestRewardAdPopup::ShowButton(bool show) {
    if (auto* button = params.button.Get()) button->GameObject().SetActive(show);
}

} // namespace Popups
