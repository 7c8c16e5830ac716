/*
 * Turns a tagged message and its parameters into one multi-line string and sends it to the console
 * with a single write.
 */
#include "ZuzezCore/Logging/ConsoleLogger.h"

#include "Common/System/Console.h"
#include "Common/System/Exception.h"

namespace ZuzezCore::Logging::Logger {

ConsoleLogger::ConsoleLogger(std::string prefix) : prefix(std::move(prefix)) {}

void ConsoleLogger::Log(const ILogTaggable* logTaggable, const std::string& message, const LogParams* param) {
    if (!logTaggable) throw System::NullReferenceException();
    if (!param) throw System::NullReferenceException();
    // Emptied before use as well as after, in case an earlier call threw partway and left text
    // behind.
    builder.clear();
    builder += logTaggable->Tag();
    builder += '\n';
    builder += message;
    builder += '\n';
    for (const auto& [key, value] : *param) {
        builder += key;
        builder += ": ";
        builder += value;
        builder += '\n';
    }
    std::string line;
    // The 2 counts the newline after the prefix and the closing one, which leaves a blank line
    // after the entry.
    line.reserve(prefix.size() + builder.size() + 2);
    line += prefix;
    line += '\n';
    line += builder;
    line += '\n';
    builder.clear();
    System::Console::WriteLine(line);
}

} // namespace ZuzezCore::Logging::Logger
