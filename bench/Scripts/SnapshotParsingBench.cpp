// A DrawGame snapshot of about 10 KB (four seats in mid-game, as the server's writer indents it) read and
// mapped onto GameplayData.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"
#include "tests/TestSupport/Net/SnapshotFixture.h"

using namespace Services::Net::Parsing;
using JsonValue = nlohmann::ordered_json;

namespace {

// The four-seat fixture with fuller hands and deck, indented until it is at least 10 KB.
std::string TenKilobyteSnapshot() {
    auto json = JsonValue::parse(ParsingTests::fourSeatSnapshot);
    auto card = [](int i) { return JsonValue{{"Suit", i % 4}, {"Rank", i % 9}}; };
    int i = 0;
    std::string text;
    while ((text = json.dump(4)).size() < 10 * 1024) {
        json["DeckData"]["HiddenCards"].push_back(card(i));
        for (auto& seat : json["Players"]["All"])
            seat["Cards"].push_back(card(i + 1));
        json["OutStackedCards"].push_back(card(i + 2));
        ++i;
    }
    return text;
}

const std::string snapshot = TenKilobyteSnapshot();

void BM_ParseSnapshot10KB(benchmark::State& state) {
    for (auto _ : state) {
        auto data = JsonReader::Deserialize<GameplayDataJsonResponse>(snapshot).ToData();
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(snapshot.size()));
    state.counters["bytes"] = static_cast<double>(snapshot.size());
}

} // namespace

BENCHMARK(BM_ParseSnapshot10KB)->Unit(benchmark::kMicrosecond);
