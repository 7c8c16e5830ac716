// Typical records of a game session decoded from their wire bytes and encoded into frames. The console that
// integer records write to is a writer that drops the lines, as a release build's debug log would.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Common/System/Console.h"
#include "ZuzezNet/Data/StartTimerForPlayerData.h"
#include "ZuzezNet/Data/WinPlayerData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/RequestGameData.h"
#include "ZuzezNet/SayData.h"
#include "ZuzezNet/StringData.h"
#include "ZuzezNet/ThrowCardData.h"

using namespace ZuzezNet;

namespace {

// Measures turning network records into bytes and back. The wire bytes are prepared once at
// start-up; Decode then constructs a record from them in each iteration, while EncodeFrame builds
// a record and wraps it in a frame with its message code. The thin functions below only choose the
// record type, its bytes or its code, and are registered at the end. Decoding runs with the
// console silenced, so the printing of lines is not part of the time.
class NullWriter final : public System::TextWriter {
public:
    void Write(std::string_view) override {}
    void WriteLine(std::string_view) override {}
};

// Silences the console for the length of a scope. The destructor restores the output, so a
// benchmark that runs later finds the console as usual.
struct QuietConsole {
    QuietConsole() { System::Console::SetOut(std::make_shared<NullWriter>()); }
    ~QuietConsole() { System::Console::ResetOut(); }
};

const Bytes playerInfoWire = PlayerInfoData(42, "\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0", 7, 1500, 30, 61).GetBytes();
const Bytes sayWire = SayData(12, 151).GetBytes();
const Bytes intWire = IntData(300).GetBytes();
// This array and the next are written out by hand, not made by GetBytes, so a change of record
// layout has to be repeated here.
const Bytes startTimerWire{3, 0, 0, 0, 12, 34, 30, 0, 0, 0};
const Bytes winWire{0xE8, 0x03, 0, 0, 5, 0, 0, 0};
// A 160-byte text as a chat or a token brings it: Latin, and Cyrillic (two bytes a letter).
const std::string latin160 = [] {
    // The piece is 21 bytes long, so eight repeats give 168 and the cut brings them to 160. substr
    // counts bytes, not letters.
    std::string text;
    while (text.size() < 160)
        text += "eyJhbGciOiJIUzI1NiJ9.";
    return text.substr(0, 160);
}();
// Has the same length in bytes as the Latin text, so the two decoding times differ by content and
// not by size.
const std::string cyrillic160 = [] {
    std::string text;
    while (text.size() < 160)
        text += "\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0 ";
    return text.substr(0, 160);
}();
// Has to stand below the two texts: constants in one file are initialised in the order they are
// defined.
const Bytes latinWire = StringData(latin160).GetBytes();
const Bytes cyrillicWire = StringData(cyrillic160).GetBytes();

template <class T>
void Decode(benchmark::State& state, const Bytes& wire) {
    QuietConsole quiet;
    for (auto _ : state) {
        // Starts again at 0 in each iteration, because the record takes it by reference and may
        // move it on. Both the record and the offset are then kept, so the compiler cannot drop
        // the decoding.
        std::int64_t offset = 0;
        T record(ByteSpan(wire), offset);
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(offset);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeIntData(benchmark::State& state) { Decode<IntData>(state, intWire); }
void BM_DecodeSayData(benchmark::State& state) { Decode<SayData>(state, sayWire); }
void BM_DecodeWinPlayerData(benchmark::State& state) { Decode<Data::WinPlayerData>(state, winWire); }
void BM_DecodeStartTimerForPlayerData(benchmark::State& state) {
    Decode<Data::StartTimerForPlayerData>(state, startTimerWire);
}
void BM_DecodePlayerInfoData(benchmark::State& state) { Decode<PlayerInfoData>(state, playerInfoWire); }
void BM_DecodeStringData160Latin(benchmark::State& state) { Decode<StringData>(state, latinWire); }
void BM_DecodeStringData160Cyrillic(benchmark::State& state) { Decode<StringData>(state, cyrillicWire); }

// The frames as the client sends them: written into one array.
template <class Make>
void EncodeFrame(benchmark::State& state, ClientMessageCode code, Make make) {
    // make runs inside the loop, so the time covers building the record as well as framing it.
    for (auto _ : state) {
        auto bytes = Message::Frame(code, make());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EncodeRequestGameFrame(benchmark::State& state) {
    EncodeFrame(state, ClientMessageCode::RequestGame, [] { return RequestGameData(4, true, false, 500); });
}

void BM_EncodeDefendFrame(benchmark::State& state) {
    const ZuzezCore::CardData ace(ZuzezCore::Suit::sprades, ZuzezCore::Rank::Ace);
    EncodeFrame(state, ClientMessageCode::DefendByCard, [&] { return ThrowCardData(ace, 5); });
}

void BM_EncodeSayFrame(benchmark::State& state) {
    EncodeFrame(state, ClientMessageCode::Say, [] { return SayData(0, 151); });
}

void BM_EncodeStringData160Frame(benchmark::State& state) {
    EncodeFrame(state, ClientMessageCode::AuthByJWT, [] { return StringData(latin160); });
}

void BM_EncodePlayerInfoData(benchmark::State& state) {
    // Built once outside the loop, so only GetBytes is timed, without a frame around the bytes.
    const PlayerInfoData info(42, "\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0", 7, 1500, 30, 61);
    for (auto _ : state) {
        auto bytes = info.GetBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_DecodeIntData);
BENCHMARK(BM_DecodeSayData);
BENCHMARK(BM_DecodeWinPlayerData);
BENCHMARK(BM_DecodeStartTimerForPlayerData);
BENCHMARK(BM_DecodePlayerInfoData);
BENCHMARK(BM_DecodeStringData160Latin);
BENCHMARK(BM_DecodeStringData160Cyrillic);
BENCHMARK(BM_EncodeRequestGameFrame);
BENCHMARK(BM_EncodeDefendFrame);
BENCHMARK(BM_EncodeSayFrame);
BENCHMARK(BM_EncodeStringData160Frame);
BENCHMARK(BM_EncodePlayerInfoData);
