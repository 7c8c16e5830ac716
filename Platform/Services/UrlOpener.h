#pragma once
// Opening an address in the desktop's browser. The game reaches it through Application::OpenURL; tests
// install a RecordingUrlOpener so that no test starts a process.
#include <memory>
#include <string>
#include <vector>

namespace Platform::Services {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // True when the address was handed to the browser; false (and a warning) for anything not http(s).
    virtual bool Open(const std::string& url) = 0;

    // The opener of the running engine (the system one unless replaced); null restores the system one.
    static IUrlOpener& Current();
    static void SetCurrent(std::shared_ptr<IUrlOpener> opener);
};

// True for an address that starts with http:// or https://, the only ones the game opens.
bool IsWebAddress(const std::string& url);

// Starts xdg-open with the address as its one argument (posix_spawnp, never a shell).
class SystemUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Remembers every address it was asked to open; answers as the system opener would, without a process.
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> requested; // every call, in order
    std::vector<std::string> opened;    // those that were web addresses
};

} // namespace Platform::Services
