/*
 * Sets up one account service in a scene and lets a test play its server. Start attaches Auth to
 * the fake client, and LoggedInAsGuest goes on through connection, grant and login to the first
 * account record. Tests then drive api and read back its sent list, the settings or the counter of
 * account updates. The settings are a process-wide instance, so ReopenSettings changes what the
 * running service sees as well.
 */
#pragma once
// The account service on a fake server client, with the settings of the engine fixture.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AccountFakes.h"
#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "TestSupport/EngineFixture.h"

namespace TestSupport {

class AuthFixture : public EngineFixture {
protected:
    Services::Net::Auths::Auth& Start() {
        auth = &Engine().GetScene().CreateObject("Auth").AddComponent<Services::Net::Auths::Auth>();
        // Subscribed before AttachTo, so an update raised while attaching is counted too.
        updates = auth->OnAccountUpdated().Subscribe([this] { ++updated; });
        auth->AttachTo(&parent, std::make_shared<const Services::Net::Auths::AuthContext>(api.Handle(), config, bets));
        return *auth;
    }
    // First start up to the first account record: guest password, token "tok-guest" for id 7.
    Services::Net::Auths::Auth& LoggedInAsGuest() {
        Start();
        api.Open();
        api.Grant(7, "tok-guest");
        api.LoginSucceeds(Record(7, "Guest 7", 100));
        // Drops the start-up traffic, so a test sees just what it causes itself; updated is not
        // reset and still counts the first record.
        api.sent.clear();
        return *auth;
    }
    static ZuzezNet::PlayerInfoData Record(std::int32_t id, const std::string& name, std::int32_t balance) {
        return ZuzezNet::PlayerInfoData(id, name, 3, balance, 4, 9);
    }
    static Platform::Storage::Settings& Store() { return Platform::Storage::Settings::Instance(); }
    std::string Protected(const std::string& key) { return Store().GetProtectedString(key).value_or("<absent>"); }
    std::string SettingsFile() {
        std::ifstream in(data.File("settings.db"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Recent writes may still sit in the write-ahead log, so a search of the main file alone
        // could miss them. If there is no log, nothing is added.
        std::ifstream wal(data.File("settings.db-wal"), std::ios::binary);
        bytes << wal.rdbuf();
        return bytes.str();
    }
    // A new run over the same settings file.
    void ReopenSettings() {
        Store().Save();
        Platform::Storage::Settings::Install(std::make_shared<Platform::Storage::Settings>(data.File("settings.db")));
    }

    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
    AccountNetApi api;
    std::shared_ptr<FakeNetConfig> config = std::make_shared<FakeNetConfig>();
    std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> bets =
        std::make_shared<Services::Net::Auths::AvailableBetsProperty>();
    // Owned by the scene object, and null until Start.
    Services::Net::Auths::Auth* auth = nullptr;
    int updated = 0;
    System::Subscription updates;
};

} // namespace TestSupport
