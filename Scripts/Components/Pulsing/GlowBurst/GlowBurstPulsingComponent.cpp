/*
 * Plays bursts of pooled glow elements as one looping sequence. Pulse first stops the old cycle,
 * then borrows an element per glow, hides it and joins its sequence to the whole. The borrowed
 * handles stay in inUse for as long as the cycle runs, since its loops reuse the same elements,
 * and StopCycle gives them back.
 */
#include "Scripts/Components/Pulsing/GlowBurst/GlowBurstPulsingComponent.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Components::Pulsing::GlowBurst {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

GlowBurstPulsingComponent::GlowBurstPulsingComponent() : GlowBurstPulsingComponent(Params{}) {}

GlowBurstPulsingComponent::GlowBurstPulsingComponent(Params params)
    : GenericPulsingComponent(std::move(params)), objectPool([this] { return MakeElement(); }) {}

std::shared_ptr<PooledGlowBurstElement> GlowBurstPulsingComponent::MakeElement() {
    auto& element = Platform::Instantiate(_params._glowBurstElementTemplate, GameObject());
    // A template must carry a Canvas on its own object. It overrides the inherited sorting, so the
    // glow is placed by this order.
    auto* canvas = EnsureNotNull(element.GameObject().GetComponent<Platform::UI::Canvas>());
    canvas->overrideSorting = true;
    canvas->sortingOrder = 3;
    ++made;
    return std::make_shared<PooledGlowBurstElement>(Platform::RefOf(&element));
}

void GlowBurstPulsingComponent::OnParamsSet(const Params& params) {
    if (!params._glowBurstElementTemplate) throw System::NullReferenceException();
}

void GlowBurstPulsingComponent::StopCycle() {
    if (!wholeCycle) return;
    // Killed before the elements go back, so that the old tweens no longer drive an element the
    // pool may lend again.
    wholeCycle->Kill();
    wholeCycle = nullptr;
    for (auto& handle : inUse)
        handle.ReturnToCached();
    inUse.clear();
}

void GlowBurstPulsingComponent::Pulse(bool enable) {
    // Also done when enabling: a second Pulse(true) replaces the cycle instead of running two, and
    // the returned elements can be borrowed again below.
    StopCycle();
    if (!enable) return;
    namespace T = Platform::Tweening;
    wholeCycle = T::MakeSequence();
    wholeCycle->SetTarget(&GameObject(), GameObject().Handle().Life());
    // One copy of the settings is shared by the whole cycle, so a later change of _params reaches
    // the glows only through another Pulse(true).
    auto elementParams = std::make_shared<const GlowBurstElement::Params>(_params._glowBurstElementParams);
    for (int i = 0; i < _params._countForBurst; ++i) {
        auto handle = objectPool.GetNewOrCached();
        GlowBurstElement* element = handle.Value()->Get();
        if (!element) throw System::NullReferenceException("A pooled glow element has been destroyed");
        // Drawn behind the object's own content.
        element->GameObject().SetSiblingIndex(0);
        // Hidden until its own first step sets the start scale; otherwise the later glows would
        // show while they wait.
        element->Hide();
        // The move leaves element usable: it points at the component, not into the handle.
        inUse.push_back(std::move(handle));
        wholeCycle->Join(element->Pulse(elementParams));
        wholeCycle->AppendInterval(_params._delayBetweenElementsInBursts);
    }
    wholeCycle->AppendInterval(_params._delayBetweenBursts);
    wholeCycle->SetLoops(-1, T::LoopType::Restart).SetFrameRate(FrameRate);
}

void GlowBurstPulsingComponent::OnDestroy() {
    if (wholeCycle) wholeCycle->Kill();
    wholeCycle = nullptr;
    // Unlike StopCycle, this drops the handles without calling ReturnToCached on them.
    inUse.clear();
}

GlowBurstElement& GlowBurstPulsingComponent::DefaultElement(Platform::SceneObject& parent) {
    auto* rect = parent.GetRectTransform();
    auto& object = Platform::UI::DefaultControls::CreateRect(parent, "Glow", {},
                                                             rect ? rect->Size() : Platform::Vector2{200, 200});
    // MakeElement requires this Canvas on each copy of the template.
    object.AddComponent<Platform::UI::Canvas>();
    auto& image = object.AddComponent<Platform::UI::Image>();
    image.sprite = UI::Popups::PopupLook::SoftSpot(128);
    image.raycastTarget = false;
    return object.AddComponent<GlowBurstElement>(Platform::RefOf(&image));
}

} // namespace Components::Pulsing::GlowBurst
