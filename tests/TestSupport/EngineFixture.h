#pragma once
// A headless engine on a virtual clock (its frame drains the main-thread job queue), with the settings in a
// temporary folder. Tests step it frame by frame; nothing sleeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Settings.h"

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        auto base = std::filesystem::temp_directory_path() / "zuzez-test-XXXXXX";
        std::string pattern = base.string();
        path = ::mkdtemp(pattern.data()) ? pattern : base.string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }

private:
    std::string path;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    EngineFixture() {
        // The engine opens its settings there on first use.
        ::setenv("ZUZEZ_DATA_DIR", data.Path().c_str(), 1);
        engine.emplace();
        root = &engine->GetScene().CreateObject("Main");
    }
    // Before the derived fixture's members go, so components may still reach them while they are destroyed.
    void TearDown() override { engine.reset(); }
    ~EngineFixture() override { engine.reset(); }

    Platform::Engine& Engine() { return *engine; }
    void StepFrames(int frames, double dt = Frame) {
        for (int i = 0; i < frames; ++i)
            engine->Step(dt);
    }
    // Steps until `seconds` of real time have passed.
    void StepSeconds(double seconds, double dt = Frame) {
        double end = engine->RealTime() + seconds - 1e-9;
        while (engine->RealTime() < end)
            engine->Step(dt);
    }

    TempFolder data;
    Platform::ScopedLogCapture log;
    std::optional<Platform::Engine> engine;
    Platform::SceneObject* root = nullptr;
};

} // namespace TestSupport
