#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// A text: its UTF-8 byte count as a 32-bit integer, then the bytes, without terminator.
class StringData final : public AbstractData {
public:
    // Ill-formed UTF-8 in `s` is replaced with U+FFFD before it is counted.
    explicit StringData(std::string_view s);
    // An absent text is an ArgumentNullException.
    explicit StringData(const char* s);
    // Decodes as many of the declared bytes as there are (a negative count as none); reports the
    // declared count + 4.
    StringData(ByteSpan data, std::int64_t& offset);

    // As declared on the wire; for a record built from a text, its UTF-8 byte count.
    std::int32_t SizeStringBytes() const { return sizeStringBytes; }
    const std::string& String() const { return text; }
    operator const std::string&() const { return text; }

    Bytes GetBytes() const override { return Encoded(4 + text.size()); }
    void WriteBytes(Bytes& out) const override;
    std::int64_t GetOffset() const override { return static_cast<std::int64_t>(sizeStringBytes) + 4; }
    bool Equals(const AbstractData& other) const override;
    std::size_t GetHashCode() const override { return std::hash<std::string>{}(text); }
    std::string ToString() const override { return text; }
    std::string_view TypeName() const override;

private:
    // As many of the declared bytes after the size as there are, made well-formed.
    std::string DeclaredText(ByteSpan data) const;

    std::int32_t sizeStringBytes = 0;
    std::string text;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::StringData, "ZuzezNet.StringData");
