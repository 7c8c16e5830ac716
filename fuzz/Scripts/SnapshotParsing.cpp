// A DrawGame text read into the snapshot's response classes and mapped onto the engine's records. A
// snapshot is either rejected with one of the reader's or the records' errors, or complete.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"

using namespace Services::Net::Parsing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The payload text has been through the codec's UTF-8 decoding.
    const auto text = System::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const auto snapshot = JsonReader::Deserialize<GameplayDataJsonResponse>(text).ToData();
        (void)snapshot.ToJson();
        (void)std::hash<ZuzezCore::Data::GameplayData>{}(snapshot);
    } catch (const System::Exception&) {}
    return 0;
}
