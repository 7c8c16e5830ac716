#include "ZuzezNet/Message.h"

#include <algorithm>

#include <fmt/format.h>

namespace ZuzezNet {

Bytes Message::GetBytes() const {
    Bytes bytes;
    bytes.reserve(2 + data.size());
    Wire::AppendUInt16(bytes, code);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

Bytes Message::Frame(ClientMessageCode code, const AbstractData& data) {
    // The size a record to send reports is its encoding's; the cap keeps a received record's declared size
    // from reserving more than a frame holds.
    constexpr std::int64_t cap = 4096;
    Bytes frame;
    frame.reserve(2 + static_cast<std::size_t>(std::clamp<std::int64_t>(data.GetOffset(), 0, cap)));
    Wire::AppendUInt16(frame, static_cast<std::uint16_t>(code));
    data.WriteBytes(frame);
    return frame;
}

std::string Message::ToString() const { return fmt::format("Code {0} and size {1}", code, data.size()); }

} // namespace ZuzezNet
