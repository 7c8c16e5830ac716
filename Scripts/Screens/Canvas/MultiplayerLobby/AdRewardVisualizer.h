#pragma once
// The coins of an ad reward: they fly from the ad button to the balance label, which then shows the sum.
#include <cstdint>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Money/MoneyHeapWithText.h"

namespace Screens::Canvas::MultiplayerLobby {

// The label is the lobby's and the flow a scene component: both outlive the visualizer.
struct AdRewardVisualizerContext final : Tolvix::Framework::Context::Record<AdRewardVisualizerContext> {
    UI::Money::MoneyHeapWithText* MoneyHeapWithText;
    UI::Money::IMoneyFlow* MoneyFlow;
    AdRewardVisualizerContext(UI::Money::MoneyHeapWithText* moneyHeapWithText, UI::Money::IMoneyFlow* moneyFlow)
        : MoneyHeapWithText(moneyHeapWithText), MoneyFlow(moneyFlow) {}
    ZUZEZ_RECORD("Context", MoneyHeapWithText, MoneyFlow)
};

class AdRewardVisualizer final : public Tolvix::Framework::Nodes::NodeBehaviour<AdRewardVisualizerContext> {
public:
    using Context = AdRewardVisualizerContext;
    ZUZEZ_CONTEXTFUL_NAME("Screens.Canvas.MultiplayerLobby.AdRewardVisualizer")

    // Where the coins appear.
    Platform::Ref<Platform::SceneObject> _source;

    // The label's value plus `sum` (taken before the flight) once the coins have arrived.
    Platform::Tasks::Task<void> ShowFlow(std::int32_t sum);
};

} // namespace Screens::Canvas::MultiplayerLobby
