/*
 * Polls a game's adapter on a timer and keeps references to the seats of its main attacker and
 * defender. The factory creates a visualizer under its own object and attaches a context, and
 * applying that context starts the polling task.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/DebugVisualizer.h"

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"

namespace Gameplay::GameplayAdapter::Debugging {

void DebugVisualizer::ApplyContext(const std::shared_ptr<const Context>&) {
    Watch(Platform::RefOf(this), DestroyCancellationToken()).Detach();
}

void DebugVisualizer::Fire() {
    auto adapter = Ctx().GameplayStateAdapter.Lock();
    if (!adapter) return;
    try {
        // Either lookup throws when no seat matches. A failure here leaves both references as they
        // were; a failure in the next line leaves the attacker already updated.
        _attacker = Platform::RefOf(&adapter->GetMainAttacker());
        _defender = Platform::RefOf(&adapter->GetDefender());
    } catch (const std::exception& e) { Platform::Debug::Log(System::MessageOf(e)); }
}

Platform::Tasks::Task<void> DebugVisualizer::Watch(Platform::Ref<DebugVisualizer> self,
                                                   Platform::Tasks::CancellationToken token) {
    while (auto* visualizer = self.Get()) {
        // This is the pause in seconds, not a frequency: 0.5 means two looks a second, and zero or
        // less falls back to 0.5.
        const float rate = visualizer->Ctx().Params._updateRate;
        try {
            co_await Platform::Tasks::Delay(rate > 0 ? rate : 0.5f, token);
        } catch (const System::OperationCanceledException&) { co_return; }
        // Resolved again because the object may have been destroyed during the delay.
        if (auto* v = self.Get()) v->Fire();
    }
}

DebugVisualizerFactory::DebugVisualizerFactory(Platform::Template<DebugVisualizer> visualizerTemplate)
    : visualizerTemplate(std::move(visualizerTemplate)) {
    // An empty template is replaced by one that builds a plain child object.
    if (!this->visualizerTemplate)
        this->visualizerTemplate = [](Platform::SceneObject& parent) -> DebugVisualizer& {
            return parent.GetScene().CreateObject("Debug Visualizer", &parent).AddComponent<DebugVisualizer>();
        };
}

DebugVisualizer&
DebugVisualizerFactory::GetNewVisualizer(const std::shared_ptr<AbstractGameplayStateAdapter>& adapter) {
    auto& visualizer = Platform::Instantiate(visualizerTemplate, GameObject());
    visualizer.AttachTo(this, std::make_shared<DebugVisualizer::Context>(Weak<AbstractGameplayStateAdapter>(adapter),
                                                                         Ctx().DebugVisualizerParams));
    return visualizer;
}

} // namespace Gameplay::GameplayAdapter::Debugging
