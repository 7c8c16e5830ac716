#pragma once
#include <cstdint>
#include <string>

#include "ZuzezNet/AbstractData.h"
#include "ZuzezNet/ClientMessageCode.h"

namespace ZuzezNet {

// One frame: the 16-bit little-endian code, then the payload up to the end of the WebSocket message.
class Message {
public:
    // A received frame.
    Message(std::uint16_t code, Bytes data) : code(code), data(std::move(data)) {}
    // A frame to send.
    Message(ClientMessageCode code, const AbstractData& data)
        : code(static_cast<std::uint16_t>(code)), data(data.GetBytes()) {}

    std::uint16_t Code() const { return code; }
    const Bytes& Data() const { return data; }

    Bytes GetBytes() const;
    // The frame of `data` to send, written into one array: what Message(code, data).GetBytes() gives.
    static Bytes Frame(ClientMessageCode code, const AbstractData& data);
    // "Code {code} and size {payload bytes}"
    std::string ToString() const;

private:
    std::uint16_t code;
    Bytes data;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::Message, "ZuzezNet.Message");
