#pragma once
// Small helpers shared by the rules engine's tests.
#include <exception>
#include <string>

#include "ZuzezCore/Cards/CardData.h"

namespace ZuzezCoreTests {

constexpr ZuzezCore::CardData Card(ZuzezCore::Suit s, ZuzezCore::Rank r) { return ZuzezCore::CardData(s, r); }

// The message of what the call throws, or "<no error>".
template <class F>
std::string MessageOfCall(F&& f) {
    try {
        f();
    } catch (const std::exception& e) { return e.what(); }
    return "<no error>";
}

} // namespace ZuzezCoreTests
