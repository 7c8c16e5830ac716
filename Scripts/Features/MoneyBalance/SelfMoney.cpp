/*
 * The amount holds the last balance delivered by either source, and 0 until the first delivery;
 * RequestUpdate writes nothing itself, its answer comes back through the MyUserData subscription.
 */
#include "Scripts/Features/MoneyBalance/SelfMoney.h"

namespace Features::MoneyBalance {

SelfMoney::SelfMoney(Platform::Ref<Services::Net::Auths::IAuth> auth, Platform::Ref<INetApi> netApi)
    : auth(std::move(auth)), netApi(std::move(netApi)) {
    onAccountUpdated =
        this->auth->OnAccountUpdated().Subscribe([this] { amount.SetValue(this->auth->PlayerInfo().Balance().Int()); });
    onUserData = this->netApi->MyUserData().Subscribe(
        [this](const ZuzezNet::PlayerInfoData& data) { amount.SetValue(data.Balance().Int()); });
    onAdRewarded = this->netApi->AdRewarded().Subscribe([this](const ZuzezNet::IntData&) { RequestUpdate(); });
}

void SelfMoney::RequestUpdate() { netApi->RequestUserData(); }

} // namespace Features::MoneyBalance
