/*
 * Assembles card views in code and instantiates them under the pool's own object. ViewCardTemplate
 * returns a function that builds one card from four images, a ViewCard and a Dragable, and wires
 * them together. Generate yields one active view already showing a given card, while GenerateStack
 * prepares Count hidden views that have not been given a card.
 */
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardPool.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardImageMaster.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Screens/Canvas/Gameplay/TableLook.h"
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"

namespace Gameplay::Cards {

Platform::Template<ViewCard> ViewCardTemplate(Gameplay::CardImageMaster& images) {
    // The returned function outlives this call, so it captures a reference handle and resolves it
    // each time a card is built.
    auto master = Platform::RefOf(&images);
    return [master](Platform::SceneObject& parent) -> ViewCard& {
        using namespace Platform::UI;
        auto& card = DefaultControls::CreateRect(parent, "hidden", {}, {CardWidth, CardHeight});
        // The card stays inactive until its components are added and their fields set, and is
        // switched on as the last step, so it is never active half-wired.
        card.SetActive(false);
        // Only the face and back pass true for `hit`; the shadow and glow, sized by their own
        // factors, must not catch the pointer.
        auto image = [&card](const char* name, const Gameplay::TablePictures::SpritePtr& sprite, Platform::Vector2 at,
                             Platform::Vector2 size, bool hit) -> Image& {
            auto& i = DefaultControls::CreateImage(card, name, Color::White(), at, size);
            i.sprite = sprite;
            i.raycastTarget = hit;
            return i;
        };
        using Look = Gameplay::TableLook::Card;
        auto& shadow = image("Shadow", Gameplay::TablePictures::CardShadow(), Look::shadowAt,
                             {CardWidth * Look::shadowWidth, CardHeight * Look::shadowHeight}, false);
        // No sprite yet, because the template does not know which card the view will stand for.
        auto& face = image("Face", nullptr, {}, {CardWidth, CardHeight}, true);
        auto& back = image("Back", Gameplay::CardImageMaster::Back(), {}, {CardWidth, CardHeight}, true);
        auto& glow = image("Highlight", Gameplay::TablePictures::CardGlow(), {},
                           {CardWidth * Look::glowWidth, CardHeight * Look::glowHeight}, false);
        glow.SetEnabled(false);
        auto& view = card.AddComponent<ViewCard>();
        view.cardImage = &face;
        view.sheet = &back;
        view.shadow = &shadow;
        view.highlight = &glow;
        view.cardImageMaster = master.Get();
        auto& dragable = card.AddComponent<Gameplay::Dragable>();
        view._dragable = &dragable;
        card.SetActive(true);
        return view;
    };
}

} // namespace Gameplay::Cards

Gameplay::Cards::ViewCard& CardPool::Generate(const ZuzezCore::CardData& card) {
    auto& view = Platform::Instantiate(cardTemplate, GameObject());
    auto* checked = DataBehaviourFramework::EnsureNotNull(&view);
    checked->SetActive(true);
    // This is where the view learns its card; until then it is the blank that the template built.
    checked->SetCurrentState(Gameplay::Cards::ViewCard::State::Shown::From(card));
    return *checked;
}

// The template leaves its card active, so each view is hidden again before it is stacked. The
// stack holds plain pointers and does not own the views; the last one created is on top, and a
// Count of zero gives an empty stack.
std::stack<Gameplay::Cards::ViewCard*> CardPool::GenerateStack() {
    std::stack<Gameplay::Cards::ViewCard*> stack;
    for (int i = 0; i < Count; ++i) {
        auto& view = Platform::Instantiate(cardTemplate, GameObject());
        view.SetActive(false);
        stack.push(&view);
    }
    return stack;
}
