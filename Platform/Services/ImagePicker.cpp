/*
 * Lets the user choose a picture by running zenity as a child process and reading the chosen path
 * from its standard output. Pick starts the child and a worker thread; the worker reads the path,
 * reaps the child, then loads and decodes the file. A poll on the main loop collects the finished
 * result and calls the callback. The worker, the poll and the picker share one State, whose lock
 * guards the process id and the result.
 */
#include "Platform/Services/ImagePicker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Services/ServiceSlot.h"

// Passed to posix_spawnp so that the chooser inherits this process's environment, including the
// display it opens on.
extern char** environ;

namespace Platform::Services {

namespace {
ServiceSlot<IImagePicker>& Slot() {
    static ServiceSlot<IImagePicker> slot([] { return std::make_shared<ZenityImagePicker>(); });
    return slot;
}

constexpr std::size_t MaxPathBytes = 64 * 1024;
constexpr const char* Filter = "Картинки (PNG, JPEG) | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG";

// Puts the answer off to the next frame, so a callback does not run inside the Pick call that
// received it.
void Later(PickedImage done, PickResult result) {
    Engine::Current().OnNextFrame([done = std::move(done), result = std::move(result)] { done(result); });
}
} // namespace

IImagePicker& IImagePicker::Current() { return Slot().Get(); }
void IImagePicker::SetCurrent(std::shared_ptr<IImagePicker> picker) { Slot().Set(std::move(picker)); }

struct ZenityImagePicker::State {
    std::mutex lock;
    pid_t pid = 0; // the chooser, until it is reaped
    bool finished = false;
    // Needs no lock, being touched by Pick and its poll but not by the worker.
    bool delivered = false; // main thread only
    PickResult result;
    std::string warning;
    std::thread worker;

    ~State() {
        if (!worker.joinable()) return;
        // The last owner may be the worker itself, on its way out.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }

    // Worker thread: the chooser's answer, then the file.
    void Run(int output, std::size_t maxFileBytes, int maxSide) {
        std::string path;
        char buffer[4096];
        for (;;) {
            // Zero means the chooser has closed its output. An interrupted read is repeated, not
            // taken for the end.
            ssize_t n = ::read(output, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            // Output past the limit is still read but dropped, so the chooser cannot stall on a
            // full pipe. With full 4096-byte reads, sixteen fill the 65536 bytes and the
            // seventeenth is discarded.
            if (path.size() < MaxPathBytes) path.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(output);
        int status = 0;
        {
            // Reaping and clearing the id happen under one lock, so the destructor cannot signal a
            // number the system has already given to another process.
            std::lock_guard guard(lock);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            pid = 0;
        }
        PickResult answer; // a cancel unless a file was chosen
        std::string problem;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            path.pop_back();
        // A chooser ended by a signal, such as the destructor's SIGTERM, fails WIFEXITED and
        // leaves the default answer in place.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !path.empty()) {
            auto picture = path.size() < MaxPathBytes ? Load(path, maxFileBytes, maxSide, problem) : nullptr;
            if (path.size() >= MaxPathBytes) problem = "The chosen file's path is too long";
            answer = picture ? PickResult::Chosen(std::move(picture)) : PickResult::Not(PickOutcome::Unreadable);
        }
        std::lock_guard guard(lock);
        result = std::move(answer);
        warning = std::move(problem);
        finished = true;
        Engine::WakeUp(); // the main thread's poll hands it over
    }

    static std::shared_ptr<Rendering::Texture> Load(const std::string& path, std::size_t cap, int maxSide,
                                                    std::string& problem) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            problem = "The chosen file cannot be read: " + path;
            return nullptr;
        }
        struct stat info {};
        std::string bytes;
        // The checks use the open descriptor, so they describe the very file that is read next.
        // Directories and devices are refused, and the size is compared with the cap before any
        // memory is reserved.
        bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= cap;
        if (ok) {
            bytes.resize(static_cast<std::size_t>(info.st_size));
            std::size_t got = 0;
            while (got < bytes.size()) {
                ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            // If the file shrank after fstat, only the bytes actually read go to the decoder.
            bytes.resize(got);
        }
        ::close(fd);
        if (!ok) {
            problem = "The chosen file is not a picture of at most " + std::to_string(cap) + " bytes: " + path;
            return nullptr;
        }
        try {
            return Rendering::Texture::DecodeToFit(bytes.data(), bytes.size(), maxSide);
        } catch (const System::Exception& e) {
            // Turned into a message here because an exception leaving the worker thread would end
            // the process.
            problem = "The chosen file is not a usable picture (" + e.Message() + "): " + path;
            return nullptr;
        }
    }
};

ZenityImagePicker::ZenityImagePicker(std::size_t maxFileBytes) : maxFileBytes(maxFileBytes) {}

ZenityImagePicker::~ZenityImagePicker() {
    // Nothing to stop if Pick never got as far as starting a chooser. Otherwise ending the child
    // closes its side of the pipe, the worker's read loop finishes, and the join can return.
    if (!open) return;
    {
        std::lock_guard guard(open->lock);
        if (open->pid > 0) ::kill(open->pid, SIGTERM); // our own child, still unreaped
    }
    if (open->worker.joinable()) open->worker.join();
}

void ZenityImagePicker::Pick(const std::string& title, int maxSide, PickedImage done) {
    if (maxSide <= 0) throw System::ArgumentOutOfRangeException("maxSide");
    const auto unavailable = PickResult::Not(PickOutcome::Unavailable);
    // One chooser at a time: a second request is answered Unavailable until the first result has
    // been handed over.
    if (open && !open->delivered) {
        Debug::LogWarning("An image chooser is already open");
        return Later(std::move(done), unavailable);
    }
    int fds[2];
    // Close-on-exec keeps the raw pipe ends out of the chooser, which sees just the copy made on
    // descriptor 1. The parent must close its own write end after the spawn, or the worker would
    // never reach end of file.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        Debug::LogWarning("No image chooser: cannot make a pipe");
        return Later(std::move(done), unavailable);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // An argument vector: the title is one argument, whatever it holds.
    std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + title,
                                     std::string("--file-filter=") + Filter};
    // These pointers reach into the strings of args, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns the error number directly instead of setting errno; zero is success.
    int failed = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed != 0) {
        ::close(fds[0]);
        Debug::LogWarning("No image chooser: zenity is not installed");
        return Later(std::move(done), unavailable);
    }
    // The decoders' one-time set-up happens here on the main thread, never racing the worker's first decode.
    Rendering::Texture::PrepareDecoders();
    auto state = std::make_shared<State>();
    state->pid = pid;
    // The thread's own reference to the state keeps it alive even if the picker goes first.
    state->worker =
        std::thread([state, output = fds[0], cap = maxFileBytes, maxSide] { state->Run(output, cap, maxSide); });
    open = state;
    auto deliver = [state, done = std::move(done)] {
        PickResult result;
        std::string warning;
        {
            std::lock_guard guard(state->lock);
            if (!state->finished) return false;
            result = std::move(state->result);
            warning = std::move(state->warning);
        }
        // Finished is set at the very end of Run, so this wait is short. The picker's destructor
        // may have joined already, hence the test.
        if (state->worker.joinable()) state->worker.join();
        // Set before the callback runs, so the callback may itself call Pick again.
        state->delivered = true;
        if (!warning.empty()) Debug::LogWarning(warning);
        done(std::move(result));
        return true;
    };
    Engine::Current().AddPoll(std::move(deliver));
}

void FakeImagePicker::Pick(const std::string& title, int maxSide, PickedImage done) {
    titles.push_back(title);
    maxSides.push_back(maxSide);
    PickResult answer;
    // Scripted answers are used up in order, one per call; once they run out, a default PickResult
    // is delivered.
    if (!answers.empty()) {
        answer = std::move(answers.front());
        answers.pop_front();
    }
    Later(std::move(done), std::move(answer));
}

} // namespace Platform::Services
