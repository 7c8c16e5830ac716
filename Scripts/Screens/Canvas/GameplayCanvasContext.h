/*
 * Defines a constructor-filled value object and two smaller records nested in it. GameplayCanvas
 * takes it as a shared pointer to const and reads its services from there for each game it builds.
 * The ways of holding a member differ: handles for the server client and the account, raw pointers
 * for scene components, shared pointers for the banner, the text mapper and the two groups.
 * Equality follows the same split: services are compared by identity, the two groups by content.
 */
#pragma once
// What the root gives the game screen once: the services (scene components that outlive the screen), the
// toast popup, the scene's parameter objects of a game, the rejected-throw texts, the table's sounds and the
// developer visualizer factory.
#include <memory>

#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Scripts/Miscs/CardThrowResultTextMappers/CardThrowResultTextMapper.h"
#include "Scripts/Screens/Canvas/Gameplay/NotifyYourTurnAndDisturber.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViewLogic.h"
#include "Scripts/Services/Ad/Banners/IBanner.h"

class INetApi;
namespace Services::Net::Auths {
class IAuth;
}
namespace Avatars {
class IAvatarLoader;
}
namespace UI::Money {
class IMoneyFlow;
}
namespace Platform::Audio {
class AudioSource;
}
namespace Miscs {
class Tinting;
}
namespace Popups {
class NotifyPopup;
}
namespace Sound {
class SoundManager;
}
namespace Gameplay::GameplayAdapter::Debugging {
class DebugVisualizerFactory;
}

namespace Canvas {

// Holds a plain pointer and does not own the popup. The field list in ZUZEZ_RECORD repeats the
// members by hand, so a new field has to be entered there and in the constructor as well.
struct GameplayCanvasPopups final : Tolvix::Framework::Context::Record<GameplayCanvasPopups> {
    Popups::NotifyPopup* NotifyPopup;
    explicit GameplayCanvasPopups(Popups::NotifyPopup* notifyPopup) : NotifyPopup(notifyPopup) {}
    ZUZEZ_RECORD("Popups", NotifyPopup)
};

struct GameplayCanvasParams final : Tolvix::Framework::Context::Record<GameplayCanvasParams> {
    Gameplay::TableViewPlayer::AvatarTintParams AvatarTintParams;
    Gameplay::NotifyYourTurnAndDisturberParams PulsingControllerParams;
    Gameplay::ViewLogic::GameplayViewLogicParams GameplayViewLogicParams;
    Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params CardSuspendMoveEmulatorParams;

    // Takes each group by value, so the record keeps its own copies and later changes to the
    // caller's objects do not reach it. The initialisers follow the declaration order, which is
    // the order in which C++ runs them.
    GameplayCanvasParams(Gameplay::TableViewPlayer::AvatarTintParams avatarTintParams,
                         Gameplay::NotifyYourTurnAndDisturberParams pulsingControllerParams,
                         Gameplay::ViewLogic::GameplayViewLogicParams gameplayViewLogicParams,
                         Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params cardSuspendMoveEmulatorParams)
        : AvatarTintParams(avatarTintParams), PulsingControllerParams(std::move(pulsingControllerParams)),
          GameplayViewLogicParams(std::move(gameplayViewLogicParams)),
          CardSuspendMoveEmulatorParams(cardSuspendMoveEmulatorParams) {}
    ZUZEZ_RECORD("Params", AvatarTintParams, PulsingControllerParams, GameplayViewLogicParams,
                 CardSuspendMoveEmulatorParams)
};

// Compared by value: the same services, the same popups and parameters.
struct GameplayCanvasContext final {
    using Popups = GameplayCanvasPopups;
    using Params = GameplayCanvasParams;
    using TextMapperPtr = std::shared_ptr<const Miscs::CardThrowResultTextMappers::AbstractCardThrowResultTextMapper>;

    // These two are handles whose Get() may return null once the object is gone, so check the
    // result at each use, as MenuCanvas does with its own.
    Platform::Ref<INetApi> ServerClient;
    Platform::Ref<Services::Net::Auths::IAuth> Auth;
    // The raw pointers here carry no sign of a destroyed target. They stay valid only because the
    // services outlive the screen, so an object with a shorter life needs a Ref or a shared
    // pointer instead.
    Avatars::IAvatarLoader* AvatarLoader;
    UI::Money::IMoneyFlow* MoneyFlow;
    Platform::Audio::AudioSource* AudioSource;
    Miscs::Tinting* Tinting;
    std::shared_ptr<Services::Ad::Banners::IBanner> ADBanner;
    // The context shares ownership of both groups and sees them as const, so several contexts can
    // point to one group. The names end in Group because Popups and Params are already the type
    // aliases above.
    std::shared_ptr<const Popups> PopupsGroup;
    std::shared_ptr<const Params> ParamsGroup;
    TextMapperPtr TextMapper;
    Sound::SoundManager* SoundManager;
    Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory* DebugVisualizerFactory;

    GameplayCanvasContext(Platform::Ref<INetApi> serverClient, Platform::Ref<Services::Net::Auths::IAuth> auth,
                          Avatars::IAvatarLoader* avatarLoader, UI::Money::IMoneyFlow* moneyFlow,
                          Platform::Audio::AudioSource* audioSource, Miscs::Tinting* tinting,
                          std::shared_ptr<Services::Ad::Banners::IBanner> adBanner,
                          std::shared_ptr<const Popups> popupsGroup, std::shared_ptr<const Params> paramsGroup,
                          TextMapperPtr textMapper, Sound::SoundManager* soundManager,
                          Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory* debugVisualizerFactory)
        : ServerClient(std::move(serverClient)), Auth(std::move(auth)), AvatarLoader(avatarLoader),
          MoneyFlow(moneyFlow), AudioSource(audioSource), Tinting(tinting), ADBanner(std::move(adBanner)),
          PopupsGroup(std::move(popupsGroup)), ParamsGroup(std::move(paramsGroup)), TextMapper(std::move(textMapper)),
          SoundManager(soundManager), DebugVisualizerFactory(debugVisualizerFactory) {}
    bool operator==(const GameplayCanvasContext& other) const {
        // Equal pointers, two nulls included, match at once; otherwise both must be set and their
        // contents equal. Two separately allocated Params with equal fields therefore match, while
        // a null against a set pointer gives false without being dereferenced.
        auto same = [](const auto& a, const auto& b) { return a == b || (a && b && *a == *b); };
        // Only the two groups go through same(). ADBanner and TextMapper are shared pointers
        // compared by address, so two mappers built from the same texts still make two contexts
        // unequal. A new member has to be added to this chain, or contexts that differ in it would
        // compare equal.
        return ServerClient == other.ServerClient && Auth == other.Auth && AvatarLoader == other.AvatarLoader &&
               MoneyFlow == other.MoneyFlow && AudioSource == other.AudioSource && Tinting == other.Tinting &&
               ADBanner == other.ADBanner && same(PopupsGroup, other.PopupsGroup) &&
               same(ParamsGroup, other.ParamsGroup) && TextMapper == other.TextMapper &&
               SoundManager == other.SoundManager && DebugVisualizerFactory == other.DebugVisualizerFactory;
    }
};

} // namespace Canvas
