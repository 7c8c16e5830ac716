/*
 * Lets a test decide when avatar requests are answered. Both LoadAvatar forms turn into one
 * Pending record, which is answered inside the call if pictures has the id and otherwise waits for
 * Deliver; a callback may therefore run before LoadAvatar returns. Uploads always wait:
 * UploadAvatar keeps the completion and FinishUpload runs it.
 */
#pragma once
// An avatar loader that serves pictures from a map at once, or keeps requests pending until the test
// delivers them; records every call.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Scripts/Avatars/IAvatarLoader.h"

namespace TestSupport {

class FakeAvatarLoader final : public Avatars::IAvatarLoader {
public:
    struct Pending {
        std::int32_t id;
        Platform::Ref<Platform::UI::RawImage> image; // empty for callback-only requests
        Avatars::AvatarCallback callback;
    };

    // Answered at once, as a cache hit would be.
    std::map<std::int32_t, Avatars::Texture> pictures;
    std::vector<std::int32_t> requested;
    std::vector<Pending> pending;
    std::vector<Avatars::Texture> uploads;
    std::vector<std::int32_t> resets;
    // Holds one completion only: a second upload before FinishUpload replaces the first one's.
    std::function<void(Avatars::AvatarUpload)> pendingUploadDone;

    void LoadAvatar(Avatars::AvatarCallback loadedAvatar, std::int32_t id) override {
        Load({id, {}, std::move(loadedAvatar)});
    }
    void LoadAvatar(Platform::Ref<Platform::UI::RawImage> image, std::int32_t id,
                    Avatars::AvatarCallback loadedAvatar) override {
        Load({id, std::move(image), std::move(loadedAvatar)});
    }
    void UploadAvatar(Avatars::Texture avatar, std::function<void(Avatars::AvatarUpload)> onDone) override {
        uploads.push_back(std::move(avatar));
        pendingUploadDone = std::move(onDone);
    }
    void ResetCacheForId(std::int32_t id) override {
        resets.push_back(id);
        // Later loads of this id wait for Deliver again; requests already pending are left alone.
        pictures.erase(id);
    }

    // Answers every pending request of `id` with `texture`.
    void Deliver(std::int32_t id, const Avatars::Texture& texture) {
        // Matching requests leave the pending list before any callback runs, because a callback
        // may call LoadAvatar and append to that list during the loop. With ids 7, 9, 7 pending,
        // Deliver(7) answers two and keeps 9. The texture is not added to pictures, so a later
        // load of 7 waits again.
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();)
            if (it->id == id) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        for (auto& p : due)
            Answer(p, texture);
    }
    void FinishUpload(Avatars::AvatarUpload outcome = Avatars::AvatarUpload::Sent) {
        // The slot is emptied before the call, so the callback can start another upload without
        // losing its completion, and a repeated FinishUpload does nothing.
        if (auto done = std::exchange(pendingUploadDone, nullptr)) done(outcome);
    }

private:
    void Load(Pending request) {
        requested.push_back(request.id);
        auto it = pictures.find(request.id);
        if (it != pictures.end())
            Answer(request, it->second);
        else
            pending.push_back(std::move(request));
    }
    static void Answer(Pending& p, const Avatars::Texture& texture) {
        if (p.callback) p.callback(texture);
        // The image is resolved after the callback has run, and a request without one skips this
        // step.
        if (auto* image = p.image.Get()) Avatars::Ext::Set(*image, texture);
    }
};

} // namespace TestSupport
