#pragma once
// What the game asks of the device: its version, folders, identifier, opening links and quitting.
#include <optional>
#include <string>

namespace Platform {

class Application {
public:
    // The project version of the build ("0.1.0").
    static std::string Version();
    // Writable per-user folder: $ZUZEZ_DATA_DIR, else $XDG_DATA_HOME/zuzez, else ~/.local/share/zuzez.
    static std::string UserDataFolder();
    // Read-only data files shipped with the game: $ZUZEZ_ASSETS_DIR, else assets/ beside the executable (the
    // build copies it there), else ../share/zuzez/assets from it (an installed game), else assets/ one or two
    // levels up, else the source tree's assets/.
    static std::string DataFolder();
    // Contents of a data file; absent when it is missing or `name` leaves the data folder.
    static std::optional<std::string> ReadDataFile(const std::string& name);
    // A random identifier made at first use and kept in the settings.
    static std::string DeviceUniqueIdentifier();
    // Opens an http or https address in the desktop's browser; false for anything else. Goes through
    // Services::IUrlOpener::Current(), which tests replace.
    static bool OpenURL(const std::string& url);
    // "Inside the editor": true only in a developer build (ZUZEZ_DEVELOPER), never in the shipped game.
    static bool IsEditor() noexcept;
    // Asks the running engine to stop after this frame.
    static void Quit();
};

} // namespace Platform
