#include "Scripts/Miscs/Tinting.h"

#include "Common/System/Exception.h"
#include "Platform/Scene/Registered.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Miscs {

// The running engine's dimmer: a destroyed one reads as none.
Tinting* Tinting::Instance() noexcept { return Platform::Registered<Tinting>::Find(); }

void Tinting::Start() {
    image = Platform::RefOf(GameObject().GetComponent<Platform::UI::Image>());
    // It only dims: touches go through to what is below.
    if (auto* i = image.Get()) i->raycastTarget = false;
    Platform::Registered<Tinting>::Register(*this);
}

void Tinting::OnDestroy() { Platform::Registered<Tinting>::Unregister(*this); }

void Tinting::SetEnable(bool enabled) {
    Tinting* instance = Instance();
    if (!instance) throw System::NullReferenceException("No screen dimmer has started yet");
    auto& target = *instance->image;
    Platform::Tweening::ColorTo(target, enabled ? instance->params.tintColor : Platform::Rendering::Color{0, 0, 0, 0},
                                instance->params.changeDuration);
}

} // namespace Miscs
