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

using PickedImage = std::function<void(std::shared_ptr<Rendering::Texture>)>;

class IImagePicker {
public:
    virtual ~IImagePicker() = default;
    // Opens the chooser titled `title`. `done` runs once, on the main thread in a later frame, with the
    // picture, or with null when the player cancels, no chooser exists, or the file is no PNG or JPEG
    // image within the size limits.
    virtual void Pick(const std::string& title, PickedImage done) = 0;

    // The picker of the running engine (zenity unless replaced); null restores it.
    static IImagePicker& Current();
    static void SetCurrent(std::shared_ptr<IImagePicker> picker);
};

// zenity --file-selection, started with posix_spawnp and an argument vector (never a shell); its answer is
// read, the file loaded and decoded off the main thread. One chooser at a time: a Pick while one is open
// gets null. Closing the picker (the engine shutting down) ends a chooser still open.
class ZenityImagePicker final : public IImagePicker {
public:
    static constexpr std::size_t DefaultMaxFileBytes = 32 * 1024 * 1024;
    explicit ZenityImagePicker(std::size_t maxFileBytes = DefaultMaxFileBytes);
    ~ZenityImagePicker() override;
    void Pick(const std::string& title, PickedImage done) override;

    struct State;

private:
    std::size_t maxFileBytes;
    std::shared_ptr<State> open;
};

// Answers each Pick with the next scripted picture (null when none is left), on the next frame.
class FakeImagePicker final : public IImagePicker {
public:
    void Pick(const std::string& title, PickedImage done) override;
    std::deque<std::shared_ptr<Rendering::Texture>> answers;
    std::vector<std::string> titles;
};

} // namespace Platform::Services
