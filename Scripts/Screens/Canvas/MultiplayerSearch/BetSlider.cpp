/*
 * Treats the slider's position as an index into the bet list, so a bet is read by rounding the
 * position and set by searching for the value. New lists pass the checks in TakeBets before they
 * replace the old one, and RedrawMarks then fits the slider's range, the marks and the row's width
 * to the new length. A list that arrives before Awake is stored and drawn once Awake has found the
 * slider.
 */
#include "Scripts/Screens/Canvas/MultiplayerSearch/BetSlider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"

namespace MultiplayerSearch {

namespace {

std::string JsonList(const std::vector<std::int32_t>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

} // namespace

void BetMark::SetValue(std::int32_t value) {
    if (auto* text = _text.Get()) text->text = std::to_string(value);
    // RedrawMarks hides every mark before it fills the ones it needs, so a mark in use has to be
    // switched on again here.
    GameObject().SetActive(true);
}

void BetMark::Hide() { GameObject().SetActive(false); }

// The two lists move in opposite directions: a ban shows the objects and disables the components.
// References that have become empty are passed over.
void SearchToggle::Ban(bool value) {
    banned = value;
    for (auto& object : enableOnBan)
        if (auto* o = object.Get()) o->SetActive(value);
    for (auto& component : disableOnBan)
        if (auto* c = component.Get()) c->SetEnabled(!value);
}

void BetSlider::Awake() {
    _slider = Platform::RefOf(GameObject().GetComponent<Platform::UI::Slider>());
    if (!_slider) throw System::NullReferenceException("BetSlider needs a Slider on its object");
    // Whole steps from 0 make each slider position a valid index; RedrawMarks sets the upper end.
    _slider->SetWholeNumbers(true);
    _slider->SetMinValue(0);
    RedrawMarks();
}

void BetSlider::ApplyContext(const std::shared_ptr<const Context>& context) {
    // Ends the former subscription first, so a second context does not deliver lists twice.
    // Skip(1) drops the first list delivered, and the present steps stay until the next one.
    subscription.Dispose();
    if (!context->AvailableBets) return;
    auto self = Platform::RefOf(this);
    subscription = context->AvailableBets->Skip(1).Subscribe([self](const std::vector<std::int32_t>& bets) {
        if (auto* slider = self.Get()) slider->TakeBets(bets);
    });
}

void BetSlider::TakeBets(const std::vector<std::int32_t>& bets) {
    for (auto bet : bets)
        Platform::Debug::Log("Bet " + std::to_string(bet));
    // The marks and their insets bound what can be shown; a list outside them keeps the steps there are.
    if (bets.empty()) {
        Platform::Debug::LogWarning("Empty bet list ignored");
        return;
    }
    // With the lobby's five marks and five insets, a list of six bets is refused. An empty inset
    // table sets no limit, and the row then keeps its width.
    if (bets.size() > _betMarks.size() ||
        (!_offsetForMarksCount.empty() && bets.size() > _offsetForMarksCount.size())) {
        Platform::Debug::LogError("Too much values");
        return;
    }
    _betValues = bets;
    RedrawMarks();
}

void BetSlider::RedrawMarks() {
    auto* slider = _slider.Get();
    if (!slider || _betValues.empty()) return;
    if (_betMarks.size() < _betValues.size()) throw System::InvalidOperationException("Too much values");
    // The last index is one below the count: five bets give positions 0 to 4.
    slider->SetMaxValue(static_cast<float>(_betValues.size() - 1));
    for (auto& mark : _betMarks)
        if (auto* m = mark.Get()) m->Hide();
    for (std::size_t i = 0; i < _betValues.size(); ++i)
        if (auto* m = _betMarks[i].Get()) m->SetValue(_betValues[i]);
    if (auto* holder = _betMarksHolder.Get(); holder && _betValues.size() <= _offsetForMarksCount.size()) {
        // The table starts with the inset for one bet, hence the -1. Opposite signs on the two
        // sides keep the row centred, and the vertical offsets are carried over unchanged.
        float inset = _offsetForMarksCount[_betValues.size() - 1];
        holder->SetOffsetMin({inset, holder->OffsetMin().y});
        holder->SetOffsetMax({-inset, holder->OffsetMax().y});
    }
}

std::size_t BetSlider::Index() const {
    auto* slider = _slider.Get();
    float value = slider ? slider->Value() : 0;
    // Halves go to the even neighbour.
    auto index = static_cast<long>(std::nearbyint(value));
    // The list must not be empty here, or the upper bound would be -1 and lie below the lower one;
    // CurrentBet checks that first. The clamp also covers a slider position left over from a
    // longer list.
    return static_cast<std::size_t>(std::clamp<long>(index, 0, static_cast<long>(_betValues.size()) - 1));
}

std::int32_t BetSlider::CurrentBet() const { return _betValues.empty() ? 0 : _betValues[Index()]; }

void BetSlider::AdjustCurrentBet(std::int32_t bet) {
    auto it = std::find(_betValues.begin(), _betValues.end(), bet);
    // A missing bet gives -1, which Index clamps to 0 when the bet is read. If the list holds a
    // bet twice, the first place is used.
    long index = it == _betValues.end() ? -1 : static_cast<long>(it - _betValues.begin());
    if (index < 0)
        Platform::Debug::LogWarning("Cannot find bet index " + std::to_string(index) + " in " + JsonList(_betValues));
    Platform::Debug::Log("Adjust bet to " + std::to_string(bet) + " with index " + std::to_string(index));
    if (auto* slider = _slider.Get()) slider->SetValue(static_cast<float>(index));
}

} // namespace MultiplayerSearch
