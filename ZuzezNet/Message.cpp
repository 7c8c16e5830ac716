#include "ZuzezNet/Message.h"

#include <fmt/format.h>

namespace ZuzezNet {

Bytes Message::GetBytes() const {
    Bytes bytes;
    bytes.reserve(2 + data.size());
    Wire::AppendUInt16(bytes, code);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::string Message::ToString() const { return fmt::format("Code {0} and size {1}", code, data.size()); }

} // namespace ZuzezNet
