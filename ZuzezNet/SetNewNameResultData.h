/*
 * Describes the server's answer to a rename: the possible outcomes, the record that decodes one
 * and the text of each. ByteResultData does the decoding for this enum, as it does for the e-mail
 * answer.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"
#include "ZuzezNet/ByteResultData.h"

namespace ZuzezNet {

// SetNewNameResultData::Result
enum class SetNewNameResult : std::uint8_t {
    // Zero means the change was accepted, in this enum as in SetNewEmailResult; the other numbers
    // of the two lists differ in meaning.
    Success = 0,
    NameAlreadyExists = 1,
    NameNotValid = 2,
};

// The server's answer to a rename, one byte.
class SetNewNameResultData final : public ByteResultData<SetNewNameResult> {
public:
    SetNewNameResultData(ByteSpan data, std::int64_t& offset) : ByteResultData(data, offset) {}

    std::string_view TypeName() const override;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::SetNewNameResultData, "ZuzezNet.SetNewNameResultData");

template <>
struct System::EnumNames<ZuzezNet::SetNewNameResult> {
    static const char* Name(ZuzezNet::SetNewNameResult value) {
        using R = ZuzezNet::SetNewNameResult;
        switch (value) {
        case R::Success:
            return "Success";
        case R::NameAlreadyExists:
            return "NameAlreadyExists";
        case R::NameNotValid:
            return "NameNotValid";
        }
        // An answer above 2 has no text.
        return nullptr;
    }
};
