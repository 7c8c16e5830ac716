/*
 * Finds the web platform in the scene and runs its rewarded ads with a log line before and after.
 * Default throws when the scene has no such component.
 */
#include "Scripts/Services/Ad/Web/WebAds.h"

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"

namespace Services::Ad::Web {

std::shared_ptr<IWebAds> IWebAds::Default() {
    auto* platform = Platform::Engine::Current().GetScene().FindComponent<Sdks::WebGames::WebGamesPlatform>(true);
    if (!platform) throw System::NullReferenceException("element of type Sdks.WebGames.WebGamesPlatform is null");
    return std::make_shared<LogWebAds>(std::make_shared<WebPlatformAds>(*platform),
                                       [](const std::string& line) { Platform::Debug::Log(line); });
}

LogWebAds::LogWebAds(std::shared_ptr<IWebAds> o, std::function<void(const std::string&)> l)
    : origin(std::move(o)), log(std::move(l)) {}

Platform::Tasks::Task<bool> LogWebAds::ShowRewarded() { return Run(origin, log); }

// A static coroutine with parameters by value: its frame holds its own `origin` and `log`, so the
// LogWebAds may be destroyed while the ad is awaited. If the await throws, no end line is logged.
Platform::Tasks::Task<bool> LogWebAds::Run(std::shared_ptr<IWebAds> origin,
                                           std::function<void(const std::string&)> log) {
    log("ShowRewarded start");
    const bool result = co_await origin->ShowRewarded();
    log(std::string("ShowRewarded end: ") + (result ? "True" : "False"));
    co_return result;
}

} // namespace Services::Ad::Web
