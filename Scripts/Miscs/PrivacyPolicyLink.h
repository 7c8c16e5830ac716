#pragma once
// A tappable element that opens the privacy-policy address in the browser (http and https only).
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/UI/EventSystem.h"

namespace Miscs {

class PrivacyPolicyLink final : public Platform::Component, public Platform::UI::IPointerClickHandler {
public:
    explicit PrivacyPolicyLink(std::string url) : url(std::move(url)) {}

    void OnPointerClick(const Platform::UI::PointerEventData&) override { Go(); }
    // False when the address was refused (not a web address).
    bool Go();

    const std::string& Url() const { return url; }

private:
    std::string url;
};

} // namespace Miscs
