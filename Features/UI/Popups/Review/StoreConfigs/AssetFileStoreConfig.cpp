/*
 * Supplies the store's name and review link from a text file, with an optional cache in front.
 * AssetFileStoreConfig reads and parses the file at every call and turns exceptions into error
 * results. CachedStoreConfig wraps another source and remembers its first success, which lets
 * Prewarm do the reading before the popup asks.
 */
#include "Features/UI/Popups/Review/StoreConfigs/AssetFileStoreConfig.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Core/Application.h"
#include "Platform/Tasks/Awaitables.h"

namespace Features::UI::Popups::Review::StoreConfigs {

using Platform::Tasks::Task;
using R = Utils::Result<StoreData>;

namespace {
std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(space);
    // Blank text has no first character to keep; without this check the subtraction below would
    // work on npos.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}
} // namespace

Task<R> AssetFileStoreConfig::CurrentStoreAsync() { return Read(); }

Task<R> AssetFileStoreConfig::Read() {
    try {
        co_await Platform::Tasks::NextFrame();
        auto text = Platform::Application::ReadDataFile(FileName);
        if (!text)
            co_return R::MakeError(std::make_exception_ptr(System::Exception("Failed to load file: store-config.txt")));
        co_return Parse(*text);
    } catch (...) { co_return R::MakeError(std::current_exception()); }
}

R AssetFileStoreConfig::Parse(std::string_view text) {
    std::string_view lines[2];
    std::size_t count = 0, start = 0;
    // For " Shop \r\nlink" the first pass cuts at the line feed and trims to "Shop"; the second
    // finds no line feed and takes "link" up to the end.
    while (count < 2 && start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines[count++] = Trim(text.substr(start, end - start));
        start = end + 1;
    }
    // A text ending in a line feed has one more, empty, line after it.
    if (count < 2 && !text.empty() && text.back() == '\n') lines[count++] = {};
    // Only the number of lines is checked, so "Shop" alone is an error while "Shop\n" gives an
    // empty link.
    if (count < 2) return R::MakeError(std::make_exception_ptr(System::Exception("Invalid store-config.txt file")));
    // The views point into the caller's text, so the result takes copies.
    return R::MakeSuccess({std::string(lines[0]), std::string(lines[1])});
}

CachedStoreConfig::CachedStoreConfig(std::shared_ptr<IStoreConfig> origin)
    : state(std::make_shared<State>(
          State{DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(origin)), {}})) {}

Task<R> CachedStoreConfig::CurrentStoreAsync() {
    if (state->cache) return Task<R>::FromResult(*state->cache);
    // The load shares ownership of the state, so it can finish after this object is destroyed.
    return Load(state);
}

Task<R> CachedStoreConfig::Load(std::shared_ptr<State> state) {
    auto result = co_await state->origin->CurrentStoreAsync();
    // Calls made before the first success each read the origin. The earliest success stays in the
    // cache, and every caller still gets the result of its own read.
    if (result.Is<R::Success>() && !state->cache) state->cache = result;
    co_return result;
}

// Useful only with a source that keeps its results, such as CachedStoreConfig.
void StoreConfigExtensions::Prewarm(IStoreConfig& storeConfig) {
    // The result is dropped on purpose: a failed read is read again, and reported, by the popup.
    storeConfig.CurrentStoreAsync().Detach();
}

} // namespace Features::UI::Popups::Review::StoreConfigs
