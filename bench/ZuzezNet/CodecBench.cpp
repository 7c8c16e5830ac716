// Typical records of a game session decoded from their wire bytes and encoded into frames. The console that
// integer records write to is a writer that drops the lines, as a release build's debug log would.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/System/Console.h"
#include "ZuzezNet/Data/StartTimerForPlayerData.h"
#include "ZuzezNet/Data/WinPlayerData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/RequestGameData.h"
#include "ZuzezNet/SayData.h"
#include "ZuzezNet/ThrowCardData.h"

using namespace ZuzezNet;

namespace {

class NullWriter final : public System::TextWriter {
public:
    void Write(std::string_view) override {}
    void WriteLine(std::string_view) override {}
};

struct QuietConsole {
    QuietConsole() { System::Console::SetOut(std::make_shared<NullWriter>()); }
    ~QuietConsole() { System::Console::ResetOut(); }
};

const Bytes playerInfoWire = PlayerInfoData(42, "\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0", 7, 1500, 30, 61).GetBytes();
const Bytes sayWire = SayData(12, 151).GetBytes();
const Bytes intWire = IntData(300).GetBytes();
const Bytes startTimerWire{3, 0, 0, 0, 12, 34, 30, 0, 0, 0};
const Bytes winWire{0xE8, 0x03, 0, 0, 5, 0, 0, 0};

template <class T>
void Decode(benchmark::State& state, const Bytes& wire) {
    QuietConsole quiet;
    for (auto _ : state) {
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

void BM_EncodeRequestGameFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto bytes = Message(ClientMessageCode::RequestGame, RequestGameData(4, true, false, 500)).GetBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EncodeDefendFrame(benchmark::State& state) {
    const ZuzezCore::CardData ace(ZuzezCore::Suit::sprades, ZuzezCore::Rank::Ace);
    for (auto _ : state) {
        auto bytes = Message(ClientMessageCode::DefendByCard, ThrowCardData(ace, 5)).GetBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EncodeSayFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto bytes = Message(ClientMessageCode::Say, SayData(0, 151)).GetBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EncodePlayerInfoData(benchmark::State& state) {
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
BENCHMARK(BM_EncodeRequestGameFrame);
BENCHMARK(BM_EncodeDefendFrame);
BENCHMARK(BM_EncodeSayFrame);
BENCHMARK(BM_EncodePlayerInfoData);
