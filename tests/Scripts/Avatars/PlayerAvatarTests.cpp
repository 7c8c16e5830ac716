/*
 * Puts avatar widgets on a test canvas and checks what their image shows. A picture reaches the
 * image by three routes: a direct SetAvatar call, a login that goes through the loader, and the
 * shared AvatarUpdated event. The direct call also switches the placeholder, while the login route
 * leaves it as it was. The info view is checked for its texts and for handing a picture on to the
 * avatar it holds.
 */
#include <gtest/gtest.h>

#include "Features/UI/Player/PlayerInfoView.h"
#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "Scripts/Avatars/PlayerAvatar.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/UiFixture.h"

namespace {

using Avatars::PlayerAvatar;
using Features::UI::Player::PlayerInfoView;

Avatars::Texture Picture(int w = 4) { return Platform::Rendering::Texture::Create(w, w); }

class PlayerAvatarTest : public TestSupport::UiFixture {
protected:
    TestSupport::FakeNetApi net;
    TestSupport::FakeAvatarLoader loader;
    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
};

TEST_F(PlayerAvatarTest, SetAvatarSwapsPlaceholderAndPicture) {
    auto& avatar = PlayerAvatar::Create(*canvas, "Avatar");
    auto picture = Picture();
    avatar.SetAvatar(picture);
    EXPECT_FALSE(avatar.placeHolder->ActiveSelf());
    EXPECT_TRUE(avatar.rawImage->GameObject().ActiveSelf());
    EXPECT_EQ(avatar.rawImage->texture, picture);
    EXPECT_EQ(avatar.rawImage->color, Platform::Rendering::Color::White());
    // Null is a valid argument and means no picture: the placeholder returns and the image's
    // object is hidden.
    avatar.SetAvatar(nullptr);
    EXPECT_TRUE(avatar.placeHolder->ActiveSelf());
    EXPECT_FALSE(avatar.rawImage->GameObject().ActiveSelf());
}

TEST_F(PlayerAvatarTest, EveryLoginSuccessLoadsTheOwnPictureIntoTheImage) {
    auto& avatar = PlayerAvatar::Create(*canvas, "Avatar");
    avatar.AttachTo(&parent, std::make_shared<PlayerAvatar::Context>(net.Handle(), &loader));
    auto picture = Picture();
    // Stored before the login is raised, because the image is checked right after Raise, with no
    // frame in between.
    loader.pictures[57] = picture;
    net.LoginSuccess().Raise(ZuzezNet::PlayerInfoData(57, "Игрок", 1, 0, 0, 0));
    EXPECT_EQ(avatar.Id(), 57);
    EXPECT_EQ(loader.requested, std::vector<std::int32_t>{57});
    EXPECT_EQ(avatar.rawImage->texture, picture);
    EXPECT_TRUE(avatar.placeHolder->ActiveSelf()); // this path leaves the placeholder alone
}

TEST_F(PlayerAvatarTest, AvatarUpdatedReachesEveryLiveAvatarOnly) {
    auto& first = PlayerAvatar::Create(*canvas, "A");
    auto& second = PlayerAvatar::Create(*canvas, "B");
    // The frame that follows lets the destruction finish, so the event is raised with one avatar
    // gone. From here on the second reference must not be used.
    Engine().GetScene().Destroy(second.GameObject());
    StepFrames(1);
    auto picture = Picture();
    PlayerAvatar::AvatarUpdated().Raise(picture);
    EXPECT_EQ(first.rawImage->texture, picture);
}

TEST_F(PlayerAvatarTest, UpdateInfoSetsTheLevelOnlyWhenGiven) {
    auto& view = PlayerInfoView::Create(*canvas, "Info");
    view.level->text = "old";
    // Without a level argument the old text stays.
    view.UpdateInfo("Вася");
    EXPECT_EQ(view.playerName->text, "Вася");
    EXPECT_EQ(view.level->text, "old");
    view.UpdateInfo("Петя", 7);
    EXPECT_EQ(view.level->text, "Уровень 7");
    auto picture = Picture();
    view.UpdateAvatar(picture);
    EXPECT_EQ(view.Avatar().rawImage->texture, picture);
}

} // namespace
