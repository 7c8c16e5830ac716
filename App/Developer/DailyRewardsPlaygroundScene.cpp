/*
 * Sets up a scene with a heading, a text listing, the network services and the daily-rewards
 * harness. The harness reports through the log: a sink keeps the lines that start with "Step ",
 * and the host component copies them into the listing on its next update. The sink is the one
 * meeting point between the logging threads and the window, so its state is guarded by a lock. The
 * host also owns the node to which the account is attached.
 */
#include "App/Developer/DailyRewardsPlaygroundScene.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "App/Scene/SceneValues.h"
#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Log/Debug.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/Config/StoredNetConfig.h"
#include "Scripts/Services/Net/ServerClient.h"

namespace App::Developer {

namespace {

namespace DC = Platform::UI::DefaultControls;
using Features::DailyRewards::Playground::DailyRewardsPlayground;

constexpr const char* Heading = "Ежедневные награды: проверка сервера (журнал — в stderr)";
// The most lines the window shows at once: with 15 logged, the oldest three are left out.
constexpr std::size_t ShownLines = 12;

// The harness's step lines, from whichever thread logs them, for the window.
class StepLines final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view line) override {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; lines with "Step " further in are ignored, before the lock is taken.
        if (line.rfind("Step ", 0) != 0) return;
        std::lock_guard guard(lock);
        // The view is copied into a string of its own, because the line must outlast the logging
        // call.
        lines.emplace_back(line);
        changed = true;
    }
    // The lines once they have changed since the last call.
    bool Take(std::deque<std::string>& into) {
        // Hands out a copy of the whole history, not just the new lines, and clears the flag under
        // the same lock, so a line logged meanwhile is reported by the next call. When nothing has
        // changed, the target is left untouched.
        std::lock_guard guard(lock);
        if (!changed) return false;
        changed = false;
        into = lines;
        return true;
    }

private:
    std::mutex lock;
    std::deque<std::string> lines;
    bool changed = false;
};

// Holds what the harness needs beside it: the account's parent node and the window's listing.
class PlaygroundHost final : public Platform::Component {
public:
    explicit PlaygroundHost(Platform::UI::Text* listing) : listing(Platform::RefOf(listing)) {}

    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> root;

protected:
    // The sink is shared with the log, and OnDestroy takes it out again so that the log does not
    // go on feeding a window that is gone.
    void Awake() override { Platform::Debug::AddSink(sink); }
    void Update() override {
        // Trimming works on the copy, outside the lock; the sink's own list keeps every step.
        std::deque<std::string> lines;
        if (!sink->Take(lines)) return;
        while (lines.size() > ShownLines)
            lines.pop_front();
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        if (auto* t = listing.Get()) t->text = text;
    }
    void OnDestroy() override { Platform::Debug::RemoveSink(sink); }

private:
    std::shared_ptr<StepLines> sink = std::make_shared<StepLines>();
    Platform::Ref<Platform::UI::Text> listing;
};

} // namespace

DailyRewardsPlayground& OpenDailyRewardsPlayground(Platform::Scene& scene, const SceneOptions& options) {
    auto& canvas = DC::CreateCanvas(scene, "Canvas").GameObject();
    DC::CreateText(canvas, "Heading", Heading, 44, {0, 440}, {1800, 80});
    auto& listing = DC::CreateText(canvas, "Steps", "", 30, {0, -40}, {1800, 840});
    listing.alignment = Platform::UI::TextAnchor::UpperLeft;

    auto [services, serverClient, auth] = BuildNetServices(scene, options);
    // The host is created before the account is attached, since its root node serves as the
    // account's parent.
    auto& host = services.AddComponent<PlaygroundHost>(&listing);
    auto config = std::make_shared<Services::Net::Config::StoredNetConfig>(
        SceneValues::local.gameServer, SceneValues::local.avatarServer, SceneValues::local.httpApi);
    // The account logs in on every connection, as in the game; the harness gives the server client its context.
    auth.AttachTo(&host.root, std::make_shared<const Services::Net::Auths::Auth::Context>(
                                  Platform::Ref<INetApi>(Platform::RefOf(&serverClient)), config,
                                  std::make_shared<Services::Net::Auths::AvailableBetsProperty>()));
    // The harness gets the same config object as the account, so both work from one set of
    // endpoints.
    return services.AddComponent<DailyRewardsPlayground>(config, &serverClient, &auth);
}

} // namespace App::Developer
