#pragma once
// Where everything of the card table lies, in canvas units of the 1920x1080 reference: the table's parts, the
// seats' insides, the table's dialogs and its corner buttons. The builders read these and hold no numbers of
// their own; positions are centres unless a part says which edge it is measured from.
#include "Platform/Scene/Vectors.h"
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"

namespace Gameplay {

struct TableLook {
    using Vector2 = Platform::Vector2;

    static constexpr Vector2 reference{1920, 1080};
    // The size of an object that only holds or anchors others.
    static constexpr Vector2 holder{10, 10};

    // The edges a part keeps to while the banner takes the table's bottom.
    struct Anchor {
        static constexpr Vector2 top{0.5f, 1}, bottom{0.5f, 0}, left{0, 0.5f}, right{1, 0.5f}, bottomRight{1, 0};
    };

    // A hand's fan (HandLook): its ends sag fully from this many cards out of the middle on, and up to this
    // many cards each turns by the whole angle per card, more turn less so that the fan stays as wide.
    struct Fan {
        static constexpr float fullSagFromMiddle = 3, fullTurnCards = 6;
    };

    // A card: its shadow down and right of it and its highlight's glow around it, in card sizes.
    struct Card {
        static constexpr Vector2 shadowAt{6, -9};
        static constexpr float shadowWidth = 1.3f, shadowHeight = 1.24f;
        static constexpr float glowWidth = 1.3f, glowHeight = 1.21f;
    };

    // The seat's parts around its avatar of side `avatarSize` (SeatLook).
    struct Seat {
        // The rings and shadow grow past the avatar by these.
        static constexpr float highlightGrow = 34, shadowGrow = 12, frameGrow = 8, pictureShrink = 8;
        static constexpr Vector2 shadowOffset{4, -6};
        // The name plate's top this far under the avatar's centre beyond half its side.
        static constexpr float plateBelow = 34;
        static constexpr Vector2 plateSize{220, 72};
        static constexpr int nameFont = 26;
        static constexpr Vector2 nameAt{0, 14}, nameBox{210, 34};
        static constexpr int levelFont = 19;
        static constexpr Vector2 levelAt{0, -9}, levelBox{210, 24};
        static constexpr Vector2 timerAt{0, -26}, timerBackSize{180, 12}, timerBarSize{174, 7};
        static constexpr Vector2 crownSize{72, 54};
    };

    // A seat's speech bubble, grown out of its lower-left corner.
    struct Bubble {
        static constexpr Vector2 size{200, 80};
        static constexpr Vector2 tailSize{30, 24}, tailAt{10, 4};
        static constexpr int textFont = 30;
        static constexpr Vector2 textBox{160, 40};
        static constexpr Vector2 emojiSize{72, 72};
        static constexpr Vector2 padding{44, 26};
    };

    // The opponents along the top edge: hands fanned small to the right of the avatars, the bubbles up and right
    // of them over the top of their own hands.
    static constexpr TableTemplates::SeatLook opponentSeat{
        .position = {},
        .avatarSize = 120,
        .hand = {.position = {205, -6}, .scale = 0.46f, .width = 200, .maxSpacing = 30, .anglePerCard = 3, .sag = 8},
        .bubbleOffset = {58, 8},
        .crownOffset = {0, 92}};
    // Where they sit for one, two and three opponents, from the top edge's centre, in seating order.
    static constexpr Vector2 oneOpponent[] = {{-50, -150}};
    static constexpr Vector2 twoOpponents[] = {{-420, -165}, {330, -165}};
    static constexpr Vector2 threeOpponents[] = {{-600, -172}, {-50, -150}, {500, -172}};

    // My seat in the lower-left corner, my hand in the middle of the bottom edge.
    static constexpr TableTemplates::SeatLook mySeat{
        .position = {-790, -380},
        .avatarSize = 132,
        .hand = {.position = {790, -32}, .scale = 1, .width = 980, .maxSpacing = 112, .anglePerCard = 3.5f, .sag = 26},
        .bubbleOffset = {86, 60},
        .crownOffset = {0, 96}};
    // From the bottom edge: high enough that the lowest corner of a turned edge card stays clear of it.
    static constexpr Vector2 mySeatFromBottom{-790, 190};

    // The field: six slots in a row.
    struct Field {
        static constexpr Vector2 at{10, 40}, size{1100, 260};
        static constexpr float slotGap = 30;
        // An attack card lies a little left and up of its slot (in card sizes), so its cover shows both cards.
        static constexpr Vector2 attackOffset{-0.018f, 0.03f};
        static constexpr float cardScale = 0.95f;
    };

    // The deck on the left edge, its trump card turned under it and the counter under both.
    struct Deck {
        static constexpr Vector2 fromLeft{180, 60};
        static constexpr Vector2 suitSize{90, 90};
        static constexpr Vector2 trumpAt{58, 0};
        static constexpr Vector2 shadowAt{8, -10};
        static constexpr float shadowWidth = 1.35f, shadowHeight = 1.28f;
        static constexpr Vector2 counterBelow{0, -150}, counterSize{76, 46};
        static constexpr int counterFont = 28;
        static constexpr Vector2 counterFromLeft{180, -90};
        // Each card of the pile lies this far from the one under it.
        static constexpr Vector2 cardStep{-1.2f, 1.6f};
    };
    // Where the cards come from, on the deck.
    static constexpr Vector2 cardPoolFromLeft{180, 60};
    // Well beyond the right edge: the beaten cards fly off the table and are gone, none left cut by the edge.
    static constexpr Vector2 outStackFromRight{220, 60};
    // Right of the field, where nothing else stands, across from the deck.
    static constexpr Vector2 potFromRight{-200, 60};
    static constexpr float potScale = 0.7f;

    struct Crown {
        static constexpr Vector2 at{0, 700}, size{80, 60};
    };

    // The pass/take button slides in from the right along the bottom edge.
    struct PassButton {
        static constexpr Vector2 size{250, 100};
        static constexpr Vector2 builtAt{720, -300};
        static constexpr int font = 40;
        static constexpr Vector2 shownFromBottom{720, 240}, hiddenFromBottom{1200, 240};
    };
    struct SpeedUpButton {
        static constexpr Vector2 size{250, 80}, fromBottom{720, 380};
    };

    // The chat in the lower-right corner, under the pass/take button and right of my hand: two rows of three,
    // clear of my widest hand on the left and of the pass/take button above.
    struct Chat {
        static constexpr Vector2 size{334, 144};
        static constexpr float fromRight = 16, fromBottom = 14;
        static constexpr int columns = 3, rows = 2;
        static constexpr float gap = 8;
        static constexpr int phraseFont = 19;
        // A phrase's line is this much narrower than its chip; two lines stand a fifth of the chip from its middle.
        static constexpr float lineInset = 8, twoLineShare = 5;
        static constexpr float faceInset = 14;
    };

    // Which card to beat: the candidates in a row over a cancel button.
    struct CoverDialog {
        static constexpr Vector2 size{1200, 470};
        static constexpr float titleFromTop = 60;
        static constexpr Vector2 choicesAt{0, 10};
        static constexpr float choiceGap = 30;
        static constexpr Vector2 cancelAt{0, -180}, cancelSize{260, 76};
    };
    // Beat or pass on: the two choices side by side over a cancel button.
    struct DefendOrTranslateDialog {
        static constexpr Vector2 size{760, 330};
        static constexpr float titleFromTop = 70;
        static constexpr Vector2 choicesAt{0, -10}, choiceSize{300, 90};
        static constexpr float choiceGap = 60;
        static constexpr Vector2 cancelAt{0, -115}, cancelSize{240, 64};
    };
    // "Leave the game?".
    struct ExitDialog {
        static constexpr Vector2 size{760, 420};
        static constexpr int bodyFont = 30;
        static constexpr Vector2 bodyAt{0, 10}, bodySize{660, 80};
        static constexpr Vector2 buttonsAt{0, -130}, buttonSize{280, 96};
        static constexpr float buttonGap = 60;
    };

    // The way out in the top-left corner and the settings gear in the top-right one, level with it.
    struct ForceQuitButton {
        static constexpr Vector2 size{190, 72};
        static constexpr float fromLeft = 24, fromTop = 20;
    };
    struct SettingsGear {
        static constexpr Vector2 size{84, 84};
        static constexpr Vector2 fromTopRight{-24, -14};
        static constexpr int icon = 60;
    };
};

} // namespace Gameplay
