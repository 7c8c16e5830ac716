#pragma once
// A developer's window on the table of the running game: its current snapshot as JSON texts, refreshed
// every 0.025 s of game time. It shows every hand, so it connects only in a developer build.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "ZuzezCore/IReadonlyTable.h"

namespace Debuging {

class DebugTable final : public Platform::Component {
public:
    float updateRate = 0.025f;
    std::string wholeJson, deck, players, roundPlayers, roundField;
    std::int32_t roundId = 0;

    // Outside a developer build: nothing. Inside: the scene's debugger (made once, "Table Debugger")
    // follows `table`.
    static void CreateDebugger(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table);
    // Replaces the running refresh with one for `table`, which is held weakly: a left game frees its table.
    void Connect(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table);

protected:
    void OnDestroy() override { connection.Cancel(); }

private:
    static Platform::Tasks::Task<void> Refresh(Platform::Ref<DebugTable> self,
                                               std::weak_ptr<ZuzezCore::IReadonlyTable> table,
                                               Platform::Tasks::CancellationToken token);
    void Fetch(const ZuzezCore::Data::GameplayData& data);

    Platform::Tasks::CancellationTokenSource connection;
};

} // namespace Debuging
