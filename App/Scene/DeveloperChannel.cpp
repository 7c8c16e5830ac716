/*
 * Describes the running game as JSON and writes it to a file, so that a program outside can find
 * what to click. A poll started with the component calls Write every quarter of a second; Write
 * asks Describe for the text, and Describe walks the scene afresh each time, keeping nothing
 * between calls. Controls are listed only if a click at their centre would land on them, which is
 * tested with the canvas's own raycast. The card table adds the rules' view of the hand, judged by
 * the same ThrowJudge class that the table's code provides.
 */
#include "App/Scene/DeveloperChannel.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasRenderer.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"

namespace App {

namespace {

// Canvas positions grow upwards and the output grows downwards, so y is mirrored: on a screen 1080
// high, a y of 1000 becomes 80. Fractions are cut off, not rounded.
nlohmann::ordered_json Point(Platform::Vector2 canvas) {
    const float height = Platform::UI::Canvas::ScreenHeight();
    return {{"x", static_cast<int>(canvas.x)}, {"y", static_cast<int>(height - canvas.y)}};
}

// A control a click at its centre would reach: the centre is on the screen and the topmost graphic there
// belongs to it.
bool Reachable(const Platform::Component& control) {
    const auto at = control.GameObject().WorldPosition();
    if (at.x < 0 || at.y < 0 || at.x > Platform::UI::Canvas::ScreenWidth() ||
        at.y > Platform::UI::Canvas::ScreenHeight())
        return false;
    // The hit is often a child, such as the label on a button, so the search climbs from it
    // through its parents until it meets the control. A popup lying over the control has other
    // parents, and the control then counts as out of reach. No hit at all gives false.
    auto* hit = Platform::UI::CanvasRenderer::Raycast(at);
    for (auto* o = hit ? &hit->GameObject() : nullptr; o; o = o->Parent())
        if (o == &control.GameObject()) return true;
    return false;
}

// The control's own text, else the text beside it (a settings row holds its label next to its switch).
std::string Label(const Platform::Component& control) {
    // The search of the parent takes the first text found anywhere below it, so a control without
    // text of its own may get a neighbour's label. Without any text the label is empty.
    auto* text = control.GameObject().GetComponentInChildren<Platform::UI::Text>();
    if (!text)
        if (auto* parent = control.GameObject().Parent()) text = parent->GetComponentInChildren<Platform::UI::Text>();
    return text ? text->text : std::string();
}

// Every reachable control of type T, with its name, label and centre.
template <class T, class Extra>
nlohmann::ordered_json Controls(Platform::Scene& scene, Extra extra) {
    auto list = nlohmann::ordered_json::array();
    for (auto* root : scene.Roots())
        for (auto* control : root->GetComponentsInChildren<T>())
            if (control->IsInteractable() && Reachable(*control)) {
                // The position is the base of the entry; extra then adds what is particular to the
                // type, such as a toggle's "on".
                auto entry = Point(control->GameObject().WorldPosition());
                entry["name"] = control->GameObject().Name();
                entry["label"] = Label(*control);
                extra(*control, entry);
                list.push_back(entry);
            }
    return list;
}

using Gameplay::TableViewPlayer::ThrowJudge;

// Gives JSON null when there is no screen, table, account or running game to describe. When the
// player has no seat in the game, the result holds "ended" and nothing else, so a reader must not
// count on the other keys.
nlohmann::ordered_json Table(Platform::Scene& scene) {
    auto* screen = scene.FindComponent<Canvas::GameplayCanvas>(true);
    auto* adapter = screen ? screen->GameplayStateAdapter() : nullptr;
    auto* table = screen ? screen->GameTableContent() : nullptr;
    auto* auth = scene.FindComponent<Services::Net::Auths::Auth>(true);
    if (!adapter || !table || !auth || !adapter->ReadonlyTable()) return nullptr;
    // One copy of the game's data serves the whole description, so the seats, round and field
    // agree with one another. It must live until the end of the method, because mine points into
    // it.
    const auto data = adapter->ReadonlyTable()->GameplayData();
    nlohmann::ordered_json out;
    out["ended"] = data.IsGameEnded;
    const std::int32_t me = auth->PlayerInfo().ID();
    const ZuzezCore::Data::Player::PlayerGameplayData* mine = nullptr;
    for (const auto& seat : data.Players.All)
        if (seat.PlayerId.Id == me) mine = &seat;
    if (!mine) return out;
    const auto& round = data.RoundData.Players;
    const bool defender = round.Defender.Id == me;
    // An attacker is either the main one or one of the supplying players; both may throw cards, so
    // they are treated alike below.
    bool attacker = round.MainAttacker.Id == me;
    for (const auto& supply : round.SupplyAttackers)
        attacker = attacker || supply.Id == me;
    // A pass rules out the attacker's half of "myTurn" and leaves the defender's half as it is.
    bool passed = false;
    for (const auto& p : round.PassedPlayers)
        passed = passed || p.Id == me;
    out["defender"] = defender;
    out["inGame"] = mine->PlayerState == ZuzezCore::Data::Players::PlayerState::InGame;
    // The judge is built anew from the table and its game config on each call, so the listed moves
    // follow the state at this moment.
    ThrowJudge judge(
        mine->PlayerId, adapter->ReadonlyTable(),
        std::make_shared<const ZuzezCore::GameTable::ValidAction::ValidActions>(
            ZuzezCore::GameTable::ValidAction::ValidActions::Default(adapter->ReadonlyTable()->GameConfig())));
    const auto playable = judge.Playable();
    auto hand = nlohmann::ordered_json::array();
    bool anyMove = false;
    auto* holder = table->MePlayer().cardHolder;
    // Without a card holder the loop runs over an empty list and "hand" is an empty array, not a
    // missing key.
    for (auto* view : holder ? holder->PeekAllCards() : std::vector<Gameplay::Cards::ViewCard*>{}) {
        auto card = view ? view->ShownCard() : std::nullopt;
        // A view that shows no card cannot be named, so it is left out.
        if (!card) continue;
        auto entry = Point(view->GameObject().WorldPosition());
        entry["card"] = card->ToString();
        // A card the judge does not know keeps its position and name but gets no "attack",
        // "translate" or "cover" keys.
        if (const auto* p = playable.Find(*card)) {
            entry["attack"] = p->Attack;
            entry["translate"] = p->Translate;
            entry["cover"] = p->CoverPlaces;
            anyMove = anyMove || p->Playable();
        }
        hand.push_back(entry);
    }
    out["hand"] = hand;
    auto slots = nlohmann::ordered_json::array();
    bool freeSlotSet = false;
    const auto& field = data.RoundData.FieldData.SlotDatas;
    for (const auto& slot : table->FightTableView().Slots()) {
        auto entry = Point(slot.Position());
        entry["id"] = slot.Id();
        // The slot's id is used as its index in the field's data. An id beyond the data counts as
        // an empty slot, with neither an attack nor a covering card.
        const auto index = static_cast<std::size_t>(slot.Id());
        const bool attack = index < field.size() && field[index].AttackerCard.has_value();
        entry["attack"] = attack;
        entry["covered"] = index < field.size() && field[index].DefenderCard.has_value();
        // Takes the first slot without an attack card, in the order of the views: with slots 0 and
        // 1 attacked, that is slot 2. The key is missing when every slot is taken.
        if (!attack && !freeSlotSet) {
            out["freeSlot"] = Point(slot.Position());
            freeSlotSet = true;
        }
        slots.push_back(entry);
    }
    out["slots"] = slots;
    // The cover dialog asks which attack card a dropped card covers: its cards are clicked, not buttons.
    auto choices = nlohmann::ordered_json::array();
    auto& cover = table->DialogCoverMultiply();
    // While the dialog is hidden its old card views are not looked at, and "coverChoices" stays an
    // empty array.
    if (cover.Show())
        for (auto* view : cover.viewCards)
            if (view && view->Active())
                if (auto card = view->ShownCard()) {
                    auto entry = Point(view->GameObject().WorldPosition());
                    entry["card"] = card->ToString();
                    choices.push_back(entry);
                }
    out["coverChoices"] = choices;
    out["canPass"] = playable.Pass;
    // "canPass" tells what the rules allow, while "passButton" appears only when a click would
    // reach the button; the two can differ, for example when a popup covers it.
    auto& pass = table->PassButton();
    if (pass.button && pass.button->GameObject().ActiveInHierarchy() && pass.button->IsInteractable() &&
        Reachable(*pass.button))
        out["passButton"] = Point(pass.button->GameObject().WorldPosition());
    // My turn: I defend an open attack, or I may attack or pass as an attacker who has not passed.
    out["myTurn"] = (defender && (anyMove || playable.Pass)) || (attacker && !passed && (anyMove || playable.Pass));
    return out;
}

} // namespace

void DeveloperChannel::Start() {
    auto self = Platform::RefOf(this);
    // The poll holds a reference that is tested on each call and answers true once the component
    // is gone, so it never touches a destroyed channel.
    Platform::Engine::Current().AddPoll([self, next = 0.0]() mutable {
        auto* channel = self.Get();
        if (!channel) return true;
        const double now = Platform::Engine::Current().RealTime();
        if (now >= next) {
            // The first call writes at once, as next starts at 0. Later times count from the
            // actual write: one at 10.10 puts the next at 10.35 or later, so a long frame delays a
            // write and does not cause several in a row.
            next = now + 0.25;
            channel->Write();
        }
        return false;
    });
}

std::string DeveloperChannel::Describe() {
    auto& scene = GameObject().GetScene();
    nlohmann::ordered_json state;
    auto* switcher = scene.FindComponent<Screens::ScreenSwitcher>(true);
    auto* current = switcher ? switcher->CurrentScreen() : nullptr;
    // With no switcher or no current screen the name is an empty string, so the key is there in
    // either case.
    state["screen"] = current ? std::string(current->FullTypeName()) : std::string();
    state["buttons"] = Controls<Platform::UI::Button>(scene, [](auto&, auto&) {});
    state["toggles"] =
        Controls<Platform::UI::Toggle>(scene, [](auto& toggle, auto& entry) { entry["on"] = toggle.IsOn(); });
    state["settings"] = static_cast<int>(Popups::PopupSettings::Settings().Value());
    state["table"] = Table(scene);
    return state.dump();
}

void DeveloperChannel::Write() {
    const auto folder = Platform::Application::UserDataFolder();
    // The text goes to a second file first and is then renamed over the real one, so a reader
    // finds the previous state or the new one, not a half-written file. Both lie in the same
    // folder, which keeps the rename on one file system.
    const auto file = std::filesystem::path(folder) / "dev-state.json";
    const auto temporary = std::filesystem::path(folder) / "dev-state.json.part";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << Describe() << '\n';
    }
    // With an error code the rename does not throw. If it fails, for instance because a reader
    // holds the file, the old state stays until the next write a quarter of a second later.
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
}

} // namespace App
