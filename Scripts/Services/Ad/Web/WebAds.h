#pragma once
// Rewarded ads of a web games platform.
#include <functional>
#include <memory>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"

namespace Sdks::WebGames {
// Stands for the web games platform in the scene.
class WebGamesPlatform final : public Platform::Component {};
} // namespace Sdks::WebGames

namespace Services::Ad::Web {

class IWebAds {
public:
    virtual ~IWebAds() = default;
    // True when the reward was earned.
    virtual Platform::Tasks::Task<bool> ShowRewarded() = 0;
    // The platform's ads over the scene's WebGamesPlatform, logged to the debug log.
    static std::shared_ptr<IWebAds> Default();
};

class LogWebAds final : public IWebAds {
public:
    LogWebAds(std::shared_ptr<IWebAds> origin, std::function<void(const std::string&)> log);
    Platform::Tasks::Task<bool> ShowRewarded() override;

private:
    static Platform::Tasks::Task<bool> Run(std::shared_ptr<IWebAds> origin,
                                           std::function<void(const std::string&)> log);
    std::shared_ptr<IWebAds> origin;
    std::function<void(const std::string&)> log;
};

// The platform has no ad service here: never rewarded.
class WebPlatformAds final : public IWebAds {
public:
    explicit WebPlatformAds(Sdks::WebGames::WebGamesPlatform& platform) : platform(Platform::RefOf(&platform)) {}
    Platform::Tasks::Task<bool> ShowRewarded() override { return Platform::Tasks::Task<bool>::FromResult(false); }

private:
    Platform::Ref<Sdks::WebGames::WebGamesPlatform> platform;
};

class MockWebAds final : public IWebAds {
public:
    Platform::Tasks::Task<bool> ShowRewarded() override { return Platform::Tasks::Task<bool>::FromResult(true); }
};

} // namespace Services::Ad::Web
