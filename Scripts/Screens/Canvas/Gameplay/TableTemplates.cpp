/*
 * Builds the card table's object trees: each public builder adds objects or components under its
 * parent, sets the fields of the main component and, except for Seat, returns what it built.
 * EnemySeat calls Seat, which in turn calls Hand and Bubble; the other builders stand alone or
 * share LineUp. Places and sizes come from TableLook or the caller, pictures from TablePictures.
 * The order of creation matters, because later siblings are drawn over earlier ones. Hand and
 * Field put back the active state they found, Bubble ends active, and EnemySeat returns its seat
 * inactive.
 */
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"

#include <algorithm>
#include <cmath>

#include "Platform/Rendering/Fonts.h"
#include "Platform/Rendering/Texture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/ChatSystem/SayCode.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardPool.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableLook.h"
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"

namespace Gameplay::TableTemplates {

using namespace Platform::UI;
using Platform::Vector2;
using Platform::Rendering::Color;

namespace {

// A picture that takes no taps, so it can lie over a button without blocking it. The sprite may be
// null, as for the emoji and the timer bar.
Image& Picture(Platform::SceneObject& parent, const char* name, const TablePictures::SpritePtr& sprite, Vector2 at,
               Vector2 size, Color color = Color::White()) {
    auto& image = DefaultControls::CreateImage(parent, name, color, at, size);
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// Nine-sliced, so the rounded corners keep their shape at any plate size; the sprite should be one
// made for slicing.
Image& Sliced(Platform::SceneObject& parent, const char* name, const TablePictures::SpritePtr& sprite, Vector2 at,
              Vector2 size, Color color) {
    auto& image = Picture(parent, name, sprite, at, size, color);
    image.type = Image::Type::Sliced;
    return image;
}

Text& Label(Platform::SceneObject& parent, const char* name, std::string text, int size, Vector2 at, Vector2 box,
            Color color, Platform::Rendering::FontStyle style = Platform::Rendering::FontStyle::Bold) {
    auto& label = DefaultControls::CreateText(parent, name, std::move(text), size, at, box);
    label.color = color;
    label.fontStyle = style;
    label.raycastTarget = false;
    return label;
}

} // namespace

TableViewPlayer::PlayerCardHolder& Hand(Platform::SceneObject& parent, const HandLook& look) {
    auto& object = DefaultControls::CreateRect(parent, "Hand", look.position, TableLook::holder);
    // Inactive while it is put together, so the holder has its card parent, scale and slot
    // arrangement before the object is active again. The earlier state returns at the end.
    bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    DefaultControls::CreateRect(object, "Slot", {}, {Cards::CardWidth, Cards::CardHeight});
    auto& cards = DefaultControls::CreateRect(object, "Cards", {}, TableLook::holder);
    auto& hand = object.AddComponent<TableViewPlayer::PlayerCardHolder>();
    hand.cardHoldParent = &cards;
    hand.holdScale = look.scale;
    // Copied, because the arranging function is kept by the holder and may run long after the look
    // passed in here is gone.
    float width = look.width, maxSpacing = look.maxSpacing, angle = look.anglePerCard, sag = look.sag;
    hand.arrangeSlots = [width, maxSpacing, angle, sag](const std::vector<Platform::SceneObject*>& slots) {
        auto n = static_cast<float>(slots.size());
        if (n <= 0) return;
        // The cards stand at the widest spacing until the fan would exceed its width. My hand, 980
        // wide with a spacing of at most 112, keeps 112 for 6 cards and closes up to about 89 for
        // 12. The case of one card avoids a division by zero.
        float spacing = n > 1 ? std::min(maxSpacing, width / (n - 1)) : 0;
        float half = (n - 1) / 2;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Position counted from the middle: six cards run from -2.5 to 2.5, and a single card
            // is 0, so it lies flat in the centre.
            float k = static_cast<float>(i) - half;
            // Dividing by at least 3 keeps small hands almost level: with two cards the ends reach
            // only 1/6 of the way and, squared, sag 1/36 of the full amount. From seven cards on
            // the ends reach 1 and sag fully.
            float edge = half > 0 ? k / std::max(half, TableLook::Fan::fullSagFromMiddle) : 0;
            slots[i]->SetLocalPosition({k * spacing, -sag * edge * edge});
            // Up to six cards each step turns by the whole angle, then the step shrinks as 6 / n.
            // At 3.5 degrees, the end cards of 6 turn by 8.75 and those of 12 by about 9.6. The
            // minus sign makes the two sides lean away from each other.
            slots[i]->SetLocalRotation(-k * angle * std::min(1.f, TableLook::Fan::fullTurnCards / std::max(n, 1.f)));
        }
    };
    object.SetActive(wasActive);
    return hand;
}

TableViewPlayer::BubbleMessageView& Bubble(Platform::SceneObject& parent, Vector2 position) {
    using Look = TableLook::Bubble;
    auto& object = DefaultControls::CreateRect(parent, "Bubble", position, Look::size);
    // Kept inactive until the view has its emoji holder, faces and padding. Unlike a hand, the
    // bubble is then always made active.
    object.SetActive(false);
    // The bubble grows out of its lower-left corner, next to the avatar.
    object.GetRectTransform()->pivot = {0, 0};
    auto& panel = Sliced(object, "Panel", TablePictures::Bubble(), {}, Look::size, Color::White());
    panel.GameObject().GetRectTransform()->Stretch();
    auto& tail = Picture(object, "Tail", TablePictures::BubbleTail(), {}, Look::tailSize);
    auto* tailRect = tail.GameObject().GetRectTransform();
    // Pinned to the lower-left corner and hung from its own top-left, so it stays there when the
    // bubble changes size. Its top lies 4 units above the bottom edge and, drawn after the panel,
    // covers the rim there.
    tailRect->anchorMin = tailRect->anchorMax = {0, 0};
    tailRect->pivot = {0, 1};
    tailRect->anchoredPosition = Look::tailAt;
    auto& text = Label(object, "Text", "", Look::textFont, {}, Look::textBox, {0.12f, 0.13f, 0.16f, 1});
    auto& emoji = Picture(object, "Emoji", nullptr, {}, Look::emojiSize);
    // There is no sprite yet, and an enabled image without one must not show in a text bubble.
    emoji.SetEnabled(false);
    auto& bubble = object.AddComponent<TableViewPlayer::BubbleMessageView>();
    bubble.emojiHolder = &emoji;
    bubble.emojies = TablePictures::Emojis();
    bubble.padding = Look::padding;
    (void)text;
    object.SetActive(true);
    return bubble;
}

// Fills an existing view's object with the parts of a seat and hands the view pointers to them.
// The parts are children of that object, so the pointers hold only as long as those children do.
void Seat(TableViewPlayer::PlayerView& view, const SeatLook& look) {
    using Look = TableLook::Seat;
    auto& seat = view.GameObject();
    if (auto* rect = seat.GetRectTransform()) rect->anchoredPosition = look.position;
    float a = look.avatarSize;
    // The hand first, so the avatar and its labels are drawn over the cards.
    view.cardHolder = &Hand(seat, look.hand);
    // The sizes are nested around the avatar: for a side of 120 the picture is 112, the frame 128,
    // the shadow 132 and this highlight 154, so the highlight shows as a ring outside all the
    // others even though it is drawn beneath them.
    auto& hover = Picture(seat, "DefendingHighlight", TablePictures::Ring(), {},
                          {a + Look::highlightGrow, a + Look::highlightGrow}, {1.f, 0.42f, 0.2f, 1});
    hover.SetEnabled(false);
    view.defendingHoveringImage = &hover;
    Picture(seat, "AvatarShadow", TablePictures::Disc(), Look::shadowOffset,
            {a + Look::shadowGrow, a + Look::shadowGrow}, {0, 0, 0, 0.35f});
    auto& avatar = DefaultControls::CreateRect(seat, "Avatar", {}, {a - Look::pictureShrink, a - Look::pictureShrink});
    auto& raw = avatar.AddComponent<RawImage>();
    raw.texture = TablePictures::AvatarPlaceholder()->texture;
    // The one picture of the seat that takes taps; EnemySeat puts its button on this same object.
    raw.raycastTarget = true;
    view.avatar = &raw;
    Picture(seat, "AvatarFrame", TablePictures::Ring(), {}, {a + Look::frameGrow, a + Look::frameGrow},
            {0.93f, 0.78f, 0.36f, 1});

    // Name, level and the turn timer on one plate under the avatar.
    // Opaque, the colour the dark glass had over the cloth: an opaque plate is copied, not blended.
    auto& plate = Sliced(seat, "NamePlate", TablePictures::Panel(), {0, -a / 2 - Look::plateBelow}, Look::plateSize,
                         {0.06f, 0.13f, 0.10f, 1});
    Label(plate.GameObject(), "TextName", "", Look::nameFont, Look::nameAt, Look::nameBox, Color::White());
    Label(plate.GameObject(), "TextLevel", "", Look::levelFont, Look::levelAt, Look::levelBox, {0.98f, 0.82f, 0.40f, 1},
          Platform::Rendering::FontStyle::Normal);
    auto& back = Sliced(plate.GameObject(), "TimerBackplate", TablePictures::Panel(), Look::timerAt,
                        Look::timerBackSize, {0, 0, 0, 0.6f});
    view.timerBackplate = &back;
    // Drawn over its backplate and cut horizontally by the fill, so the time left can be shown
    // without resizing it. Both start disabled.
    auto& bar = Picture(plate.GameObject(), "TimeProgress", nullptr, Look::timerAt, Look::timerBarSize,
                        {0.35f, 0.85f, 0.35f, 1});
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    view.timeProgress = &bar;
    back.SetEnabled(false);
    bar.SetEnabled(false);

    auto& crown = Picture(seat, "CrownPose", TablePictures::Crown(), look.crownOffset, Look::crownSize);
    view.crownPose = &crown;
    // Made last, so the bubble lies over the seat's cards, plate and crown.
    view.bubbleImage = &Bubble(seat, look.bubbleOffset);
}

TableViewPlayer::EnemyPlayerView& EnemySeat(Platform::SceneObject& parent, const std::string& name,
                                            const SeatLook& look) {
    auto& object = DefaultControls::CreateRect(parent, name, look.position, {look.avatarSize, look.avatarSize});
    // Not made active again here: the caller gets a finished but inactive seat and has to activate
    // it.
    object.SetActive(false);
    auto& view = object.AddComponent<TableViewPlayer::EnemyPlayerView>();
    Seat(view, look);
    // A tap on an opponent's avatar opens the profile.
    view.BindOpenProfile(view.avatar->GameObject().AddComponent<Button>());
    return view;
}

FightTableView& Field(Platform::SceneObject& parent, Vector2 position) {
    using Look = TableLook::Field;
    auto& object = DefaultControls::CreateRect(parent, "FightTable", position, Look::size);
    bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    // The row's layout goes on the object before the slots exist; it places them when it is
    // applied below.
    auto& slots = LineUp(object, Look::slotGap);
    for (int i = 0; i < 6; ++i) {
        auto& slot =
            DefaultControls::CreateRect(object, "Slot" + std::to_string(i), {}, {Cards::CardWidth, Cards::CardHeight});
        Picture(slot, "Outline", TablePictures::SlotOutline(), {}, {Cards::CardWidth, Cards::CardHeight});
    }
    // In place at once: the cards fly to where the slots are from the first snapshot on.
    slots.ApplyLayout();
    auto& field = object.AddComponent<FightTableView>();
    field.offset = Look::attackOffset;
    field._cardScale = Look::cardScale;
    object.SetActive(wasActive);
    return field;
}

DeckView& Deck(Platform::SceneObject& parent, Vector2 position) {
    using Look = TableLook::Deck;
    auto& object = DefaultControls::CreateRect(parent, "Deck", position, {Cards::CardWidth, Cards::CardHeight});
    // Starts fully transparent, so the clubs picture set here is not seen until the colour
    // changes.
    auto& suit =
        Picture(object, "TrumpSuit", TablePictures::Suit(ZuzezCore::Suit::clubs), {}, Look::suitSize, Color::Clear());
    auto& pose = DefaultControls::CreateRect(object, "TrumpPose", Look::trumpAt, {Cards::CardWidth, Cards::CardHeight});
    // A quarter turn, so the trump card lies across the pile and sticks out from under it.
    pose.SetLocalRotation(-90);
    auto& shadow = Picture(object, "DeckShadow", TablePictures::CardShadow(), Look::shadowAt,
                           {Cards::CardWidth * Look::shadowWidth, Cards::CardHeight * Look::shadowHeight});
    auto& deck = object.AddComponent<DeckView>();
    deck.trumpPose = &pose;
    deck.shadow = &shadow;
    deck.suitImage = &suit;
    // Indexed by the suit's numeric value, the same 0 to 3 that the picture lookup uses.
    for (int s = 0; s < 4; ++s)
        deck.suits[s] = TablePictures::Suit(static_cast<ZuzezCore::Suit>(s));
    deck.cardOffset = Look::cardStep;

    // The counter sits on the deck, drawn after the cards: a late sibling under the deck's parent.
    auto& counterObject =
        DefaultControls::CreateRect(parent, "DeckCounter", position + Look::counterBelow, Look::counterSize);
    Sliced(counterObject, "Badge", TablePictures::Panel(), {}, Look::counterSize, {0.05f, 0.07f, 0.09f, 0.85f});
    auto& count = Label(counterObject, "Count", "", Look::counterFont, {}, Look::counterSize, Color::White());
    auto& counter = counterObject.AddComponent<DeckCounter>();
    counter.countText = &count;
    deck.deckCounter = &counter;
    return deck;
}

OutStackView& OutStack(Platform::SceneObject& parent, Vector2 position) {
    auto& object = DefaultControls::CreateRect(parent, "OutStack", position, {Cards::CardWidth, Cards::CardHeight});
    return object.AddComponent<OutStackView>();
}

Crowner& Crown(Platform::SceneObject& parent) {
    auto& object = DefaultControls::CreateRect(parent, "Crowner", TableLook::Crown::at, TableLook::holder);
    // The picture is a child of its own, so it can start inactive while the object with the
    // component stays active.
    auto& crown = Picture(object, "Crown", TablePictures::Crown(), {}, TableLook::Crown::size);
    auto& crowner = object.AddComponent<Crowner>();
    crowner.crown = &crown.GameObject();
    crown.GameObject().SetActive(false);
    return crowner;
}

Button& Chat(Platform::SceneObject& parent, Vector2 size) {
    using Look = TableLook::Chat;
    auto& block = DefaultControls::CreateRect(parent, "Chat", {}, size);
    constexpr float columns = Look::columns, lines = Look::rows;
    // The size without the gaps, shared out evenly: a 334 by 144 block gives chips of 106 by 68.
    // Five phrases and the emoji button fill the six cells exactly; a further one would start a
    // third row outside the block.
    const Vector2 chip{(size.x - (columns - 1) * Look::gap) / columns, (size.y - (lines - 1) * Look::gap) / lines};
    auto& rows = block.AddComponent<GridLayoutGroup>();
    rows.cellSize = chip;
    rows.spacing = {Look::gap, Look::gap};
    rows.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    rows.constraintCount = Look::columns;
    // Quieter than the table's own buttons: the plate colour of the seats.
    const Color face{0.06f, 0.13f, 0.10f, 0.92f};
    auto chipNamed = [&](const std::string& name) -> Button& {
        auto& button = DefaultControls::CreateButton(block, name, "", {}, chip);
        auto& image = *button.GameObject().GetComponent<Image>();
        image.sprite = TablePictures::Panel();
        image.type = Image::Type::Sliced;
        image.color = face;
        // The button comes with its own, empty label; the phrases are separate labels added below.
        if (auto* label = button.GameObject().GetComponentInChildren<Text>()) label->raycastTarget = false;
        return button;
    };
    // The phrases in the order a player reaches for them: praise, a laugh, hurry up; then the rest. Two words
    // stand on two centred lines.
    const std::uint8_t phrases[] = {150, 151, 153, 152, 154};
    for (int i = 0; i < 5; ++i) {
        auto& button = chipNamed("Say" + std::to_string(phrases[i]));
        // The lookup's result is used unchecked, so every code in the list above must have a
        // phrase.
        const std::string phrase(*ChatSystem::PhraseOf(phrases[i]));
        const auto space = phrase.find(' ');
        // For a chip of 106 by 68 a line's box is 98 by 34, and two lines stand 13.6 above and
        // below the middle.
        const Vector2 line{chip.x - Look::lineInset, chip.y / 2};
        const float lineOffset = chip.y / Look::twoLineShare;
        if (space == std::string::npos) {
            Label(button.GameObject(), "Text", phrase, Look::phraseFont, {}, line, Color::White());
        } else {
            // Split at the first space only, so any third word would join the second line.
            Label(button.GameObject(), "Text", phrase.substr(0, space), Look::phraseFont, {0, lineOffset}, line,
                  Color::White());
            Label(button.GameObject(), "Text2", phrase.substr(space + 1), Look::phraseFont, {0, -lineOffset}, line,
                  Color::White());
        }
        button.GameObject().AddComponent<ChatSystem::SayButton>().sayCode = phrases[i];
    }
    // Made after the phrases to take the last cell. It gets no say code; what a tap does is left
    // to the caller, who receives this button.
    auto& emoji = chipNamed("EmojiButton");
    const float faceSide = chip.y - Look::faceInset;
    Picture(emoji.GameObject(), "Face", TablePictures::Emojis().front(), {}, {faceSide, faceSide});
    return emoji;
}

// Adds the component to the given object itself, with no child, so call it once per object.
HighlightDefendingPlayerAvatar& DefenderHighlight(Platform::SceneObject& parent) {
    return parent.AddComponent<HighlightDefendingPlayerAvatar>();
}

// Centres the row's children with this gap between them. It can be called before the children are
// added.
HorizontalLayoutGroup& LineUp(Platform::SceneObject& row, float gap) {
    auto& line = row.AddComponent<HorizontalLayoutGroup>();
    line.spacing = gap;
    line.childAlignment = TextAnchor::MiddleCenter;
    return line;
}

// Only the empty row is made; the caller adds the buttons. The width is exact for that count, so
// two buttons of 280 with a gap of 60 give 620. The count must be at least 1, as 0 would make the
// width negative.
Platform::SceneObject& ButtonRow(Platform::SceneObject& parent, const char* name, Vector2 position, Vector2 buttonSize,
                                 float gap, int count) {
    const auto n = static_cast<float>(count);
    auto& row = DefaultControls::CreateRect(parent, name, position, {n * buttonSize.x + (n - 1) * gap, buttonSize.y});
    LineUp(row, gap);
    return row;
}

} // namespace Gameplay::TableTemplates
