#pragma once
// The bet on a slider of fixed steps, one mark under each step. The server's bet list replaces the steps;
// a list the marks cannot show is refused and the steps stay as they were.
#include <cstdint>
#include <memory>
#include <vector>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Scripts/Services/Net/Auths/Auth.h"

namespace MultiplayerSearch {

// One label under the slider.
class BetMark final : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Text> _text;
    Platform::Ref<Platform::UI::Image> _arrow;

    void SetValue(std::int32_t value);
    void Hide();
};

// Shows its ban objects and switches its components off while its table size is banned.
class SearchToggle final : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> enableOnBan;
    std::vector<Platform::Ref<Platform::Component>> disableOnBan;
    bool enableAtCreation = true;

    void Ban(bool banned);
    bool Banned() const noexcept { return banned; }

protected:
    void Awake() override { Ban(!enableAtCreation); }

private:
    bool banned = false;
};

// The bet list is owned by the root and outlives the slider.
struct BetSliderContext final : Tolvix::Framework::Context::Record<BetSliderContext> {
    std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> AvailableBets;
    explicit BetSliderContext(std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> availableBets)
        : AvailableBets(std::move(availableBets)) {}
    ZUZEZ_RECORD("Context", AvailableBets)
};

class BetSlider final : public Tolvix::Framework::Nodes::NodeBehaviour<BetSliderContext> {
public:
    using Context = BetSliderContext;

    ZUZEZ_CONTEXTFUL_NAME("MultiplayerSearch.BetSlider")

    struct Params {
        std::vector<Platform::Ref<BetMark>> betMarks;
        Platform::Ref<Platform::UI::RectTransform> betMarksHolder;
        std::vector<float> offsetForMarksCount;
    };
    BetSlider() = default;
    explicit BetSlider(Params params)
        : _betMarks(std::move(params.betMarks)), _betMarksHolder(params.betMarksHolder),
          _offsetForMarksCount(std::move(params.offsetForMarksCount)) {}

    std::vector<std::int32_t> _betValues{100, 200, 500, 1000, 2000};
    std::vector<Platform::Ref<BetMark>> _betMarks;
    Platform::Ref<Platform::UI::RectTransform> _betMarksHolder;
    // The mark row's horizontal inset for 1, 2, 3, ... bets.
    std::vector<float> _offsetForMarksCount;

    // The bet at the slider's position.
    std::int32_t CurrentBet() const;
    // Moves the slider to `bet`; a bet the list lacks puts it at the first bet, with a warning.
    void AdjustCurrentBet(std::int32_t bet);
    Platform::UI::Slider* Slider() const noexcept { return _slider.Get(); }

protected:
    void Awake() override;
    void ApplyContext(const std::shared_ptr<const Context>& context) override;
    void OnDestroy() override { subscription.Dispose(); }

private:
    void TakeBets(const std::vector<std::int32_t>& bets);
    void RedrawMarks();
    std::size_t Index() const;

    Platform::Ref<Platform::UI::Slider> _slider;
    System::Subscription subscription;
};

} // namespace MultiplayerSearch
