#pragma once
// The options of zuzez. A wrong option is told on stderr with the usage and ends the program with 2; --help
// and --version print to stdout and end it with 0.
#include <optional>
#include <string>
#include <variant>

namespace App {

struct CommandLine {
    int width = 0, height = 0; // the window's size in pixels
#if ZUZEZ_DEVELOPER_BUILD
    std::optional<int> botGame;          // "--bot-game N": a game against N bots at once
    bool dailyRewardsPlayground = false; // "--daily-rewards-playground": the daily-rewards harness
#endif
};

// The usage text, as --help prints it.
std::string Usage();

// The options, or the exit code once the program has said what it had to.
std::variant<CommandLine, int> ParseCommandLine(int argc, const char* const* argv);

} // namespace App
