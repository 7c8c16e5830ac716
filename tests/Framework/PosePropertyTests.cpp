/*
 * Binds a pose made of two reactive properties to a scene object and checks that the object's
 * local transform follows them until the returned group is disposed. Unset properties and a
 * destroyed target are expected to throw. A property that holds a whole pose is tested for when it
 * notifies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Framework/CustomReactiveProperties/PoseDataReactiveProperty.h"
#include "Framework/CustomReactiveProperties/PoseReactiveProperty.h"
#include "TestSupport/EngineFixture.h"

using namespace Tolvix::Framework::CustomReactiveProperties;
using Platform::Vector2;
using Platform::Reactive::ReactiveProperty;

namespace {
class PosePropertyTest : public TestSupport::EngineFixture {};
} // namespace

TEST_F(PosePropertyTest, FollowsPositionAndRotationUntilTheGroupIsDisposed) {
    PoseDataReactiveProperty pose;
    // Both properties have to be set before subscribing: with neither set, the next test gets a
    // NullReferenceException.
    pose._position = std::make_shared<ReactiveProperty<Vector2>>(Vector2{1, 2});
    pose._rotation = std::make_shared<ReactiveProperty<float>>(30.f);
    auto& object = Engine().GetScene().CreateObject("Card");
    auto group = pose.SubscribeOnChangesAsLocal(object);
    // The current values are applied during the subscription itself, with no change and no frame
    // needed.
    EXPECT_EQ(object.GetTransform().localPosition, (Vector2{1, 2}));
    EXPECT_EQ(object.GetTransform().localRotation, 30.f);
    pose.Position().SetValue({3, 4});
    pose.Rotation().SetValue(45.f);
    EXPECT_EQ(object.GetTransform().localPosition, (Vector2{3, 4}));
    EXPECT_EQ(object.GetTransform().localRotation, 45.f);
    group.Dispose();
    // The properties still take new values, but the object keeps {3, 4} and 45.
    pose.Position().SetValue({5, 6});
    pose.Rotation().SetValue(90.f);
    EXPECT_EQ(object.GetTransform().localPosition, (Vector2{3, 4}));
    EXPECT_EQ(object.GetTransform().localRotation, 45.f);
}

TEST_F(PosePropertyTest, MissingPropertiesAndDestroyedTargetsAreNullReferenceErrors) {
    PoseDataReactiveProperty pose;
    auto& object = Engine().GetScene().CreateObject("Card");
    EXPECT_THROW((void)pose.SubscribeOnChangesAsLocal(object), System::NullReferenceException);
    pose._position = std::make_shared<ReactiveProperty<Vector2>>();
    pose._rotation = std::make_shared<ReactiveProperty<float>>();
    auto group = pose.SubscribeOnChangesAsLocal(object);
    Engine().GetScene().Destroy(object);
    StepFrames(1);
    // The group is still subscribed, so the setter reaches for the destroyed object and the
    // exception surfaces from SetValue.
    EXPECT_THROW(pose.Position().SetValue({1, 1}), System::NullReferenceException);
}

TEST(PoseReactivePropertyTest, IsAReactivePropertyOfAPoseAndMarkedSerializable) {
    PoseReactiveProperty pose(Platform::Pose{{1, 1}, 10});
    int calls = 0;
    auto sub = pose.Subscribe([&](const Platform::Pose&) { ++calls; });
    pose.SetValue(Platform::Pose{{1, 1}, 10});
    pose.SetValue(Platform::Pose{{1, 1}, 20});
    // One call on subscribing, none for the equal pose, and one when the rotation goes from 10 to
    // 20.
    EXPECT_EQ(calls, 2);
    static_assert(Tolvix::Framework::Config::IsSerializable<PoseReactiveProperty>::value);
    static_assert(Tolvix::Framework::Config::IsSerializable<PoseDataReactiveProperty>::value);
}
