#pragma once
// Developer view that edits the stored endpoint addresses: every change of a field's text is stored and
// saved at once; new addresses take effect at the next connection or query.
#include <memory>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/UI/InputField.h"
#include "Scripts/Services/Net/Config/StoredNetConfig.h"

namespace UI::Tools {

class ConfigNetView final : public Platform::Component {
public:
    struct Params {
        std::shared_ptr<Services::Net::Config::StoredNetConfig> netConfigObject;
        Platform::Ref<Platform::UI::InputField> inputGame;
        Platform::Ref<Platform::UI::InputField> inputAvatar;
        Platform::Ref<Platform::UI::InputField> inputHttp;
    };

    explicit ConfigNetView(Params params) : params(std::move(params)) {}

protected:
    void Awake() override;

private:
    Params params;
    std::vector<System::Subscription> bindings;
};

} // namespace UI::Tools

ZUZEZ_TYPE_NAME(UI::Tools::ConfigNetView, "UI.Tools.ConfigNetView");
