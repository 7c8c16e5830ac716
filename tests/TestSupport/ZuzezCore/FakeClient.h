/*
 * Lets a test play one seat by hand: Raise sends a move through the same event that InputReceived
 * subscribes to, while Bind and Dispose only record that they were called.
 */
#pragma once
// A scripted seat: the test raises its moves and reads what the table bound to it.
#include <memory>

#include "ZuzezCore/RoundPlayers/IClient.h"

namespace ZuzezCoreTests {

class FakeClient final : public ZuzezCore::RoundPlayers::IClient {
public:
    FakeClient(int id, std::string name) : id(id, std::move(name)) {}

    System::Subscription InputReceived(InputHandler handler) override { return inputs.Subscribe(std::move(handler)); }
    ZuzezCore::Data::PlayerIdData Id() const override { return id; }
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>& readonlyTable) override {
        table = readonlyTable;
        ++bindCount;
    }
    void Dispose() override { ++disposeCount; }

    void Raise(const Input& input) { inputs.Raise(input); }

    ZuzezCore::Data::PlayerIdData id;
    // Held weakly, so a seat does not keep its table alive; lock it and check the result before
    // use.
    std::weak_ptr<ZuzezCore::IReadonlyTable> table;
    int bindCount = 0;
    int disposeCount = 0;

private:
    System::SyncEvent<void(const Input&)> inputs;
};

inline std::shared_ptr<FakeClient> MakeClient(int id, std::string name) {
    return std::make_shared<FakeClient>(id, std::move(name));
}

} // namespace ZuzezCoreTests
