#pragma once
// A headless 1920x1080 canvas with what every table view needs: the card mover, the card pictures and a
// card pool, and small helpers to make views and snapshots.
#include <gtest/gtest.h>

#include <unordered_map>

#include "Platform/UI/DefaultControls.h"
#include "Scripts/Screens/Canvas/Gameplay/CardTransferManager.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardImageMaster.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardPool.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"
#include "TestSupport/UiFixture.h"

namespace TableTests {

using Gameplay::Cards::ViewCard;
using ZuzezCore::CardData;
using ZuzezCore::Rank;
using ZuzezCore::Suit;

inline CardData C(Suit s, Rank r) { return {s, r}; }

// A holder that keeps what it is handed (Keep) and hands it back, or fails.
struct FakeHolder final : Gameplay::ViewLogic::GameplayViews::DataBased::ICardHolderView {
    std::unordered_map<CardData, ViewCard*> held;
    void Keep(ViewCard& view) { held[*view.ShownCard()] = &view; }
    ViewCard& Pop(const CardData& card) override {
        auto it = held.find(card);
        if (it == held.end()) throw System::InvalidOperationException("not held");
        auto* v = it->second;
        held.erase(it);
        return *v;
    }
};

class TableFixture : public TestSupport::UiFixture {
protected:
    TableFixture() { Init(); }
    TableFixture(int width, int height) : UiFixture(width, height) { Init(); }

    void Init() {
        auto& services = Platform::UI::DefaultControls::CreateRect(*canvas, "Services", {}, {1920, 1080});
        mover = &services.AddComponent<Gameplay::CardTransferManager>();
        mover->duration = 0.3f;
        images = &services.AddComponent<Gameplay::CardImageMaster>();
        auto& poolObject = Platform::UI::DefaultControls::CreateRect(*canvas, "CardPool", {}, {10, 10});
        pool = &poolObject.AddComponent<CardPool>();
        pool->cardTemplate = Gameplay::Cards::ViewCardTemplate(*images);
        registry = std::make_unique<Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards>(
            [this](const CardData& card) { return &pool->Generate(card); });
    }

    ViewCard& NewCard(CardData card, Platform::Vector2 at = {960, 540}) {
        auto& view = pool->Generate(card);
        view.GameObject().SetWorldPosition(at);
        return view;
    }

    // Steps frames until `done` holds or `seconds` of real time have passed; returns the time it took.
    template <class F>
    double StepUntil(F done, double seconds) {
        double start = Engine().RealTime();
        while (!done() && Engine().RealTime() - start < seconds)
            Engine().Step(Frame);
        return Engine().RealTime() - start;
    }

    Gameplay::CardTransferManager* mover = nullptr;
    Gameplay::CardImageMaster* images = nullptr;
    CardPool* pool = nullptr;
    std::unique_ptr<Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards> registry;
};

} // namespace TableTests
