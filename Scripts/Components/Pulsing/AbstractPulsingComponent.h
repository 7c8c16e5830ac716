#pragma once
// Draws attention to a UI element by animating it until told to stop.
#include "Platform/Scene/Component.h"

namespace Components::Pulsing {

class AbstractPulsingComponent : public Platform::Component {
public:
    // A pulse swells and fades over half a second or more: this many frames a second draw it as smoothly as
    // the full rate, so a table that only waits with a pulsing button draws half as often.
    static constexpr int FrameRate = 30;

    virtual bool IsPulsing() const = 0;
    virtual void Pulse(bool enable) = 0;
    void StartPulse() { Pulse(true); }
    void StopPulse() { Pulse(false); }
};

// A pulser with a parameter block that the scene sets or the owner hands over at run time.
template <class T>
class GenericPulsingComponent : public AbstractPulsingComponent {
public:
    GenericPulsingComponent() = default;
    explicit GenericPulsingComponent(T params) : _params(std::move(params)) {}

    void SetParams(T params) {
        _params = std::move(params);
        OnParamsSet(_params);
    }
    const T& CurrentParams() const noexcept { return _params; }

protected:
    virtual void OnParamsSet(const T& /*params*/) {}

    T _params{};
};

} // namespace Components::Pulsing
