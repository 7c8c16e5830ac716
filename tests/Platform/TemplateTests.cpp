/*
 * Checks that instantiating a template, a callable that builds an object under a given parent,
 * returns the component it made there.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/Template.h"

namespace {

struct Marker : Platform::Component {};

TEST(TemplateTests, InstantiateBuildsUnderTheParentAndRefusesAnEmptyTemplate) {
    Platform::Engine engine;
    auto& parent = engine.GetScene().CreateObject("Parent");
    Platform::Template<Marker> prefab = [](Platform::SceneObject& p) -> Marker& {
        return p.CreateChild("Copy").AddComponent<Marker>();
    };
    Marker& made = Platform::Instantiate(prefab, parent);
    EXPECT_EQ(made.GameObject().Parent(), &parent);
    EXPECT_EQ(made.GameObject().Name(), "Copy");
    // A default-made template holds no callable, so it must be refused with an exception instead
    // of being called.
    EXPECT_THROW(Platform::Instantiate(Platform::Template<Marker>{}, parent), System::NullReferenceException);
}

} // namespace
