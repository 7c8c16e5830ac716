/*
 * Turns the arguments into either a filled CommandLine or an exit code, so the caller learns from
 * the variant's type whether to go on. The loop reads the arguments left to right and stops at the
 * first that prints, fails or is unknown. A refusal prints the problem and the usage text, and
 * that text takes its default size from the same constants that fill the result.
 */
#include "App/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "App/Scene/SceneValues.h"
#include "Platform/Core/Application.h"

namespace App {

namespace {

// A whole decimal number, nothing before or after it.
bool Whole(std::string_view text, int& value) {
    // from_chars accepts neither a plus sign nor leading spaces, and reports overflow as an error.
    // "12a" parses without an error but stops before the end, so the position is checked too. By
    // then 12 is already stored: the value counts only when the result is true.
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

// "1920x1080", within what a screen can be.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x: "1920x1080" gives 1920 and 1080, while "1x2x3" leaves "2x3" as the
    // height, which is not a whole number. A size out of range has already been written to both
    // outputs when false is returned; the caller then drops them with the rest of the line.
    const auto x = text.find('x');
    return x != std::string_view::npos && Whole(text.substr(0, x), width) && Whole(text.substr(x + 1), height) &&
           width >= 320 && height >= 200 && width <= 7680 && height <= 4320;
}

int Refuse(const std::string& problem) {
    std::fprintf(stderr, "zuzez: %s\n\n%s", problem.c_str(), Usage().c_str());
    return 2;
}

} // namespace

std::string Usage() {
    std::string text = "Usage: zuzez [options]\n"
                       "The traditional 36-card game for 2 to 4 players, against bots or online.\n"
                       "\n"
                       "Options:\n"
                       "  --window WxH     the window's size in pixels (default " +
                       std::to_string(SceneValues::windowWidth) + "x" + std::to_string(SceneValues::windowHeight) +
                       ", at least 320x200)\n"
                       "  --version        print the version and exit\n"
                       "  --help           print this help and exit\n";
#if ZUZEZ_DEVELOPER_BUILD
    text += "\n"
            "Developer options:\n"
            "  --bot-game N                 a game against N bots (1 to 3) at once, without the menu\n"
            "  --daily-rewards-playground   the daily-rewards harness: the four server calls, each logged\n";
#endif
    text += "\n"
            "zuzez needs a display: without one it says so and exits with 1.\n";
    return text;
}

std::variant<CommandLine, int> ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    line.width = SceneValues::windowWidth;
    line.height = SceneValues::windowHeight;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Null when the option is the last argument, so an option that needs a value tests this
        // before parsing it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--help" || option == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (option == "--version") {
            std::printf("zuzez %s\n", Platform::Application::Version().c_str());
            return 0;
        }
        if (option == "--window") {
            if (!value || !ParseSize(value, line.width, line.height))
                return Refuse("--window takes WIDTHxHEIGHT, for example 1920x1080");
            // Steps over the value, which would otherwise be read as an unknown option on the next
            // round.
            ++i;
            continue;
        }
#if ZUZEZ_DEVELOPER_BUILD
        if (option == "--bot-game") {
            int bots = 0;
            if (!value || !Whole(value, bots) || bots < 1 || bots > 3)
                return Refuse("--bot-game takes the number of bots, 1 to 3");
            line.botGame = bots;
            ++i;
            continue;
        }
        if (option == "--daily-rewards-playground") {
            line.dailyRewardsPlayground = true;
            continue;
        }
#endif
        return Refuse("unknown option " + std::string(option));
    }
#if ZUZEZ_DEVELOPER_BUILD
    // Checked after the loop so that the order of the two options makes no difference.
    if (line.botGame && line.dailyRewardsPlayground)
        return Refuse("--bot-game and --daily-rewards-playground open different scenes: choose one");
#endif
    return line;
}

} // namespace App
