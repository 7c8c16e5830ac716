#pragma once
// A tuning panel of two sliders for the bots' think range; a change reaches the bots drawn after it.
#include <memory>

#include "Framework/Context/AbstractContext.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Component.h"
#include "Scripts/Data/FloatRange.h"

namespace Platform::UI {
class Slider;
class Text;
} // namespace Platform::UI

namespace Miscs {

struct DelaySlidersContext final : Tolvix::Framework::Context::Record<DelaySlidersContext> {
    std::shared_ptr<Platform::Reactive::ReactiveProperty<Data::FloatRange>> BotThinkDelayRange;

    explicit DelaySlidersContext(std::shared_ptr<Platform::Reactive::ReactiveProperty<Data::FloatRange>> range)
        : BotThinkDelayRange(std::move(range)) {}
    ZUZEZ_RECORD("Context", BotThinkDelayRange)
};

class DelaySliders final : public Platform::Component {
public:
    using Context = DelaySlidersContext;

    struct Params {
        Platform::UI::Slider* _minSlider = nullptr;
        Platform::UI::Slider* _maxSlider = nullptr;
        Platform::UI::Text* _minText = nullptr;
        Platform::UI::Text* _maxText = nullptr;
    };

    // The four parts are children of this object, kept for its life.
    explicit DelaySliders(Params params) : params(params) {}

    // Binds the panel to the think range; the root calls it once.
    void SetContext(std::shared_ptr<const Context> context);
    void MinChanged(float value);
    void MaxChanged(float value);
    void OnValueChanged(const Data::FloatRange& range);

private:
    Params params;
    std::shared_ptr<const Context> _context;
    System::Subscription minChanged, maxChanged, rangeChanged;
};

} // namespace Miscs

ZUZEZ_TYPE_NAME(Platform::Reactive::ReactiveProperty<Data::FloatRange>, "Platform.Reactive.ReactiveProperty");
