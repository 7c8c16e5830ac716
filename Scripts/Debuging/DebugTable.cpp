/*
 * Keeps the debugger's fields filled from a table by polling. CreateDebugger finds or makes the
 * component and calls Connect, which cancels the previous loop and starts a detached one. Each
 * round of Refresh takes a snapshot, lets Fetch spread it over the fields, and waits.
 */
#include "Scripts/Debuging/DebugTable.h"

#include "Common/System/Exception.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"

namespace Debuging {

void DebugTable::CreateDebugger(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table) {
    if (!Platform::Application::IsEditor()) return;
    auto& scene = Platform::Engine::Current().GetScene();
    auto* debugger = scene.FindComponent<DebugTable>(true);
    if (!debugger) debugger = &scene.CreateObject("Table Debugger").AddComponent<DebugTable>();
    debugger->Connect(table);
}

void DebugTable::Connect(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table) {
    connection.Cancel();
    // A cancelled source stays cancelled, so the new loop needs a fresh one.
    connection = Platform::Tasks::CancellationTokenSource();
    Refresh(Platform::RefOf(this), table, connection.Token()).Detach();
}

void DebugTable::Fetch(const ZuzezCore::Data::GameplayData& data) {
    wholeJson = data.ToJson();
    deck = data.DeckData.ToJson();
    players = data.Players.ToJson();
    roundId = data.RoundData.Index;
    roundPlayers = data.RoundData.Players.ToJson();
    roundField = data.RoundData.FieldData.ToJson();
}

// Static, with weak handles to both sides: the loop keeps neither alive and ends when either is
// gone.
Platform::Tasks::Task<void> DebugTable::Refresh(Platform::Ref<DebugTable> self,
                                                std::weak_ptr<ZuzezCore::IReadonlyTable> table,
                                                Platform::Tasks::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        auto* debugger = self.Get();
        auto source = table.lock();
        if (!debugger || !source) co_return;
        // A failed snapshot costs one round and a warning; the loop goes on.
        try {
            debugger->Fetch(*source->Snapshot());
        } catch (...) { Platform::Debug::LogWarning("Fetch error " + System::ToStringOf(std::current_exception())); }
        const float rate = debugger->updateRate;
        // This local lives on in the suspended coroutine and would otherwise hold the table
        // through the whole delay.
        source.reset();
        try {
            co_await Platform::Tasks::Delay(rate, token);
        } catch (const System::OperationCanceledException&) { co_return; }
    }
}

} // namespace Debuging
