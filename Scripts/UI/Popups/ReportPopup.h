#pragma once
// Confirms and sends a report of an obscene name or avatar. It drives the BasePopup on its own object; the
// report goes out after the popup has closed, without waiting for an answer.
#include <optional>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Popups {

struct ReportPopupContext final : Tolvix::Framework::Context::Record<ReportPopupContext> {
    Platform::Ref<INetApi> NetApi;
    explicit ReportPopupContext(Platform::Ref<INetApi> netApi) : NetApi(std::move(netApi)) {}
    ZUZEZ_RECORD("Context", NetApi)
};

class ReportPopup final : public Tolvix::Framework::Nodes::NodeBehaviour<ReportPopupContext> {
public:
    using Context = ReportPopupContext;
    struct Params {
        Platform::Ref<Platform::UI::Text> text;
        Platform::Ref<Platform::UI::Button> reportButton;
    };

    explicit ReportPopup(Params params) : params(std::move(params)) {}

    ZUZEZ_CONTEXTFUL_NAME("Popups.ReportPopup")

    // A BasePopup and this component on one object under `parent`.
    static ReportPopup& Build(Platform::SceneObject& parent);

    // Stores the server client; the popup is not attached as a node.
    void SetContext(std::shared_ptr<const Context> context) {
        _netApi = context ? context->NetApi : Platform::Ref<INetApi>();
    }
    void ShowForUser(const ZuzezNet::PlayerInfoData& info);
    void MakeReport();
    UI::Popups::BasePopup* Popup() const noexcept { return _basePopup.Get(); }
    const Params& Scene() const noexcept { return params; }

protected:
    void Start() override;
    void OnDestroy() override { reportClick.Dispose(); }

private:
    Params params;
    std::optional<ZuzezNet::PlayerInfoData> _playerInfoData;
    Platform::Ref<UI::Popups::BasePopup> _basePopup;
    Platform::Ref<INetApi> _netApi;
    System::Subscription reportClick;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::ReportPopup, "Popups.ReportPopup");
