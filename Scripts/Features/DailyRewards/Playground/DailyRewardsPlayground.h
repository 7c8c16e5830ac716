#pragma once
// Developer tool (developer builds only): drives the server side of daily rewards without the app's
// screens and logs each call with its answer. Its claim is a real claim, without balance refresh or review.
#if ZUZEZ_DEVELOPER_BUILD
#include <functional>
#include <memory>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Features/DailyRewards/IDailyRewards.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/Config/AbstractNetConfigObject.h"
#include "Scripts/Services/Net/ServerClient.h"

namespace Features::DailyRewards::Playground {

class DailyRewardsPlayground final : public Platform::Component {
public:
    // Logs "Step start - " and "Step finish - " with the message as it reads at each moment; the finish
    // line also when the step fails.
    class StepScope {
    public:
        explicit StepScope(std::function<std::string()> message);
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        std::function<std::string()> message;
    };

    DailyRewardsPlayground(std::shared_ptr<::AbstractNetConfigObject> netConfigObject,
                           Services::Net::ServerClient* serverClient, Services::Net::Auths::Auth* auth);

    // The four steps over `rewards`: amounts, can claim, day, claim.
    static Platform::Tasks::Task<void> Steps(std::shared_ptr<IDailyRewards> rewards,
                                             Platform::Tasks::CancellationToken token);

protected:
    void Start() override;

private:
    static Platform::Tasks::Task<void> Run(Platform::Ref<Services::Net::ServerClient> serverClient,
                                           std::shared_ptr<IDailyRewards> rewards,
                                           Platform::Tasks::CancellationToken token);

    std::shared_ptr<::AbstractNetConfigObject> netConfigObject;
    Platform::Ref<Services::Net::ServerClient> serverClient;
    Platform::Ref<Services::Net::Auths::Auth> auth;
};

} // namespace Features::DailyRewards::Playground
#endif
