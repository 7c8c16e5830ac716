#pragma once
// Pairs a start value with the view that shows it.
#include "Common/System/Exception.h"
#include "Common/System/IDisposable.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Tools/DataDrivenFramework/ViewBehaviour.h"

namespace DataBehaviourFramework {

template <class TData>
class Presenter : public System::IDisposable {
public:
    // Renders `startData` on `view`; a null view fails with NullReferenceException.
    Presenter(TData startData, ViewBehaviour<TData>* view) : currentData(std::move(startData)) {
        if (!view) throw System::NullReferenceException();
        this->view = Platform::RefOf(view);
        view->Render(currentData);
    }

    // Null once the view's object is gone.
    ViewBehaviour<TData>* View() const noexcept { return view.Get(); }
    // Disposes the view, which destroys its scene object.
    void Dispose() override { view->Dispose(); }

private:
    Platform::Ref<ViewBehaviour<TData>> view;
    TData currentData;
};

} // namespace DataBehaviourFramework
