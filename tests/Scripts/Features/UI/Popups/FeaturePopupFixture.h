#pragma once
// What the feature popups' tests share: a UI fixture with scripted clicks on scene objects, handles to plain
// test services, and a server client whose connection the test sets.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/UI/RectTransform.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/UiFixture.h"

namespace TestSupport {

class ConnectableNetApi final : public FakeNetApi {
public:
    bool connected = true;
    bool Connected() const override { return connected; }
};

class FeaturePopupFixture : public UiFixture {
protected:
    FeaturePopupFixture() = default;
    FeaturePopupFixture(int width, int height) : UiFixture(width, height) {}

    // A weak handle to a test-owned service, alive as long as the fixture.
    template <class T, class U>
    Platform::Ref<T> RefTo(U& service) {
        return Platform::Ref<T>(&service, life);
    }
    // Clicks the middle of a UI object as the player would.
    void ClickOn(const Platform::SceneObject& object) {
        Platform::Vector2 corners[4];
        object.GetRectTransform()->GetWorldCorners(corners);
        Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    // Lets an opening scale tween end (0.5 s) and the task see it.
    void StepOpening() { StepSeconds(0.55); }
    std::vector<std::string> Errors() const { return log.Lines(Platform::LogLevel::Error); }

    std::shared_ptr<Platform::LifeToken> life = std::make_shared<Platform::LifeToken>();
};

} // namespace TestSupport
