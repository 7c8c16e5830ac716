#pragma once
// A view that shows one data value and redraws itself from it.
#include <type_traits>

#include "Common/System/IDisposable.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Tools/DataDrivenFramework/IData.h"

namespace DataBehaviourFramework {

template <class TData>
    requires std::is_base_of_v<IData, TData> && std::is_default_constructible_v<TData>
class ViewBehaviour : public Platform::Component, public System::IDisposable {
public:
    // The value shown; a default-built one until the first Render.
    const TData& Data() const noexcept { return currentData; }

    // Runs OnPreDispose, then destroys this view's scene object.
    void Dispose() override {
        OnPreDispose();
        GameObject().GetScene().Destroy(GameObject());
    }

    void Render(TData data) {
        currentData = std::move(data);
        ApplyRender(currentData);
    }
    void Rerender() { ApplyRender(currentData); }

protected:
    virtual void ApplyRender(const TData& data) = 0;
    virtual void OnPreDispose() {}

    TData currentData{};
};

} // namespace DataBehaviourFramework
