#pragma once
// Turns the pointer input over its object's area (a raycast-target graphic) into signals (down, up,
// position, swipe direction) and awaitable gestures (a swipe in a direction, the end of a hold, the next
// pointer up).
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/TextForm.h"
#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Context/ParametricContext.h"
#include "Framework/Entities/EntityBehaviour.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/UI/EventSystem.h"

namespace Tolvix::UI::InputPanels {

struct InputHandlerParams {
    // Distance from the drag's start beyond which a drag is a swipe (screen units).
    float minSwipeDelta = 90;
};

struct InputHandlerContext final
    : Framework::Context::Record<InputHandlerContext,
                                 Framework::Context::ParametricContext<std::shared_ptr<const InputHandlerParams>>> {
    explicit InputHandlerContext(std::shared_ptr<const InputHandlerParams> params) : Record(std::move(params)) {}
    ZUZEZ_RECORD("Context", Params)
};

class InputHandler : public Framework::Entities::EntityBehaviour<InputHandlerContext>,
                     public Platform::UI::IBeginDragHandler,
                     public Platform::UI::IEndDragHandler,
                     public Platform::UI::IDragHandler,
                     public Platform::UI::IPointerUpHandler,
                     public Platform::UI::IPointerDownHandler {
public:
    using Params = InputHandlerParams;
    using Context = InputHandlerContext;
    ZUZEZ_CONTEXTFUL_NAME("Tolvix.UI.InputPanels.InputHandler")
    enum class Direction { Up = 0, Down = 1, Right = 2, Left = 3 };

    Framework::ReactiveEvents::IReadonlyReactiveEvent<Direction>& Swiped() { return _swiped; }
    Framework::ReactiveEvents::IReadonlyReactiveEvent<Platform::Vector2>& InputPosition() { return _inputPosition; }
    Framework::ReactiveTriggers::IReadonlyReactiveTrigger& PointerUp() { return _pointerUp; }
    Framework::ReactiveTriggers::IReadonlyReactiveTrigger& PointerDown() { return _pointerDown; }
    bool Holding() const noexcept { return _holding; }

    void OnBeginDrag(const Platform::UI::PointerEventData& eventData) override;
    void OnEndDrag(const Platform::UI::PointerEventData& eventData) override;
    void OnDrag(const Platform::UI::PointerEventData& eventData) override;
    void OnPointerUp(const Platform::UI::PointerEventData& eventData) override;
    void OnPointerDown(const Platform::UI::PointerEventData& eventData) override;

    // The first swipe in `awaitedDirection`; a cancelled token ends it with OperationCanceledException.
    virtual Platform::Tasks::Task<void>
    AwaitForSwipeWithDirection(Direction awaitedDirection, Platform::Tasks::CancellationToken cancellationToken);
    // The next pointer up; it cannot be cancelled.
    virtual Platform::Tasks::Task<void> AwaitForPointerUp();
    // Checks within the call, then once per frame; completes normally once no pointer is held down or the
    // token is cancelled (or the handler is destroyed).
    virtual Platform::Tasks::Task<void> AwaitForUnHold(Platform::Tasks::CancellationToken cancellationToken);
    // Completes once `action` has been raised after the call, seen within a frame.
    virtual Platform::Tasks::Task<void> AwaitForAction(System::Event<void()>& action);

    // Right or Left when the horizontal part is larger in size, otherwise (ties too) Up or Down.
    static Direction CalculateDirection(Platform::Vector2 delta);

private:
    Platform::Vector2 _startDrag;
    bool _holding = false;
    Framework::ReactiveEvents::ReactiveEvent<Direction> _swiped;
    Framework::ReactiveEvents::ReactiveEvent<Platform::Vector2> _inputPosition;
    Framework::ReactiveTriggers::ReactiveTrigger _pointerUp;
    Framework::ReactiveTriggers::ReactiveTrigger _pointerDown;
};

} // namespace Tolvix::UI::InputPanels

template <>
struct System::EnumNames<Tolvix::UI::InputPanels::InputHandler::Direction> {
    static const char* Name(Tolvix::UI::InputPanels::InputHandler::Direction d) {
        static const char* const names[] = {"Up", "Down", "Right", "Left"};
        int i = static_cast<int>(d);
        return i >= 0 && i < 4 ? names[i] : nullptr;
    }
};

ZUZEZ_TYPE_NAME(Tolvix::UI::InputPanels::InputHandlerParams, "Tolvix.UI.InputPanels.InputHandler+Params");
