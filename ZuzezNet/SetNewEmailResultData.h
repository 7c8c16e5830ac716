/*
 * Describes the server's answer to an e-mail change: the possible outcomes, the record that
 * decodes one of them and the text of each. Decoding is left to ByteResultData, which is given the
 * enum as its parameter; the class adds only its constructor and its type name.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"
#include "ZuzezNet/ByteResultData.h"

namespace ZuzezNet {

// SetNewEmailResultData::Result
enum class SetNewEmailResult : std::int32_t {
    Success = 0,
    EmailAlreadyBound = 1,
    InvalidEmail = 2,
    InvalidPassword = 3,
    UserNotFound = 4,
};

// The server's answer to an e-mail change, one byte.
class SetNewEmailResultData final : public ByteResultData<SetNewEmailResult> {
public:
    // Passes `offset` on by reference, so the base can report through it.
    SetNewEmailResultData(ByteSpan data, std::int64_t& offset) : ByteResultData(data, offset) {}

    std::string_view TypeName() const override;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::SetNewEmailResultData, "ZuzezNet.SetNewEmailResultData");

// A specialization must be declared before the first use that would instantiate the template, so
// it stays in the enum's own header.
template <>
struct System::EnumNames<ZuzezNet::SetNewEmailResult> {
    static const char* Name(ZuzezNet::SetNewEmailResult value) {
        using R = ZuzezNet::SetNewEmailResult;
        switch (value) {
        case R::Success:
            return "Success";
        case R::EmailAlreadyBound:
            return "EmailAlreadyBound";
        case R::InvalidEmail:
            return "InvalidEmail";
        case R::InvalidPassword:
            return "InvalidPassword";
        case R::UserNotFound:
            return "UserNotFound";
        }
        // An answer outside 0 to 4 has no text.
        return nullptr;
    }
};
