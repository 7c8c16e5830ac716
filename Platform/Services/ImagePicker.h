#pragma once
// The device's image picker: the player chooses a picture file, the game gets it as a texture or nothing.
// On the desktop the chooser is zenity's file dialog. Tests install a FakeImagePicker.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Rendering/Texture.h"

namespace Platform::Services {

// How a pick ended: the player chose a usable picture, chose none, chose a file that is no PNG or JPEG
// picture within the size limits, or no chooser could open.
enum class PickOutcome { Chosen, Cancelled, Unreadable, Unavailable };

struct PickResult {
    PickOutcome outcome = PickOutcome::Cancelled;
    std::shared_ptr<Rendering::Texture> picture; // exactly when chosen

    static PickResult Chosen(std::shared_ptr<Rendering::Texture> picture) {
        return picture ? PickResult{PickOutcome::Chosen, std::move(picture)} : PickResult{};
    }
    static PickResult Not(PickOutcome outcome) { return {outcome, nullptr}; }
};

using PickedImage = std::function<void(PickResult)>;

class IImagePicker {
public:
    virtual ~IImagePicker() = default;
    // Opens the chooser titled `title`. `done` runs once, on the main thread in a later frame, with the
    // picture, averaged down to at most `maxSide` pixels a side (its aspect kept) when larger, or why there
    // is none.
    virtual void Pick(const std::string& title, int maxSide, PickedImage done) = 0;

    // The picker of the running engine (zenity unless replaced); null restores it.
    static IImagePicker& Current();
    static void SetCurrent(std::shared_ptr<IImagePicker> picker);
};

// zenity --file-selection, started with posix_spawnp and an argument vector (never a shell); its answer is
// read, the file loaded and decoded to fit off the main thread, so the full-size picture never reaches it. One chooser
// at a time: a Pick while one is open gets null. Closing the picker (the engine shutting down) ends a chooser still
// open.
class ZenityImagePicker final : public IImagePicker {
public:
    static constexpr std::size_t DefaultMaxFileBytes = 32 * 1024 * 1024;
    explicit ZenityImagePicker(std::size_t maxFileBytes = DefaultMaxFileBytes);
    ~ZenityImagePicker() override;
    void Pick(const std::string& title, int maxSide, PickedImage done) override;

    struct State;

private:
    std::size_t maxFileBytes;
    std::shared_ptr<State> open;
};

// Answers each Pick with the next scripted answer (a cancel when none is left), on the next frame.
class FakeImagePicker final : public IImagePicker {
public:
    void Pick(const std::string& title, int maxSide, PickedImage done) override;
    std::deque<PickResult> answers;
    std::vector<std::string> titles;
    std::vector<int> maxSides;
};

} // namespace Platform::Services
