#pragma once
// The balance follows the account records and the user-data answers; an ad reward only asks for fresh user
// data, its own value is never added.
#include "Common/System/Event.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Features/MoneyBalance/ISelfMoney.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Features::MoneyBalance {

class SelfMoney final : public ISelfMoney {
public:
    // Listens to both services for its whole life; they are held weakly, and a use after one is destroyed is a
    // null-reference error.
    SelfMoney(Platform::Ref<Services::Net::Auths::IAuth> auth, Platform::Ref<INetApi> netApi);
    SelfMoney(const SelfMoney&) = delete;
    SelfMoney& operator=(const SelfMoney&) = delete;

    Platform::Reactive::IReadOnlyReactiveProperty<std::int32_t>& Amount() override { return amount; }
    void RequestUpdate() override;

private:
    Platform::Ref<Services::Net::Auths::IAuth> auth;
    Platform::Ref<INetApi> netApi;
    Platform::Reactive::ReactiveProperty<std::int32_t> amount{0};
    System::Subscription onAccountUpdated, onUserData, onAdRewarded;
};

} // namespace Features::MoneyBalance
