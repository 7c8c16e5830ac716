#include "Scripts/Features/MoneyBalance/SelfMoney.h"

namespace Features::MoneyBalance {

SelfMoney::SelfMoney(Services::Net::Auths::IAuth& auth, INetApi& netApi) : auth(&auth), netApi(&netApi) {
    onAccountUpdated =
        auth.OnAccountUpdated().Subscribe([this] { amount.SetValue(this->auth->PlayerInfo().Balance().Int()); });
    onUserData = netApi.MyUserData().Subscribe(
        [this](const ZuzezNet::PlayerInfoData& data) { amount.SetValue(data.Balance().Int()); });
    onAdRewarded = netApi.AdRewarded().Subscribe([this](const ZuzezNet::IntData&) { RequestUpdate(); });
}

void SelfMoney::RequestUpdate() { netApi->RequestUserData(); }

} // namespace Features::MoneyBalance
