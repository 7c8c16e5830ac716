#pragma once
// The splash logo: after `logoDuration` seconds of game time its graphics fade to transparent and stop
// catching touches. It never hides its object.
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/UI/Graphic.h"

namespace Screens {

class HelloScreenLogo final : public Platform::Component {
public:
    struct Params {
        float logoDuration = 0;
        float easeDuration = 0;
        Platform::Tweening::Ease ease = Platform::Tweening::Ease::Linear;
        std::vector<Platform::Ref<Platform::UI::Graphic>> images;
    };

    explicit HelloScreenLogo(Params params) : params(std::move(params)) {}

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Params params;
};

} // namespace Screens

ZUZEZ_TYPE_NAME(Screens::HelloScreenLogo, "Screens.HelloScreenLogo");
