#pragma once
// For inspection: keeps, at a set rate, the seat views of the current main attacker and defender of a
// game. Built in every build; it changes nothing the player sees.
#include <memory>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Template.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/RecordMembers.h"

namespace Gameplay::TableViewPlayer {
class PlayerView;
}
namespace Gameplay::GameplayAdapter {
class AbstractGameplayStateAdapter;
}

namespace Gameplay::GameplayAdapter::Debugging {

struct DebugVisualizerParams {
    float _updateRate = 0.5f;
    bool operator==(const DebugVisualizerParams&) const = default;
};
inline std::string ToString(const DebugVisualizerParams&) { return "Params"; }

// The adapter is held weakly: a left game frees its table.
struct DebugVisualizerContext final : Tolvix::Framework::Context::Record<DebugVisualizerContext> {
    Weak<AbstractGameplayStateAdapter> GameplayStateAdapter;
    DebugVisualizerParams Params;
    DebugVisualizerContext(Weak<AbstractGameplayStateAdapter> adapter, DebugVisualizerParams params)
        : GameplayStateAdapter(std::move(adapter)), Params(params) {}
    ZUZEZ_RECORD("Context", GameplayStateAdapter, Params)
};

class DebugVisualizer final : public Tolvix::Framework::Nodes::NodeBehaviour<DebugVisualizerContext> {
public:
    using Context = DebugVisualizerContext;
    using Params = DebugVisualizerParams;

    ZUZEZ_CONTEXTFUL_NAME("Gameplay.GameplayAdapter.Debugging.DebugVisualizer")

    Platform::Ref<TableViewPlayer::PlayerView> _attacker;
    Platform::Ref<TableViewPlayer::PlayerView> _defender;

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;

private:
    static Platform::Tasks::Task<void> Watch(Platform::Ref<DebugVisualizer> self,
                                             Platform::Tasks::CancellationToken token);
    void Fire();
};

struct DebugVisualizerFactoryContext final : Tolvix::Framework::Context::Record<DebugVisualizerFactoryContext> {
    Debugging::DebugVisualizerParams DebugVisualizerParams;
    explicit DebugVisualizerFactoryContext(Debugging::DebugVisualizerParams params) : DebugVisualizerParams(params) {}
    ZUZEZ_RECORD("Context", DebugVisualizerParams)
};

class DebugVisualizerFactory final : public Tolvix::Framework::Nodes::NodeBehaviour<DebugVisualizerFactoryContext> {
public:
    using Context = DebugVisualizerFactoryContext;

    ZUZEZ_CONTEXTFUL_NAME("Gameplay.GameplayAdapter.Debugging.DebugVisualizerFactory")

    // A plain object carrying a visualizer unless the scene gives another template.
    explicit DebugVisualizerFactory(Platform::Template<DebugVisualizer> visualizerTemplate = {});

    // A new visualizer of `adapter`, a child of this object; the game screen destroys it with the game.
    DebugVisualizer& GetNewVisualizer(const std::shared_ptr<AbstractGameplayStateAdapter>& adapter);

private:
    Platform::Template<DebugVisualizer> visualizerTemplate;
};

} // namespace Gameplay::GameplayAdapter::Debugging
