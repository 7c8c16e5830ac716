/*
 * Shows the player's own picture and lets the player replace it. A login success stores the player
 * id and has the loader fill this view's image. A change runs from picker to upload to a fresh
 * download, whose texture is raised through one engine-wide event, so each subscribed view updates
 * in its SetAvatar. Picker and upload callbacks hold a weak reference and stop silently, without
 * calling the caller's callback, once the view is gone.
 */
#include "Scripts/Avatars/PlayerAvatar.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Services/ImagePicker.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"

namespace Avatars {

namespace {
using Platform::Rendering::Pixel;

// Soft-edged coverage of a disc of radius r at distance d.
float Disc(float d, float r) { return std::clamp(r - d + 0.5f, 0.f, 1.f); }

// Colour is computed per pixel: a background disc, then a head disc and a shoulder ellipse blended
// over it by coverage. The head ends at about y 75.5 and the shoulders start at about 81.9, which
// leaves a narrow gap of background.
Texture DrawPlaceholder() {
    constexpr int Side = 128;
    auto tex = Platform::Rendering::Texture::Create(Side, Side);
    const float c = Side / 2.f;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Sampled at pixel centres with radius 63: a distance of 63 gives coverage 0.5, and
            // from 63.5 outwards it is 0 and the pixel stays as created.
            float back = Disc(std::hypot(px - c, py - c), c - 1);
            if (back <= 0) continue;
            // Background: a muted blue disc, lighter towards the top.
            float t = py / Side;
            float r = 0.36f + 0.10f * (1 - t), g = 0.45f + 0.10f * (1 - t), b = 0.58f + 0.08f * (1 - t);
            // Head and shoulders, light grey, clipped by the disc.
            float head = Disc(std::hypot(px - c, py - Side * 0.40f), Side * 0.19f);
            float sx = (px - c) / (Side * 0.36f), sy = (py - Side * 0.98f) / (Side * 0.34f);
            // The normalised distance is scaled back to roughly pixels, so the edge fades instead
            // of stepping: at 0.99 the coverage is 0.01 * 38.4 = 0.38, and below about 0.974 it is
            // 1.
            float body = std::clamp((1 - std::sqrt(sx * sx + sy * sy)) * Side * 0.3f, 0.f, 1.f);
            float figure = std::max(head, body);
            r += (0.88f - r) * figure;
            g += (0.90f - g) * figure;
            b += (0.93f - b) * figure;
            // Adding 0.5 rounds to nearest: 0.58 * 255 = 147.9 is stored as 148, where plain
            // truncation would give 147.
            auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
            tex->SetPixel(x, y, Pixel{to8(r), to8(g), to8(b), to8(back)});
        }
    tex->Touch();
    return tex;
}
} // namespace

const Texture& PlaceholderAvatarTexture() {
    static const Texture texture = DrawPlaceholder();
    return texture;
}

PlayerAvatar::PlayerAvatar() {
    avatarUpdated = AvatarUpdated().Subscribe([this](const Texture& texture) { SetAvatar(texture); });
}

namespace {
// The running engine's: a new engine starts with no listener.
struct UpdatedEvent {
    System::Event<void(const Texture&)> event;
};
} // namespace

System::Event<void(const Texture&)>& PlayerAvatar::AvatarUpdated() {
    return Platform::Engine::CurrentService<UpdatedEvent>().event;
}

void PlayerAvatar::ApplyContext(const std::shared_ptr<const Context>& context) {
    if (!context->NetApi) throw System::NullReferenceException("NetApi is null");
    loginSuccess = context->NetApi->LoginSuccess().Subscribe([this](const ZuzezNet::PlayerInfoData& info) {
        // Kept beyond this load: a later picture change uses it to clear the cache and download
        // again.
        id = info.ID();
        if (auto* loader = Ctx().AvatarLoader) loader->LoadAvatar(rawImage, id);
    });
}

// Both handlers capture a bare this, so they must be unsubscribed before the object goes.
void PlayerAvatar::OnDestroy() {
    avatarUpdated.Dispose();
    loginSuccess.Dispose();
}

void PlayerAvatar::SelectAvatar(std::function<void(AvatarChange)> ended) {
    auto self = Platform::RefOf(this);
    // Picked at the size it is shown at: the upload carries no more than the game ever draws.
    Platform::Services::IImagePicker::Current().Pick(
        PickerTitle, MaxAvatarSide, [self, ended = std::move(ended)](Platform::Services::PickResult picked) {
            using Platform::Services::PickOutcome;
            auto* me = self.Get();
            if (!me) return;
            // Chosen without a texture goes on to the switch and is reported as Unreadable.
            if (picked.outcome == PickOutcome::Chosen && picked.picture) return me->OnPicked(picked.picture, ended);
            if (!ended) return;
            switch (picked.outcome) {
            case PickOutcome::Cancelled:
                return ended(AvatarChange::Cancelled);
            case PickOutcome::Unavailable:
                return ended(AvatarChange::PickerUnavailable);
            case PickOutcome::Chosen:
            case PickOutcome::Unreadable:
                return ended(AvatarChange::Unreadable);
            }
        });
}

void PlayerAvatar::OnPicked(const Texture& picture, std::function<void(AvatarChange)> ended) {
    IAvatarLoader* loader = Ctx().AvatarLoader;
    if (!loader) throw System::NullReferenceException("AvatarLoader is null");
    auto self = Platform::RefOf(this);
    loader->UploadAvatar(picture, [self, loader, ended = std::move(ended)](AvatarUpload upload) {
        PlayerAvatar* me = self.Get();
        if (!me) return;
        // Whatever the upload did, the server's picture is shown afterwards.
        loader->ResetCacheForId(me->id);
        // The cache entry must already be cleared, or the old picture would be delivered again.
        // The callback captures nothing, so it does not depend on this view still existing, and
        // ended below does not wait for the download.
        loader->LoadAvatar(me->rawImage, me->id, [](const Texture& t) { AvatarUpdated().Raise(t); });
        if (!ended) return;
        switch (upload) {
        case AvatarUpload::Sent:
            return ended(AvatarChange::Uploaded);
        case AvatarUpload::ConnectionLost:
            return ended(AvatarChange::ConnectionLost);
        case AvatarUpload::Refused:
            return ended(AvatarChange::Refused);
        }
    });
}

// Placeholder and picture objects are switched oppositely, so a null texture brings the
// placeholder back. Ext::Set also turns the image opaque white, which a newly created view needs
// because its image starts clear.
void PlayerAvatar::SetAvatar(const Texture& avatar) {
    if (auto* holder = placeHolder.Get()) holder->SetActive(!avatar);
    auto* image = rawImage.Get();
    if (!image) return;
    image->GameObject().SetActive(static_cast<bool>(avatar));
    if (avatar) Ext::Set(*image, avatar);
}

PlayerAvatar& PlayerAvatar::Create(Platform::SceneObject& parent, std::string name, Platform::Vector2 position,
                                   Platform::Vector2 size) {
    namespace DC = Platform::UI::DefaultControls;
    auto& root = DC::CreateRect(parent, std::move(name), position, size);
    auto& holder = DC::CreateRect(root, "PlaceHolder", {}, size);
    auto& holderImage = holder.AddComponent<Platform::UI::RawImage>();
    holderImage.texture = PlaceholderAvatarTexture();
    holderImage.raycastTarget = false;
    auto& picture = DC::CreateRect(root, "Avatar", {}, size);
    auto& raw = picture.AddComponent<Platform::UI::RawImage>();
    raw.raycastTarget = false;
    auto& avatar = root.AddComponent<PlayerAvatar>();
    avatar.rawImage = Platform::RefOf(&raw);
    avatar.placeHolder = holder.Handle();
    // Until a picture arrives the placeholder shows; the login path fills the picture without touching it.
    raw.color = Platform::Rendering::Color::Clear();
    return avatar;
}

} // namespace Avatars
