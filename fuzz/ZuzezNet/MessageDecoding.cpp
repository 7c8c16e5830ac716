// One received frame: the code from bytes 0-1, the payload after it, decoded as the record of that code and
// as every other record. A parse may fail only with the codec's own errors; a record that parses re-encodes
// to its declared size where that size is fixed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Common/System/Console.h"
#include "Common/System/Exception.h"
#include "ZuzezNet/Data/StartTimerForPlayerData.h"
#include "ZuzezNet/Data/WinPlayerData.h"
#include "ZuzezNet/GrantTokenData.h"
#include "ZuzezNet/GrantedJWTSuccessData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/SayData.h"
#include "ZuzezNet/ServerMessageCode.h"
#include "ZuzezNet/SetNewEmailResultData.h"
#include "ZuzezNet/SetNewNameResultData.h"
#include "ZuzezNet/StopTimerForPlayerData.h"

using namespace ZuzezNet;

namespace {

// Drops whatever is written to it, so console output from the code under test costs nothing over
// the many inputs of a run.
class NullWriter final : public System::TextWriter {
public:
    void Write(std::string_view) override {}
    void WriteLine(std::string_view) override {}
};

// Parses one T from the start of the payload and checks it against itself. A System::Exception
// counts as a proper refusal and ends the check quietly; an exception of another type escapes and
// stops the fuzzer, as an abort does.
template <class T>
void Decode(ByteSpan payload, bool fixedSize) {
    try {
        std::int64_t offset = 0;
        const T record(payload, offset);
        const Bytes bytes = record.GetBytes();
        // The constructor moves offset past what it read, and the record's own figure has to agree
        // with it.
        if (offset != record.GetOffset()) std::abort();
        if (fixedSize) {
            // The size is checked first because std::equal walks bytes.size() elements of the
            // payload without knowing where the payload ends. Bytes left over after the record are
            // allowed.
            if (static_cast<std::int64_t>(bytes.size()) != offset || offset > static_cast<std::int64_t>(payload.size()))
                std::abort();
            if (!std::equal(bytes.begin(), bytes.end(), payload.begin())) std::abort();
        }
        (void)record.ToString();
        (void)record.GetHashCode();
        if (!record.Equals(record)) std::abort();
    } catch (const System::Exception&) {}
}

} // namespace

// libFuzzer calls this once before the first input, so the silent writer is in place for every
// decode.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    System::Console::SetOut(std::make_shared<NullWriter>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The code takes two bytes; a frame of exactly two is valid and has an empty payload.
    if (size < 2) return 0;
    const ByteSpan frame(data, size);
    // The low byte comes first: bytes 01 02 give 0x0201, which is 513.
    const Message message(static_cast<std::uint16_t>(frame[0] | (frame[1] << 8)),
                          Bytes(frame.begin() + 2, frame.end()));
    if (message.GetBytes() != Bytes(frame.begin(), frame.end())) std::abort();
    (void)message.ToString();
    const ByteSpan payload(message.Data());
    // A named code tries just its own record, while a code without a case goes through the whole
    // list under default.
    switch (static_cast<ServerMessageCode>(message.Code())) {
    case ServerMessageCode::GrantedJWTSuccess:
        Decode<GrantedJWTSuccessData>(payload, false);
        break;
    case ServerMessageCode::LoginSuccess:
        Decode<PlayerInfoData>(payload, false);
        break;
    case ServerMessageCode::DrawGame:
    case ServerMessageCode::AvailableBetsList:
        Decode<StringData>(payload, false);
        break;
    default:
        // Every record on every payload, whatever the code says.
        Decode<IntData>(payload, true);
        Decode<StringData>(payload, false);
        Decode<GrantedJWTSuccessData>(payload, false);
        Decode<PlayerInfoData>(payload, false);
        Decode<GrantTokenData>(payload, true);
        Decode<SayData>(payload, true);
        Decode<SetNewEmailResultData>(payload, true);
        Decode<SetNewNameResultData>(payload, true);
        Decode<StopTimerForPlayerData>(payload, true);
        Decode<Data::StartTimerForPlayerData>(payload, true);
        Decode<Data::WinPlayerData>(payload, true);
        break;
    }
    return 0;
}
