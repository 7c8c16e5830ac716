#pragma once
// The scene component at the top of the node tree. On its first frame it checks what the scene gave it
// and hands it to Initialize, which builds the app; when destroyed it disposes the whole tree.
#include <memory>
#include <string>
#include <utility>

#include "Common/System/Exception.h"
#include "Framework/Config/RootConfig.h"
#include "Framework/Config/RootDependencies.h"
#include "Framework/Config/RootReactiveState.h"
#include "Framework/Config/Serializable.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Exceptions/NoConfigException.h"
#include "Framework/Nodes/NodeBehaviour.h"

namespace Tolvix::Framework::Nodes {

// The root's own context: it is never attached.
class RootNodeNoContext final : public Context::Record<RootNodeNoContext> {
public:
    ZUZEZ_RECORD("NoContext")
};

template <class TConfig, class TDependencies, class TReactiveState>
class RootNode : public NodeBehaviour<RootNodeNoContext> {
    static_assert(std::is_base_of_v<Config::RootConfig, TConfig>);
    static_assert(std::is_base_of_v<Config::RootDependencies, TDependencies>);
    static_assert(std::is_base_of_v<Config::RootReactiveState, TReactiveState>);

public:
    using NoContext = RootNodeNoContext;

    // Builds and wires the app; called once, on the first frame, after the checks passed.
    virtual void Initialize(std::shared_ptr<TConfig> config, std::shared_ptr<TDependencies> dependencies,
                            std::shared_ptr<TReactiveState> reactiveState) = 0;

protected:
    // What the scene sets.
    RootNode(std::shared_ptr<TConfig> config, std::shared_ptr<TDependencies> dependencies,
             std::shared_ptr<TReactiveState> reactiveState = nullptr, bool checkIfNotSerializable = false)
        : _checkIfNotSerializable(checkIfNotSerializable), _config(std::move(config)),
          _dependencies(std::move(dependencies)), _reactiveState(std::move(reactiveState)) {}

    const std::shared_ptr<TDependencies>& Dependencies() const noexcept { return _dependencies; }

    void Start() override {
        if (!_config) throw Exceptions::NoConfigException();
        if (!_dependencies) throw System::NullReferenceException();
        for (const auto& field : _dependencies->ReferenceFields())
            if (field.empty)
                throw System::NullReferenceException("Null value in field " + std::string(field.name) + " config " +
                                                     std::string(_dependencies->FullTypeName()));
        if (_checkIfNotSerializable) {
            if (!Config::IsSerializable<TDependencies>::value)
                throw System::SerializationException("Dependencies is not serializable");
            if (!Config::IsSerializable<TReactiveState>::value)
                throw System::SerializationException("Reactive state is not serializable");
        }
        Initialize(_config, _dependencies, _reactiveState);
    }

    void OnDestroy() override { Dispose(); }

private:
    bool _checkIfNotSerializable;
    std::shared_ptr<TConfig> _config;
    std::shared_ptr<TDependencies> _dependencies;
    std::shared_ptr<TReactiveState> _reactiveState;
};

} // namespace Tolvix::Framework::Nodes
