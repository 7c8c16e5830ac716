#pragma once
// The byte code of what a seat says: five chat phrases, "take" and "pass"; any other value is an emoji index.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ChatSystem {

enum class SayCode : std::uint8_t {
    Well = 150,
    HaHa = 151,
    GoodPlay = 152,
    MoveQuickly = 153,
    YourStraps = 154,
    ITakeIt = 254,
    IPass = 255,
};

// The phrase a speech bubble shows for a defined code; none for an emoji code.
constexpr std::optional<std::string_view> PhraseOf(std::uint8_t code) {
    switch (code) {
    case 150:
        return "Молодец";
    case 151:
        return "ХА-ХА";
    case 152:
        return "Хорошо играешь";
    case 153:
        return "Ходи быстрее";
    case 154:
        return "На погоны";
    case 254:
        return "Беру!";
    case 255:
        return "Я пас!";
    default:
        return std::nullopt;
    }
}

} // namespace ChatSystem
