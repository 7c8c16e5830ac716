/*
 * Joins byte pieces in two passes: the first sums their sizes, the second copies them into storage
 * reserved once.
 */
#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

Bytes AbstractData::Concat(std::initializer_list<ByteSpan> pieces) {
    std::size_t size = 0;
    for (const auto& piece : pieces)
        size += piece.size();
    Bytes result;
    result.reserve(size);
    for (const auto& piece : pieces)
        result.insert(result.end(), piece.begin(), piece.end());
    return result;
}

} // namespace ZuzezNet
