/*
 * Raises the exceptions for the bounds checks in the wire reads, kept apart so that the inline
 * readers hold only the test and a call.
 */
#include "ZuzezNet/Wire.h"

#include "Common/System/Exception.h"

namespace ZuzezNet::Wire {

// Called once a read is known not to fit, and picks the kind: in 8 bytes, position 8 is out of
// range, while a four-byte read at 6 starts inside but runs out.
void ThrowBadRead(ByteSpan data, std::int64_t position) {
    if (position < 0 || position >= static_cast<std::int64_t>(data.size()))
        throw System::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter "
            "'startIndex')");
    throw System::ArgumentException("Destination array is not long enough to copy all the items in the "
                                    "collection. Check array index and length. (Parameter 'value')");
}

void ThrowBadByte() { throw System::IndexOutOfRangeException(); }

void ThrowBadFrom() {
    throw System::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'offset')");
}

} // namespace ZuzezNet::Wire
