#pragma once
// The app's one screen dimmer: an image over the screen whose colour fades between `tintColor` and fully
// transparent. The dimmer that started last is the one every SetEnable acts on, whatever object it is called
// on; it is forgotten when it is destroyed (and so with its engine).
#include "Common/System/TypeName.h"
#include "Platform/Rendering/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"

namespace Miscs {

class Tinting final : public Platform::Component {
public:
    struct Params {
        float changeDuration = 0.3f;
        Platform::Rendering::Color tintColor = Platform::Rendering::Color{0, 0, 0, 0.6f};
    };

    Tinting() = default;
    explicit Tinting(Params params) : params(params) {}

    // Fades the registered dimmer in (true) or out (false). Before any dimmer has started: a
    // NullReferenceException.
    void SetEnable(bool enabled);

    // The registered dimmer, or null.
    static Tinting* Instance() noexcept;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Params params;
    Platform::Ref<Platform::UI::Image> image;
};

} // namespace Miscs

ZUZEZ_TYPE_NAME(Miscs::Tinting, "Miscs.Tinting");
