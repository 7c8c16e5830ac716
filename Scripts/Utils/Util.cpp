#include "Scripts/Utils/Util.h"

#include "Platform/Storage/SecureRandom.h"

std::string Util::RandomString(std::size_t length) { return Platform::Storage::SecureRandom::String(length, Chars); }
