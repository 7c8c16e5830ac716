/*
 * Builds one card table as a tree of scene objects under a parent, wires the parts to each other,
 * and hands them out through accessors. Build creates the root and then the parts in a fixed
 * order, because later ones take pointers or templates from earlier ones: card images feed the
 * pool and the cover dialog, and my seat receives the field, the pass button and both choice
 * dialogs. Parts are placed against an edge or corner through Pin, so they follow that edge when
 * the table's rectangle changes. Update then moves the opponents' seats whenever the number of
 * active ones changes. The accessors go through stored references and check them before
 * dereferencing.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Components/Pulsing/ScalePulsingComponent.h"
#include "Scripts/Miscs/SpeedItUpButton.h"
#include "Scripts/Screens/Canvas/Gameplay/CardTransferManager.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardImageMaster.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardPool.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableLook.h"
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/GameSession/DisconnectedNotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEmoji.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "Scripts/UI/Popups/Obsolete/ShowPopupButton.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "Scripts/UI/Popups/PopupPanel.h"

namespace Gameplay {

using namespace Platform::UI;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Rendering::Color;
namespace Look = ::UI::Popups::PopupLook;

// The table's texts, in one place.
namespace Texts {
// The pass button's caption is not among these: it comes from PassButtonView::Accept. The literals
// hold Cyrillic and arrow characters, so the file's encoding has to survive any edit.
constexpr const char* CoverTitle = "Какую карту побить?";
constexpr const char* DefendOrTranslateTitle = "Побить или перевести?";
constexpr const char* Defend = "Побить";
constexpr const char* Translate = "Перевести";
constexpr const char* Cancel = "Отмена";
constexpr const char* SpeedUp = "Быстрее ▶▶";
} // namespace Texts

namespace {

// Fills the whole parent with a sprite. Raycasts are switched off so that a picture this large
// does not take pointer input meant for the table.
Image& Stretched(SceneObject& parent, const char* name, const TablePictures::SpritePtr& sprite, Color color) {
    auto& image = DefaultControls::CreateImage(parent, name, color);
    image.sprite = sprite;
    image.raycastTarget = false;
    image.GameObject().GetRectTransform()->Stretch();
    return image;
}

// The table's rectangle loses its bottom to the banner when one shows: each part keeps to the edge it
// belongs to, `at` measured from the anchor point (x from the centre for the top and bottom edges).
SceneObject& Pin(SceneObject& object, Vector2 anchor, Vector2 at) {
    // Equal minimum and maximum anchors make a single point, so the object keeps its own size and
    // only its position follows the parent's edge. An object without a rect transform comes back
    // unchanged.
    if (auto* rect = object.GetRectTransform()) {
        rect->anchorMin = rect->anchorMax = anchor;
        rect->anchoredPosition = at;
    }
    return object;
}
using Anchor = TableLook::Anchor;

// The seat is switched off before its components are added and is returned still off, so it stays
// hidden until something else activates it. The template has to be applied before the hints are
// wired, because they copy the view's card holder pointer as it stands at that moment.
TableViewPlayer::MeTablePlayerView& MySeat(SceneObject& root) {
    const auto& look = TableLook::mySeat;
    auto& object = DefaultControls::CreateRect(root, "Me", look.position, {look.avatarSize, look.avatarSize});
    object.SetActive(false);
    auto& view = object.AddComponent<TableViewPlayer::MeTablePlayerView>();
    TableTemplates::Seat(view, look);
    Pin(object, Anchor::bottom, TableLook::mySeatFromBottom);
    auto& hints = object.AddComponent<TableViewPlayer::HolderHints>();
    hints.playerCardHolder = view.cardHolder;
    view.holderHints = &hints;
    return view;
}

// The object is inactive while its components are added and their fields filled, and goes active
// only at the end, so the view does not start half wired. It begins at the hidden position; `show`
// and `hide` are both measured from the bottom edge, matching the anchor pinned here.
Screens::Canvas::Gameplay::UI::PassButtonView& BuildPassButton(SceneObject& root) {
    using Place = TableLook::PassButton;
    auto& button = Look::Button(root, "PassButton", Screens::Canvas::Gameplay::UI::PassButtonView::Accept,
                                Place::builtAt, Place::size, {0.86f, 0.46f, 0.12f, 1});
    auto& object = button.GameObject();
    object.SetActive(false);
    auto& pulse = object.AddComponent<Components::Pulsing::ScalePulsingComponent>();
    auto& view = object.AddComponent<Screens::Canvas::Gameplay::UI::PassButtonView>();
    view.button = &button;
    // The object is inactive at this point, so the search has to include inactive children to find
    // the caption. A button without a text is accepted and just keeps no font size.
    view.text = object.GetComponentInChildren<Text>(true);
    if (view.text) view.text->fontSize = Place::font;
    view._pulsingComponent = &pulse;
    view._scalePulsingParams = {1.12f, 0.55f, Platform::Tweening::Ease::InOutSine};
    view.show = Place::shownFromBottom;
    view.hide = Place::hiddenFromBottom;
    Pin(object, Anchor::bottom, view.hide);
    object.SetActive(true);
    return view;
}

// Builds the choice of which card to beat, with a fixed set of card views prepared in advance. The
// panel is switched off before the dialog component is added and is returned that way.
DialogCoverMultiply& CoverDialog(SceneObject& root, CardImageMaster& images) {
    using Place = TableLook::CoverDialog;
    auto& panel = Look::Panel(root, "DialogCoverMultiply", Place::size);
    panel.AddComponent<::UI::Popups::PopupPanel>();
    panel.SetActive(false);
    Look::Title(panel, Texts::CoverTitle, Place::titleFromTop);
    auto& dialog = panel.AddComponent<DialogCoverMultiply>();
    auto cardTemplate = Cards::ViewCardTemplate(images);
    constexpr int most = 6;
    // The row is wide enough for all the choices at once: six card widths plus the five gaps
    // between them.
    auto& row =
        DefaultControls::CreateRect(panel, "Choices", Place::choicesAt,
                                    {most * Cards::CardWidth + (most - 1) * Place::choiceGap, Cards::CardHeight});
    auto& line = TableTemplates::LineUp(row, Place::choiceGap);
    std::vector<Platform::Ref<LayoutElement>> slots;
    // Each slot is a layout element with one hidden card inside. Both lists grow together, so
    // index i means the same place in `viewCards` and in `slots`, which `arrange` depends on.
    for (int i = 0; i < most; ++i) {
        auto& slot =
            DefaultControls::CreateRect(row, "Choice" + std::to_string(i), {}, {Cards::CardWidth, Cards::CardHeight});
        auto& view = Platform::Instantiate(cardTemplate, slot);
        view.SetActive(false);
        dialog.viewCards.push_back(&view);
        slots.push_back(Platform::RefOf(&slot.AddComponent<LayoutElement>()));
    }
    line.ApplyLayout();
    // The candidates stand centred in the row, however many there are; the empty slots stay out of it.
    dialog.arrange = [slots, line = Platform::RefOf(&line)](std::size_t count) {
        // With a count of 2, slots 0 and 1 take part in the layout and slots 2 to 5 are ignored; a
        // count of 6 or more keeps them all. This changes only the spacing and does not show or
        // hide the cards. The references are captured by value and tested on each call, since the
        // objects may be gone by then.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (auto* slot = slots[i].Get()) slot->ignoreLayout = i >= count;
        // Runs after the loop so that the row is laid out once, with every flag already updated.
        if (auto* l = line.Get()) l->ApplyLayout();
    };
    dialog.cancelButton =
        &Look::Button(panel, "Cancel", Texts::Cancel, Place::cancelAt, Place::cancelSize, Look::NeutralColor);
    return dialog;
}

// Follows the same steps as the cover dialog, but with two fixed answers. Both buttons get an
// empty position because they sit in the button row; the 2 passed to that row must match the
// number of buttons added to it.
DialogDefendOrTranslate& DefendOrTranslateDialog(SceneObject& root) {
    using Place = TableLook::DefendOrTranslateDialog;
    auto& panel = Look::Panel(root, "DialogDefendOrTranslate", Place::size);
    panel.AddComponent<::UI::Popups::PopupPanel>();
    panel.SetActive(false);
    Look::Title(panel, Texts::DefendOrTranslateTitle, Place::titleFromTop);
    auto& dialog = panel.AddComponent<DialogDefendOrTranslate>();
    auto& choices =
        TableTemplates::ButtonRow(panel, "Choices", Place::choicesAt, Place::choiceSize, Place::choiceGap, 2);
    dialog.defend = &Look::Button(choices, "Defend", Texts::Defend, {}, Place::choiceSize);
    dialog.translate =
        &Look::Button(choices, "Translate", Texts::Translate, {}, Place::choiceSize, {0.20f, 0.45f, 0.80f, 1});
    dialog.cancel =
        &Look::Button(panel, "Cancel", Texts::Cancel, Place::cancelAt, Place::cancelSize, Look::NeutralColor);
    return dialog;
}

} // namespace

GameTableContent& GameTableContent::Build(SceneObject& parent) {
    auto& root = DefaultControls::CreateRect(parent, "GameTable", {}, TableLook::reference);
    root.GetRectTransform()->Stretch();
    auto& content = root.AddComponent<GameTableContent>();
    auto& images = root.AddComponent<CardImageMaster>();
    // Stored first because the pool's card template and the cover dialog's cards are both made
    // from this component.
    content.images = Platform::RefOf(&images);
    root.AddComponent<CardTransferManager>().duration = 0.35f;

    Stretched(root, "Felt", TablePictures::Felt(), Color::White());

    auto& poolObject = Pin(DefaultControls::CreateRect(root, "CardPool", {}, TableLook::holder), Anchor::left,
                           TableLook::cardPoolFromLeft);
    auto& pool = poolObject.AddComponent<::CardPool>();
    pool.cardTemplate = Cards::ViewCardTemplate(images);
    content.cardPool = Platform::RefOf(&pool);

    auto& deck = TableTemplates::Deck(root, {});
    Pin(deck.GameObject(), Anchor::left, TableLook::Deck::fromLeft);
    // The counter has its own offset from the left edge, so moving the deck means changing both
    // offsets. A deck without a counter is allowed.
    if (deck.deckCounter) Pin(deck.deckCounter->GameObject(), Anchor::left, TableLook::Deck::counterFromLeft);
    content.deck = Platform::RefOf(&deck);
    content.field = Platform::RefOf(&TableTemplates::Field(root, TableLook::Field::at));
    auto& outStack = TableTemplates::OutStack(root, {});
    Pin(outStack.GameObject(), Anchor::right, TableLook::outStackFromRight);
    content.outStack = Platform::RefOf(&outStack);

    auto& me = MySeat(root);
    content.me = Platform::RefOf(&me);
    // My view must stay at index 0: Update and EnemyPlayers treat everything from index 1 on as
    // opponents.
    content.tablePlayers.push_back(&me);
    // Placed by Update once seated.
    for (int i = 0; i < 3; ++i) {
        // Exactly three opponent views are made whatever the number of players, and they land at
        // indexes 1 to 3. The empty position is only a start.
        auto& seat = TableTemplates::EnemySeat(root, "Enemy" + std::to_string(i), TableLook::opponentSeat);
        Pin(seat.GameObject(), Anchor::top, {});
        content.tablePlayers.push_back(&seat);
    }

    content.crowner = Platform::RefOf(&TableTemplates::Crown(root));
    content.highlight = Platform::RefOf(&TableTemplates::DefenderHighlight(root));

    auto& pass = BuildPassButton(root);
    content.passButton = Platform::RefOf(&pass);
    // My seat was built before the pass button was, so these links are filled in afterwards. The
    // field must already exist here, or a null pointer would be stored.
    me._passButton = &pass;
    me._fightTableView = content.field.Get();

    auto& speed =
        Look::Button(root, "SpeedItUpButton", Texts::SpeedUp, {}, TableLook::SpeedUpButton::size, Look::NeutralColor);
    Pin(speed.GameObject(), Anchor::bottom, TableLook::SpeedUpButton::fromBottom);
    content.speedItUp = Platform::RefOf(&speed.GameObject().AddComponent<Miscs::SpeedItUpButton>());

    auto& pot = ::UI::Money::MoneySafe::Create(root, {}, TableLook::potScale);
    Pin(pot.GameObject(), Anchor::right, TableLook::potFromRight);
    content.pot = Platform::RefOf(&pot);

    using Chat = TableLook::Chat;
    auto& emojiButton = TableTemplates::Chat(root, Chat::size);
    // It is the button's parent that gets pinned, so the whole chat block moves. The offset runs
    // from the bottom right corner, hence the negative x, and half the size is added to the
    // margin: a margin of 20 with a width of 100 would give x = -70.
    Pin(*emojiButton.GameObject().Parent(), Anchor::bottomRight,
        {-Chat::fromRight - Chat::size.x / 2, Chat::fromBottom + Chat::size.y / 2});

    auto& dragLayer = DefaultControls::CreateRect(root, "CardDragLayer", {}, TableLook::reference);
    dragLayer.GetRectTransform()->Stretch();
    dragLayer.AddComponent<CardDragParent>();

    auto& backplateImage = DefaultControls::CreateImage(root, "DialogBackplate", Look::BackdropColor);
    backplateImage.GameObject().GetRectTransform()->Stretch();
    auto& backplate = backplateImage.GameObject().AddComponent<::DialogWindow::Components::DialogBackplate>();
    backplate._backplate = &backplateImage;
    // Only the image is disabled; the object and its backplate component stay active, and the
    // component holds the pointer to that image.
    backplateImage.SetEnabled(false);
    content.backplate = Platform::RefOf(&backplate);

    content.coverDialog = Platform::RefOf(&CoverDialog(root, images));
    content.defendOrTranslate = Platform::RefOf(&DefendOrTranslateDialog(root));
    // The dialogs are created late in Build, so my seat gets its pointers to them only now.
    me.dialogCoverMultiply = content.coverDialog.Get();
    me.dialogDefendOrTranslate = content.defendOrTranslate.Get();

    content.congratulations = Platform::RefOf(&::UI::Popups::GameSession::CongratulationsWinPopup::Build(root));
    content.disconnected = Platform::RefOf(&::UI::Popups::GameSession::DisconnectedNotifyPopup::Build(root));
    content.endGame = Platform::RefOf(&::Popups::PopupEndGame::Build(root));
    // The picker is not kept in the content object; the component added to the emoji button is
    // what links the two.
    auto& picker = ::Popups::PopupEmoji::Build(root);
    emojiButton.GameObject().AddComponent<::Popups::ShowPopupButton>(emojiButton, picker);
    return content;
}

// The seating fills the opponents' views [0], [0, 1] or [2, 0, 1] in turn order: they sit spread along the
// top edge in that order from my left, as play goes round the table, in a flat arc with the crowns clear
// of the edge.
void GameTableContent::Update() {
    // Counts the opponents whose own active flag is set, skipping index 0, which is my seat.
    int seated = 0;
    for (std::size_t i = 1; i < tablePlayers.size(); ++i)
        seated += tablePlayers[i]->GameObject().ActiveSelf() ? 1 : 0;
    // `arrangedFor` starts at -1, so the first run arranges the seats even with nobody seated;
    // later frames return here until the count changes. The size test protects the fixed indexes
    // up to 3 used below.
    if (seated == arrangedFor || tablePlayers.size() < 4) return;
    arrangedFor = seated;
    auto seat = [this](std::size_t view, Vector2 at) { Pin(tablePlayers[view]->GameObject(), Anchor::top, at); };
    // Zero opponents share this branch with one, as the views are inactive then and their place
    // does not matter.
    if (seated <= 1) {
        seat(1, TableLook::oneOpponent[0]);
    } else if (seated == 2) {
        seat(1, TableLook::twoOpponents[0]);
        seat(2, TableLook::twoOpponents[1]);
    } else {
        // Indexes here are one higher than the opponent numbers, because my seat comes first: the
        // order [2, 0, 1] becomes 3, 1, 2 from left to right.
        seat(3, TableLook::threeOpponents[0]);
        seat(1, TableLook::threeOpponents[1]);
        seat(2, TableLook::threeOpponents[2]);
    }
}

namespace {
// Gives the accessors below one shared null check before the dereference, since a reference may be
// unset or its object already destroyed.
template <class T>
T& Required(const Platform::Ref<T>& ref) {
    return *DataBehaviourFramework::EnsureNotNull(ref.Get());
}
} // namespace

TableViewPlayer::MeTablePlayerView& GameTableContent::MePlayer() const { return Required(me); }
std::vector<Platform::Ref<TableViewPlayer::EnemyPlayerView>> GameTableContent::EnemyPlayers() const {
    std::vector<Platform::Ref<TableViewPlayer::EnemyPlayerView>> out;
    // Returns a new list on each call, in creation order rather than screen order, and includes
    // seats that are inactive. The cast is unchecked and relies on Build adding nothing but
    // opponent seats after index 0.
    for (std::size_t i = 1; i < tablePlayers.size(); ++i)
        out.push_back(Platform::RefOf(static_cast<TableViewPlayer::EnemyPlayerView*>(tablePlayers[i])));
    return out;
}
DeckView& GameTableContent::Deck() const { return Required(deck); }
::CardPool& GameTableContent::CardPool() const { return Required(cardPool); }
Gameplay::Crowner& GameTableContent::Crowner() const { return Required(crowner); }
Gameplay::HighlightDefendingPlayerAvatar& GameTableContent::HighlightDefendingPlayerAvatar() const {
    return Required(highlight);
}
Gameplay::FightTableView& GameTableContent::FightTableView() const { return Required(field); }
Screens::Canvas::Gameplay::UI::PassButtonView& GameTableContent::PassButton() const { return Required(passButton); }
Miscs::SpeedItUpButton& GameTableContent::SpeedItUpButton() const { return Required(speedItUp); }
OutStackView& GameTableContent::OutStack() const { return Required(outStack); }
::UI::Popups::GameSession::CongratulationsWinPopup& GameTableContent::CongratulationsWinPopup() const {
    return Required(congratulations);
}
::UI::Popups::GameSession::DisconnectedNotifyPopup& GameTableContent::DisconnectedNotifyPopup() const {
    // Checked here instead of through Required, so the exception names this popup.
    if (!disconnected) throw System::NullReferenceException("DisconnectedNotifyPopup is null");
    return *disconnected;
}
::Popups::PopupEndGame& GameTableContent::PopupEndGame() const { return Required(endGame); }
::UI::Money::MoneySafe& GameTableContent::MoneySafe() const { return Required(pot); }
::DialogCoverMultiply& GameTableContent::DialogCoverMultiply() const { return Required(coverDialog); }
::DialogDefendOrTranslate& GameTableContent::DialogDefendOrTranslate() const { return Required(defendOrTranslate); }
::DialogWindow::Components::DialogBackplate& GameTableContent::DialogBackplate() const { return Required(backplate); }
Gameplay::CardImageMaster& GameTableContent::CardImages() const { return Required(images); }

const std::shared_ptr<ViewLogic::OnWinPopupsGroup>& GameTableContent::OnWinPopupsGroup() {
    // The delay is read only on the call that creates the group, so
    // `_delayBeforeShowCongratulationPopup` has to be set before then. The popups are passed as
    // references without the Required check, so a missing one does not raise an error at this
    // point.
    if (!onWinPopupsGroup)
        onWinPopupsGroup = std::make_shared<ViewLogic::OnWinPopupsGroup>(congratulations, endGame,
                                                                         _delayBeforeShowCongratulationPopup);
    return onWinPopupsGroup;
}

} // namespace Gameplay
