/*
 * Checks button pulsing, screen tinting and three small views by moving engine time forward and
 * reading the scene state. A pulser is started, stepped through its cycle and stopped, with counts
 * of tweens and scene objects showing that nothing piles up. Tinting works through one registered
 * instance, which has to exist before a fade is asked for. The views are given a state with Assign
 * and are read back through the controls they were built on.
 */
#include <gtest/gtest.h>

#include "Features/UI/Generic/ConfirmButtonView.h"
#include "Features/UI/Generic/FeedbackTextView.h"
#include "Features/UI/Generic/InputFieldView.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Scripts/Components/Pulsing/GlowBurst/GlowBurstPulsingComponent.h"
#include "Scripts/Components/Pulsing/ScalePulsingComponent.h"
#include "Scripts/Miscs/Tinting.h"
#include "TestSupport/UiFixture.h"

namespace {

using namespace Components::Pulsing;
using namespace Components::Pulsing::GlowBurst;
namespace DC = Platform::UI::DefaultControls;

class PulsingTest : public TestSupport::UiFixture {};

// The 1.2 is a target and not a factor: an object at scale 2 shrinks to 1.2 rather than growing to
// 2.4.
TEST_F(PulsingTest, ScalePulserSwingsToTheAbsoluteScaleAndReturnsToItsOwn) {
    auto& object = DC::CreateRect(*canvas, "Button", {}, {200, 80});
    object.SetLocalScale({2, 2});
    ScalePulsingParams params{1.2f, 0.5f, Platform::Tweening::Ease::Linear};
    auto& pulser = object.AddComponent<ScalePulsingComponent>(params);
    pulser.StopPulse(); // idle: nothing happens
    StepFrames(2);
    EXPECT_EQ(object.LocalScale().x, 2.f);

    pulser.StartPulse();
    // A second start during a pulse must not add a tween, or two of them would drive the same
    // scale. The count below stays at 1.
    pulser.StartPulse();
    EXPECT_EQ(Platform::Tweening::TweenManager::ActiveCount(), 1u);
    // One leg takes 0.5 s and covers 0.8 of scale, which is 1.6 per second. The tolerance of 0.03
    // therefore allows for about 0.02 s of frame rounding.
    StepSeconds(0.5);
    EXPECT_NEAR(object.LocalScale().x, 1.2f, 0.03f);
    StepSeconds(0.5);
    EXPECT_NEAR(object.LocalScale().x, 2.f, 0.03f); // yoyo back
    // A quarter of a second leaves the scale halfway, near 1.6, so the stop has some way to go
    // back. IsPulsing turns false at once, while the return gets 0.55 s to end on exactly 2 and
    // release its tween.
    StepSeconds(0.25);
    pulser.StopPulse();
    EXPECT_FALSE(pulser.IsPulsing());
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2.f);
    EXPECT_EQ(Platform::Tweening::TweenManager::ActiveCount(), 0u);
}

TEST_F(PulsingTest, GlowBurstCyclesWithPooledElements) {
    auto& object = DC::CreateRect(*canvas, "Button", {}, {200, 80});
    GlowBurstPulsingParams params;
    // The template is a factory: the pulser passes in a parent and gets back a reference to the
    // new element, here the default one.
    params._glowBurstElementTemplate = [](Platform::SceneObject& parent) -> GlowBurstElement& {
        return GlowBurstPulsingComponent::DefaultElement(parent);
    };
    auto& pulser = object.AddComponent<GlowBurstPulsingComponent>(params);
    StepFrames(1);
    // Counted before the first start, so the later difference of 5 is the pool alone.
    const auto objects = Engine().GetScene().ObjectCount();

    pulser.StartPulse();
    EXPECT_TRUE(pulser.IsPulsing());
    EXPECT_EQ(pulser.PooledCount(), 5u);
    EXPECT_EQ(Engine().GetScene().ObjectCount(), objects + 5);
    // Drawn behind the button's own content.
    EXPECT_NE(object.Children().front()->GetComponent<GlowBurstElement>(), nullptr);

    // The first glow swells while the others wait hidden; one cycle lasts 5 x 0.8 + 0.1 + 1.0 = 5.1 s.
    StepSeconds(0.4);
    auto glows = object.GetComponentsInChildren<GlowBurstElement>();
    int visible = 0;
    for (auto* g : glows)
        visible += g->GameObject().LocalScale().x > 0 ? 1 : 0;
    // After 0.4 s the first glow is still within its 0.8 s share of the cycle, so one element has
    // a scale above zero.
    EXPECT_EQ(visible, 1);
    // Three whole cycles, 15.3 s, show that the pulse starts its next round by itself.
    StepSeconds(5.1 * 3);
    EXPECT_TRUE(pulser.IsPulsing());

    // Restart and stop: the same five elements, no new scene objects.
    pulser.Pulse(true);
    pulser.StopPulse();
    pulser.StartPulse();
    // Six seconds outlast a cycle of 5.1 s, so the pool is also reused across the start of a new
    // round.
    StepSeconds(6);
    EXPECT_EQ(pulser.PooledCount(), 5u);
    EXPECT_EQ(Engine().GetScene().ObjectCount(), objects + 5);
    pulser.StopPulse();
    EXPECT_FALSE(pulser.IsPulsing());
    // Stopping deactivates the elements without destroying them, hence the true argument, which
    // takes in inactive objects. Without it the loop could find nothing and check nothing.
    for (auto* g : object.GetComponentsInChildren<GlowBurstElement>(true))
        EXPECT_FALSE(g->GameObject().ActiveSelf());
}

// A pulse is slow: while it alone moves, the loop draws at the pulsers' frame rate, its end included.
TEST_F(PulsingTest, APulseAloneAsksForThePulsersFrameRate) {
    auto& object = DC::CreateRect(*canvas, "Button", {}, {200, 80});
    GlowBurstPulsingParams glowParams;
    glowParams._glowBurstElementTemplate = [](Platform::SceneObject& parent) -> GlowBurstElement& {
        return GlowBurstPulsingComponent::DefaultElement(parent);
    };
    // Both pulsers sit on one object but run one after the other, so each frame rate measured
    // belongs to a single pulser. The scale pulser has to stay first, since the check after the
    // stop compares with pulsers[0].
    AbstractPulsingComponent* pulsers[] = {
        &object.AddComponent<ScalePulsingComponent>(ScalePulsingParams{1.2f, 0.5f, Platform::Tweening::Ease::Linear}),
        &object.AddComponent<GlowBurstPulsingComponent>(glowParams)};
    StepFrames(1);
    for (auto* pulser : pulsers) {
        pulser->StartPulse();
        StepSeconds(1);
        EXPECT_NEAR(Engine().NextFrameIn(), 1.0 / AbstractPulsingComponent::FrameRate, 1e-9);
        pulser->StopPulse();
        StepFrames(2);
        if (pulser == pulsers[0]) { // the scale goes back at the same pace
            EXPECT_NEAR(Engine().NextFrameIn(), 1.0 / AbstractPulsingComponent::FrameRate, 1e-9);
        }
        // A second later the way back is over too. The wait for the next frame may now be equal or
        // longer, but not shorter.
        StepSeconds(1);
        EXPECT_FALSE(Engine().NextFrameIn() < 1.0 / AbstractPulsingComponent::FrameRate);
    }
}

// Parameters are stored before the template is used, so the exception does not undo them: the
// count of 3 can still be read afterwards.
TEST_F(PulsingTest, SetParamsWithoutATemplateFailsAfterStoringThem) {
    auto& pulser = DC::CreateRect(*canvas, "Button").AddComponent<GlowBurstPulsingComponent>();
    GlowBurstPulsingParams params;
    params._countForBurst = 3;
    EXPECT_THROW(pulser.SetParams(params), System::NullReferenceException);
    EXPECT_EQ(pulser.CurrentParams()._countForBurst, 3);
}

class TintingTest : public TestSupport::UiFixture {};

TEST_F(TintingTest, FadesTheRegisteredDimmerWhateverItIsCalledOn) {
    // This object is not attached to the scene and does not register itself. Its first call throws
    // because no instance exists yet; the same call works once the image's component is
    // registered.
    Miscs::Tinting stray;
    EXPECT_THROW(stray.SetEnable(true), System::NullReferenceException);

    auto& image = DC::CreateImage(*canvas, "Tint", Platform::Rendering::Color::Clear());
    auto& tinting = image.GameObject().AddComponent<Miscs::Tinting>(
        Miscs::Tinting::Params{0.5f, Platform::Rendering::Color{0, 0, 0, 0.6f}});
    StepFrames(1);
    EXPECT_EQ(Miscs::Tinting::Instance(), &tinting);
    EXPECT_FALSE(image.raycastTarget);
    stray.SetEnable(true);
    // The fade is given 0.5 s in the parameters, so 0.6 s is enough to reach the full alpha of
    // 0.6, and again to get back to clear.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(image.color.a, 0.6f);
    tinting.SetEnable(false);
    StepSeconds(0.6);
    EXPECT_EQ(image.color, Platform::Rendering::Color::Clear());

    // Destroying the object also clears the static instance, so no pointer to a dead component is
    // left for later callers.
    Engine().GetScene().Destroy(image.GameObject());
    StepFrames(1);
    EXPECT_EQ(Miscs::Tinting::Instance(), nullptr);
}

class GenericViewsTest : public TestSupport::UiFixture {};

TEST_F(GenericViewsTest, ViewsRenderTheirStates) {
    using namespace Features::UI::Generic;
    auto& label = DC::CreateText(*canvas, "Feedback", "old");
    auto& feedback = canvas->CreateChild("F").AddComponent<FeedbackTextView>(
        FeedbackTextView::Params{Platform::RefOf(&label), {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}});
    // Error takes the second colour of the parameters, red.
    feedback.Assign(FeedbackTextView::State::Error("Неверный пароль"));
    EXPECT_EQ(label.text, "Неверный пароль");
    EXPECT_EQ(label.color, (Platform::Rendering::Color{1, 0, 0, 1}));
    // Hidden empties the text and makes it transparent but keeps the object active.
    feedback.Assign(FeedbackTextView::State::Hidden());
    EXPECT_TRUE(label.GameObject().ActiveSelf());
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(label.color, Platform::Rendering::Color::Clear());
    // A value outside the enum throws instead of falling back to some colour.
    EXPECT_THROW(feedback.ColorOf(static_cast<FeedbackTextView::Feedback>(9)), System::ArgumentOutOfRangeException);

    auto& field = DC::CreateInputField(*canvas, "Input", "hint");
    auto& title = DC::CreateText(*canvas, "Title", "");
    // Relies on the order in which the control creates its texts: index 1 is taken as the
    // placeholder.
    auto* placeholder = field.GameObject().GetComponentsInChildren<Platform::UI::Text>()[1];
    auto& input = canvas->CreateChild("I").AddComponent<InputFieldView>(
        InputFieldView::Params{Platform::RefOf(&field), Platform::RefOf(&title), Platform::RefOf(placeholder)});
    // Typed before Assign to show that a new title and hint leave the user's input alone.
    // ResetInput is what clears it.
    field.SetText("typed");
    input.Assign({"Почта", "name@example.com"});
    EXPECT_EQ(title.text, "Почта");
    EXPECT_EQ(placeholder->text, "name@example.com");
    EXPECT_EQ(input.Text(), "typed");
    input.ResetInput();
    EXPECT_EQ(input.Text(), "");

    auto& button = DC::CreateButton(*canvas, "Confirm", "");
    auto* buttonLabel = button.GameObject().GetComponentInChildren<Platform::UI::Text>();
    auto& confirm = canvas->CreateChild("C").AddComponent<ConfirmButtonView>(
        ConfirmButtonView::Params{Platform::RefOf(buttonLabel), Platform::RefOf(&button)});
    confirm.Assign({"Войти"});
    confirm.SetInteractable(false);
    EXPECT_EQ(buttonLabel->text, "Войти");
    EXPECT_FALSE(button.Interactable());
}

} // namespace
