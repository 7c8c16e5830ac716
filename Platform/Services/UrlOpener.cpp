/*
 * Passes http and https addresses to xdg-open as a child process and refuses the rest with a
 * warning. Both openers go through the same check, so the recording one gives the same answer for
 * a refused address. The slot supplies the system opener unless another is installed.
 */
#include "Platform/Services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "Platform/Log/Debug.h"
#include "Platform/Services/ServiceSlot.h"

extern char** environ;

namespace Platform::Services {

namespace {
ServiceSlot<IUrlOpener>& Slot() {
    static ServiceSlot<IUrlOpener> slot([] { return std::make_shared<SystemUrlOpener>(); });
    return slot;
}

bool CheckWebAddress(const std::string& url) {
    if (IsWebAddress(url)) return true;
    Debug::LogWarning("Not opening a link that is not http or https: " + url);
    return false;
}
} // namespace

IUrlOpener& IUrlOpener::Current() { return Slot().Get(); }
void IUrlOpener::SetCurrent(std::shared_ptr<IUrlOpener> opener) { Slot().Set(std::move(opener)); }

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

bool SystemUrlOpener::Open(const std::string& url) {
    if (!CheckWebAddress(url)) return false;
    // An argument vector, never a shell: the address cannot become a command.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The result is an error number, not -1 with errno. Success means the process started, not
    // that a page was shown.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("Cannot open " + url + ": xdg-open is not available");
        return false;
    }
    // Reaped without blocking the frame: now if it is done, else on a later call.
    static std::vector<pid_t> children;
    children.push_back(pid);
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        // 0 means still running and keeps the child; its pid (reaped) or -1 (no such child)
        // removes it.
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
    return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    requested.push_back(url);
    if (!CheckWebAddress(url)) return false;
    opened.push_back(url);
    return true;
}

} // namespace Platform::Services
