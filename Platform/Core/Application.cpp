/*
 * Answers the game's questions about its surroundings from environment variables, the file system,
 * the settings and the running engine. Folders are worked out anew at each call, with an
 * environment override tried first, and ReadDataFile builds on DataFolder. The device identifier
 * is created once and afterwards read back from the settings.
 */
#include "Platform/Core/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Services/UrlOpener.h"
#include "Platform/Storage/Settings.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is not set reads as empty, so callers treat both cases alike.
    return value ? value : "";
}

fs::path ExecutableFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the working directory stands in for the executable's folder.
    return ec ? fs::current_path() : exe.parent_path();
}

constexpr const char* DeviceIdKey = "device_unique_identifier";
} // namespace

std::string Application::Version() { return ZUZEZ_VERSION; }

std::string Application::UserDataFolder() {
    fs::path folder;
    if (auto v = Env("ZUZEZ_DATA_DIR"); !v.empty())
        folder = v;
    else if (auto x = Env("XDG_DATA_HOME"); !x.empty())
        folder = fs::path(x) / "zuzez";
    else if (auto h = Env("HOME"); !h.empty())
        folder = fs::path(h) / ".local" / "share" / "zuzez";
    else
        folder = fs::temp_directory_path() / "zuzez";
    std::error_code ec;
    // True only when a folder was created, so one that exists already keeps its permissions; a new
    // one is opened to its owner alone. An error is not reported, and the path is returned
    // regardless.
    if (fs::create_directories(folder, ec)) ::chmod(folder.c_str(), 0700);
    return folder.string();
}

std::string Application::DataFolder() {
    // The override is returned without checking that it exists, unlike the candidates below. For
    // an executable in /usr/bin the second candidate is /usr/share/zuzez/assets.
    if (auto v = Env("ZUZEZ_ASSETS_DIR"); !v.empty()) return v;
    auto exe = ExecutableFolder();
    std::error_code ec;
    // Beside the executable (a build tree), an installed tree (bin/ and share/zuzez/assets), a source tree.
    for (auto candidate : {exe / "assets", exe.parent_path() / "share" / "zuzez" / "assets",
                           exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
        if (fs::is_directory(candidate, ec)) return candidate.string();
    return ZUZEZ_SOURCE_ASSETS;
}

std::optional<std::string> Application::ReadDataFile(const std::string& name) {
    fs::path relative(name);
    // Joining an absolute path would discard the data folder, so such names are refused.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    // Refused wherever it stands, so even "a/../b" is absent although it would stay inside the
    // folder.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::ifstream in(fs::path(DataFolder()) / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Application::DeviceUniqueIdentifier() {
    auto& settings = Storage::Settings::Instance();
    auto id = settings.GetString(DeviceIdKey);
    if (!id.empty()) return id;
    std::random_device random; // the OS source; an identifier, not a secret
    static constexpr char hex[] = "0123456789abcdef";
    // 32 hex digits of 4 bits each make 128 random bits.
    for (int i = 0; i < 32; ++i)
        id += hex[random() % 16];
    settings.SetString(DeviceIdKey, id);
    // Saved at once, so that the next run finds the same identifier.
    settings.Save();
    return id;
}

bool Application::OpenURL(const std::string& url) { return Services::IUrlOpener::Current().Open(url); }

bool Application::IsEditor() noexcept {
#if ZUZEZ_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

void Application::Quit() {
    // Does nothing when no engine is running.
    if (auto* engine = Engine::TryCurrent()) engine->Quit();
}

} // namespace Platform
