#include "Scripts/Miscs/Tinting.h"

#include "Common/System/Exception.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Miscs {

namespace {
// A weak handle: a destroyed dimmer, or one of an engine that is gone, reads as none.
Platform::Ref<Tinting>& Registered() {
    static Platform::Ref<Tinting> instance;
    return instance;
}
} // namespace

Tinting* Tinting::Instance() noexcept { return Registered().Get(); }

void Tinting::Start() {
    image = Platform::RefOf(GameObject().GetComponent<Platform::UI::Image>());
    // It only dims: touches go through to what is below.
    if (auto* i = image.Get()) i->raycastTarget = false;
    Registered() = Platform::RefOf(this);
}

void Tinting::OnDestroy() {
    if (Registered().Raw() == this) Registered() = nullptr;
}

void Tinting::SetEnable(bool enabled) {
    Tinting* instance = Instance();
    if (!instance) throw System::NullReferenceException("No screen dimmer has started yet");
    auto& target = *instance->image;
    Platform::Tweening::ColorTo(target, enabled ? instance->params.tintColor : Platform::Rendering::Color{0, 0, 0, 0},
                                instance->params.changeDuration);
}

} // namespace Miscs
