/*
 * A banner that only logs warnings, and a scope that hides a banner on creation and requests a new
 * one when it ends.
 */
#include "Scripts/Services/Ad/Banners/IBanner.h"

#include "Platform/Log/Debug.h"

namespace Services::Ad::Banners {

const std::shared_ptr<IBanner>& IBanner::NullInstance() {
    static const std::shared_ptr<IBanner> instance = std::make_shared<Null>();
    return instance;
}

void IBanner::Null::ShowNewBanner() { Platform::Debug::LogWarning("Null banner is shown"); }
void IBanner::Null::HideCurrentBanner() { Platform::Debug::LogWarning("Null banner is hidden"); }

IBanner::HideScope::HideScope(std::shared_ptr<IBanner> b) : banner(std::move(b)) {
    if (banner) banner->HideCurrentBanner();
}
IBanner::HideScope::~HideScope() {
    // An exception leaving a destructor would terminate the program.
    try {
        Dispose();
    } catch (...) { Platform::Debug::LogException(std::current_exception()); }
}
void IBanner::HideScope::Dispose() {
    // Moving the pointer out empties the scope, so a later Dispose or the destructor shows nothing
    // more.
    if (auto b = std::move(banner)) b->ShowNewBanner();
}

} // namespace Services::Ad::Banners
