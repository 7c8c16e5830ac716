/*
 * Joins optional path parts into one string, judging each slash by the text built so far.
 */
#include "Scripts/Services/Net/PathJoin.h"

namespace Services::Net {

std::string PathJoin(std::initializer_list<std::optional<std::string_view>> parts) {
    std::string result;
    for (const auto& part : parts) {
        // Skipping here also keeps front() from an empty part.
        if (!part || part->empty()) continue;
        if (!result.empty() && result.back() != '/' && part->front() != '/') result += '/';
        result += *part;
    }
    return result;
}

} // namespace Services::Net
