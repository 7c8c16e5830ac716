/*
 * Builds stock widgets on the fixture's canvas, feeds them pointer, text and key input, and checks
 * their state, their events and their layout. Input goes through the same path for each widget:
 * the helpers send it, frames are stepped, then the test reads the widget or the list its
 * subscriptions filled. Layout results are read after a stepped frame, because changing a group or
 * adding a child does not place anything at once. Sprite animation and the random generator are
 * covered at the end, the latter without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/SpriteAnimation.h"
#include "Platform/UI/Toggle.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using namespace Platform::UI;
namespace DC = Platform::UI::DefaultControls;

namespace {

class WidgetTests : public TestSupport::UiFixture {};

// Each obstacle is lifted before the next is set, so every refused click has one possible cause.
// The closing click shows that the button still works after all of them.
TEST_F(WidgetTests, ButtonClicksOnlyWhileInteractableActiveAndAllowedByItsGroups) {
    auto& button = DC::CreateButton(*canvas, "B", "OK");
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);

    // The group sits on the canvas, not on the button, so the test also shows that a parent's
    // setting reaches the widgets below it.
    auto& group = canvas->AddComponent<CanvasGroup>();
    group.interactable = false;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    group.interactable = true;

    button.SetEnabled(false);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    button.SetEnabled(true);

    Drag(At(0, 0), At(400, 0)); // released off the button
    EXPECT_EQ(clicks, 1);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTests, ButtonTintsItsGraphicByState) {
    auto& button = DC::CreateButton(*canvas, "B", "OK");
    auto* image = button.GameObject().GetComponent<Image>();
    StepFrames(1);
    EXPECT_EQ(image->tint, button.colors.normalColor);
    button.SetInteractable(false);
    // No frame is stepped here: the tint has to change within SetInteractable.
    EXPECT_EQ(image->tint, button.colors.disabledColor);
}

// What one toggle test works with. The pointers do not own their objects, which live under the
// canvas. The changes list holds entries such as "1 on", in the order the events arrived.
struct ToggleSet {
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    std::vector<System::Subscription> subs;
};

class ToggleTests : public WidgetTests {
protected:
    // Places toggle i at x = 100 * i, so a test reaches it with a click at that point. The set is
    // a member and is not cleared here, so a second call in one test would add to the first one's
    // lists.
    ToggleSet& Make(int n, bool allowSwitchOff) {
        set.group = &canvas->AddComponent<ToggleGroup>();
        set.group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < n; ++i) {
            auto& t = DC::CreateToggle(*canvas, fmt::format("T{0}", i), {i * 100.f, 0});
            t.SetGroup(set.group);
            // The index is copied because the handler runs after the loop has ended.
            set.subs.push_back(t.onValueChanged.Subscribe(
                [this, i](bool on) { set.changes.push_back(std::to_string(i) + (on ? " on" : " off")); }));
            set.toggles.push_back(&t);
        }
        return set;
    }
    ToggleSet set;
};

TEST_F(ToggleTests, AGroupThatForbidsSwitchingOffKeepsExactlyOneOn) {
    auto& s = Make(3, false);
    StepFrames(1); // the group turns its first toggle on at start
    EXPECT_TRUE(s.toggles[0]->IsOn());
    Click(At(100, 0));
    EXPECT_FALSE(s.toggles[0]->IsOn());
    EXPECT_TRUE(s.toggles[1]->IsOn());
    Click(At(100, 0)); // the one that is on stays on
    EXPECT_TRUE(s.toggles[1]->IsOn());
    // The old toggle reports off before the new one reports on. The second click on toggle 1 adds
    // no entry, since its state did not change.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
    EXPECT_EQ(s.group->ActiveToggles(), (std::vector<Toggle*>{s.toggles[1]}));
}

TEST_F(ToggleTests, AGroupThatAllowsSwitchingOffLetsTheLastOneGo) {
    auto& s = Make(2, true);
    StepFrames(1);
    EXPECT_FALSE(s.group->AnyTogglesOn());
    Click(At(0, 0));
    Click(At(0, 0));
    EXPECT_FALSE(s.group->AnyTogglesOn());
    s.toggles[1]->SetIsOn(true);
    // The false argument keeps the events quiet: toggle 1 goes off, yet the list below has no "1
    // off".
    s.group->SetAllTogglesOff(false);
    EXPECT_FALSE(s.toggles[1]->IsOn());
    EXPECT_EQ(s.changes, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
}

TEST_F(ToggleTests, TheCheckmarkFollowsTheStateAndNotifyFreeSetsStaySilent) {
    auto& t = DC::CreateToggle(*canvas, "Lone");
    int changes = 0;
    auto sub = t.onValueChanged.Subscribe([&](bool) { ++changes; });
    StepFrames(1);
    EXPECT_FALSE(t.graphic->Enabled());
    // A silent set skips the listeners but must still update the checkmark, or the picture and the
    // state would disagree.
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.graphic->Enabled());
    EXPECT_EQ(changes, 0);
    t.SetInteractable(false);
    Click(At(0, 0));
    EXPECT_TRUE(t.IsOn());
}

TEST_F(WidgetTests, SliderClampsRoundsHalfToEvenAndNotifiesOnlyOnChange) {
    auto& slider = DC::CreateSlider(*canvas, "S");
    std::vector<float> seen;
    auto sub = slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    slider.SetMaxValue(10);
    struct Case {
        float in, out;
    } cases[] = {{5.3f, 5.3f}, {-3, 0}, {42, 10}};
    // The default minimum is 0 and the maximum was set to 10, so -3 becomes 0 and 42 becomes 10.
    for (auto c : cases) {
        slider.SetValue(c.in);
        EXPECT_FLOAT_EQ(slider.Value(), c.out) << c.in;
    }
    slider.SetValue(10); // unchanged: no event
    slider.SetWholeNumbers(true);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Plain rounding up would give 3
    // for the first.
    for (auto c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{7.4f, 7}}) {
        slider.SetValue(c.in);
        EXPECT_FLOAT_EQ(slider.Value(), c.out) << c.in;
    }
    // Six events for seven sets: the repeated 10 is silent, and so is turning whole numbers on
    // while the value is already whole.
    EXPECT_EQ(seen, (std::vector<float>{5.3f, 0, 10, 2, 4, 7}));
    // The value was 7, below the new minimum, so it is raised to 8. That is the start of the range
    // 8 to 10, hence the normalized 0.
    slider.SetMinValue(8); // re-clamps
    EXPECT_FLOAT_EQ(slider.Value(), 8);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);
}

TEST_F(WidgetTests, SliderFollowsThePointerAlongItsArea) {
    auto& slider = DC::CreateSlider(*canvas, "S", {}, {400, 40});
    slider.SetMaxValue(100);
    slider.SetWholeNumbers(true);
    // The area is 400 wide around the centre, from -200 to 200, so x = 100 gives (100 + 200) / 400
    // = 0.75, or 75 of 100.
    Click(At(100, 0)); // three quarters along
    EXPECT_FLOAT_EQ(slider.Value(), 75);
    Drag(At(100, 0), At(-400, 0)); // past the start
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0);
    slider.SetValue(50);
    // The handle is placed by its anchor, as a share of the range: 50 / 100 = 0.5.
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.5f);
}

class InputFieldTests : public WidgetTests {
protected:
    // Can be called several times in a test, but all the fields report into the same two lists, so
    // those lists do not tell which field spoke.
    InputField& Make() {
        auto& f = DC::CreateInputField(*canvas, "F", "Имя");
        subs.push_back(f.onValueChanged.Subscribe([this](const std::string& s) { changed.push_back(s); }));
        subs.push_back(f.onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); }));
        return f;
    }
    // The whole string goes in as one piece of input, and the frame lets the focused field take
    // it. This is why a change is reported per call, not per character.
    void Type(const std::string& s) {
        backend->TextInput(s);
        StepFrames(1);
    }
    // Press and release are both sent before the frame is stepped, so the key must count even
    // though it is up again by then.
    void Press(KeyCode k) {
        backend->Key(k, true);
        backend->Key(k, false);
        StepFrames(1);
    }
    std::vector<std::string> changed, ended;
    std::vector<System::Subscription> subs;
};

TEST_F(InputFieldTests, TypingNeedsFocusAndEveryChangeIsReported) {
    auto& f = Make();
    // Sent while no field has the focus, so it must neither appear in the text nor be reported.
    Type("lost");
    EXPECT_EQ(f.GetText(), "");
    Click(At(0, 0));
    EXPECT_TRUE(f.IsFocused());
    Type("Пр");
    Type("ив");
    Press(KeyCode::Backspace); // one Cyrillic letter, two bytes
    EXPECT_EQ(f.GetText(), "При");
    EXPECT_EQ(changed, (std::vector<std::string>{"Пр", "Прив", "При"}));
    Press(KeyCode::Return);
    EXPECT_FALSE(f.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"При"}));
}

TEST_F(InputFieldTests, TheCharacterLimitCountsCharactersNotBytes) {
    auto& f = Make();
    f.SetCharacterLimit(5);
    Click(At(0, 0));
    // Seven characters arrive and the first five stay, which are ten bytes in UTF-8. A limit
    // counted in bytes would cut inside the third letter.
    Type("Зузез!!");
    EXPECT_EQ(f.GetText(), "Зузез");
    Type("x");
    // The "x" met a full field and changed nothing, so there is no second report.
    EXPECT_EQ(changed, (std::vector<std::string>{"Зузез"}));
    // Lowering the limit cuts the text already there, and the silent setter below obeys the limit
    // as well.
    f.SetCharacterLimit(2);
    EXPECT_EQ(f.GetText(), "Зу");
    f.SetTextWithoutNotify("abcdef");
    EXPECT_EQ(f.GetText(), "ab");
}

TEST_F(InputFieldTests, PasswordsAreMaskedAndNumbersFiltered) {
    auto& f = Make();
    f.contentType = InputField::ContentType::Password;
    f.SetText("пароль");
    // The mask has one asterisk per character: the six letters take twelve bytes but give six
    // asterisks.
    EXPECT_EQ(f.textComponent->text, "******");
    EXPECT_FALSE(f.placeholder->Enabled());
    auto& n = Make();
    n.contentType = InputField::ContentType::IntegerNumber;
    // Both fields are made at the centre, so this one is moved up to let the click reach it alone.
    n.GameObject().SetLocalPosition({0, 200});
    Click(At(0, 200));
    Type("-1a2-3");
    // The letter is dropped, and so is the second minus: a minus is kept at the front only.
    EXPECT_EQ(n.GetText(), "-123");
}

TEST_F(InputFieldTests, PressingElsewhereEndsTheEdit) {
    auto& f = Make();
    Click(At(0, 0));
    Type("abc");
    Click(At(600, 300));
    EXPECT_FALSE(f.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    EXPECT_EQ(f.textComponent->text, "abc");
}

class LayoutTests : public WidgetTests {
protected:
    // Adds a rectangle of the given starting size; a group that controls sizes may replace it on
    // the next frame.
    RectTransform& Child(SceneObject& parent, Vector2 size) {
        return *DC::CreateRect(parent, "C", {}, size).GetRectTransform();
    }
    // The child's rectangle in its parent's space, from the parent's top-left corner (y down).
    static Rect FromTopLeft(RectTransform& child) {
        // Rectangles are relative to their own pivot and y points up, so the distance from the top
        // is the parent's top edge minus the child's. With a parent of {-250, -50, 500, 100} and a
        // child of {-50, -20, 100, 40} at (-190, 25), x is -190 - 50 + 250 = 10 and y is 50 - (25
        // - 20 + 40) = 5.
        Rect parent = child.GameObject().Parent()->GetRectTransform()->GetRect();
        Rect r = child.GetRect();
        Vector2 p = child.LocalPosition();
        return {p.x + r.x - parent.x, (parent.y + parent.height) - (p.y + r.y + r.height), r.width, r.height};
    }
};

TEST_F(LayoutTests, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    auto& box = DC::CreateRect(*canvas, "Box", {}, {500, 100});
    auto& group = box.AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 5, 5};
    group.spacing = 20;
    auto& a = Child(box, {100, 40});
    auto& b = Child(box, {50, 60});
    auto& hidden = Child(box, {70, 70});
    hidden.GameObject().SetActive(false);
    auto& ignored = Child(box, {70, 70});
    ignored.GameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    StepFrames(1);
    // a starts after the left padding of 10, and b at 10 + 100 + 20 = 130. The inactive child and
    // the ignored one take no room and no spacing.
    EXPECT_EQ(FromTopLeft(a), (Rect{10, 5, 100, 40}));
    EXPECT_EQ(FromTopLeft(b), (Rect{130, 5, 50, 60}));
    // Width is 10 + 100 + 20 + 50 + 10 = 190; height is the tallest child plus padding, 60 + 10 =
    // 70.
    EXPECT_EQ(group.PreferredSize(), (Vector2{190, 70}));

    group.childAlignment = TextAnchor::MiddleRight;
    StepFrames(1);
    // The free width of 500 - 190 = 310 moves both children right. Vertically each is centred by
    // itself in the inner 90: a at 5 + (90 - 40) / 2 = 30, b at 5 + (90 - 60) / 2 = 20.
    EXPECT_EQ(FromTopLeft(a), (Rect{320, 30, 100, 40}));
    EXPECT_EQ(FromTopLeft(b), (Rect{440, 20, 50, 60}));
}

TEST_F(LayoutTests, VerticalGroupControlsAndExpandsChildSizes) {
    auto& box = DC::CreateRect(*canvas, "Box", {}, {200, 300});
    auto& group = box.AddComponent<VerticalLayoutGroup>();
    group.childControlWidth = group.childForceExpandWidth = true;
    group.childControlHeight = true;
    auto& a = Child(box, {10, 10});
    a.GameObject().AddComponent<LayoutElement>().preferredHeight = 80;
    auto& b = Child(box, {10, 30});
    StepFrames(1);
    // The width is stretched to the box's 200. The height comes from the LayoutElement for a,
    // while b, which has none, keeps its 30.
    EXPECT_EQ(FromTopLeft(a), (Rect{0, 0, 200, 80}));
    EXPECT_EQ(FromTopLeft(b), (Rect{0, 80, 200, 30}));
    group.childForceExpandHeight = true; // the free 190 shared out
    StepFrames(1);
    // Each child gets half of the free height, 95, on top of its own: 80 + 95 = 175 and 30 + 95 =
    // 125.
    EXPECT_EQ(FromTopLeft(a), (Rect{0, 0, 200, 175}));
    EXPECT_EQ(FromTopLeft(b), (Rect{0, 175, 200, 125}));
}

TEST_F(LayoutTests, GridFillsRowsAndASizeFitterFollowsItsContent) {
    auto& box = DC::CreateRect(*canvas, "Box", {}, {350, 10});
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    auto& fitter = box.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&Child(box, {1, 1}));
    StepFrames(1);
    // Three columns need 320 of the 350 and a fourth would need 430, so five cells make two rows:
    // 50 + 5 + 50 = 105.
    EXPECT_FLOAT_EQ(box.GetRectTransform()->Size().y, 105); // two rows
    EXPECT_EQ(FromTopLeft(*cells[2]), (Rect{220, 0, 100, 50}));
    EXPECT_EQ(FromTopLeft(*cells[3]), (Rect{0, 55, 100, 50}));
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    StepFrames(1);
    // One column puts the five cells below each other: 5 * 50 + 4 * 5 = 270.
    EXPECT_FLOAT_EQ(box.GetRectTransform()->Size().y, 270);
}

TEST_F(LayoutTests, DraggingAButtonInAScrollViewScrollsAndDoesNotClick) {
    auto& scroll = DC::CreateScrollView(*canvas, "Scroll", {}, {400, 300});
    auto& button = DC::CreateButton(scroll.content->GameObject(), "Row", "Строка", {}, {400, 100});
    // With these the content is 600 high in a view of 300, which leaves more than enough travel
    // for the 60 dragged below.
    for (int i = 0; i < 5; ++i)
        DC::CreateImage(scroll.content->GameObject(), "Row", Rendering::Color::White(), {}, {400, 100});
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    StepFrames(1);
    Drag(At(0, 100), At(0, 160));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 60, 1e-3);
    // The button now spans y from 110 to 210 while the view ends at 150. This point is over the
    // button but outside the view; the next click, at 120, is inside both.
    Click(At(0, 170)); // above the view: clipped away
    EXPECT_EQ(clicks, 0);
    Click(At(0, 120)); // the button moved up with the content
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutTests, ScrollViewDragsItsContentWithinBounds) {
    auto& scroll = DC::CreateScrollView(*canvas, "Scroll", {}, {400, 300});
    // The rows do not take the pointer, so the drags below act on the scroll view itself and not
    // through a child.
    for (int i = 0; i < 10; ++i)
        DC::CreateImage(scroll.content->GameObject(), "Row", Rendering::Color::White(), {}, {400, 100}).raycastTarget =
            false;
    StepFrames(1);
    EXPECT_FLOAT_EQ(scroll.content->Size().y, 1000);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1, 1e-5); // at the top
    Drag(At(0, 0), At(0, 200));
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 200, 1e-3);
    Drag(At(0, 0), At(0, 5000)); // past the end: held at the bottom
    // The travel is the content less the view, 1000 - 300 = 700.
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 700, 1e-3);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0, 1e-5);
    scroll.SetNormalizedPosition({0, 0.5f});
    // Normalized y runs from 1 at the top to 0 at the bottom, so 0.5 is an offset of 350.
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 350, 1e-3);
    Drag(At(0, 0), At(0, -5000));
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 0, 1e-3);
}

} // namespace

namespace {

TEST_F(WidgetTests, SpriteAnimationStepsByGameTimeTimesItsSpeed) {
    auto& image = DC::CreateImage(*canvas, "Coin", Rendering::Color::White());
    auto& anim = image.GameObject().AddComponent<SpriteAnimation>();
    auto texture = Rendering::Texture::Create(4, 4);
    for (int i = 0; i < 4; ++i)
        anim.frames.push_back(Rendering::Sprite::Whole(texture));
    anim.framesPerSecond = 10;
    anim.speed = 2;
    // The first frame passes no time, so the animation starts up and still shows frame 0.
    StepFrames(1, 0.0);
    EXPECT_EQ(anim.CurrentFrame(), 0);
    StepFrames(1, 0.05); // one frame at 20 a second
    EXPECT_EQ(anim.CurrentFrame(), 1);
    EXPECT_EQ(image.sprite, anim.frames[1]);
    // Three more steps go 1, 2, 3 and back to 0.
    StepFrames(3, 0.05); // wraps
    EXPECT_EQ(anim.CurrentFrame(), 0);
    anim.loop = false;
    StepFrames(10, 0.05);
    // Without looping the last frame is held, although ten steps would have gone round more than
    // twice.
    EXPECT_EQ(anim.CurrentFrame(), 3);
}

TEST(RandomTests, InsideTheUnitCircleAndWithinRanges) {
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    Platform::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(Platform::Random::InsideUnitCircle().Length(), 1.0f);
        int r = Platform::Random::Range(2, 5);
        EXPECT_TRUE(r >= 2 && r < 5);
        float v = Platform::Random::Value();
        EXPECT_TRUE(v >= 0 && v <= 1);
    }
    // An empty range gives back its lower bound; otherwise the upper bound is excluded.
    EXPECT_EQ(Platform::Random::Range(3, 3), 3);
}

} // namespace
