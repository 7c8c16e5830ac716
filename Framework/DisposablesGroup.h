#pragma once
// Several disposables as one: Dispose disposes every element, first to last, each time it is called.
#include <memory>
#include <utility>
#include <vector>

#include "Common/System/Exception.h"
#include "Common/System/IDisposable.h"

namespace Tolvix::Framework {

class DisposablesGroup final : public System::IDisposable {
public:
    explicit DisposablesGroup(std::vector<std::shared_ptr<System::IDisposable>> disposables)
        : _disposables(std::move(disposables)) {}

    // A null element raises NullReferenceException when reached; the ones before it are disposed.
    void Dispose() override {
        for (auto& disposable : _disposables) {
            if (!disposable) throw System::NullReferenceException();
            disposable->Dispose();
        }
    }

private:
    std::vector<std::shared_ptr<System::IDisposable>> _disposables;
};

} // namespace Tolvix::Framework
