/*
 * Forwards console lines to the platform's debug log.
 */
#include "Scripts/Utils/EngineLogWriter.h"

#include "Platform/Log/Debug.h"

namespace Utils {

void EngineLogWriter::WriteLine(std::string_view text) { Platform::Debug::Log(text); }

} // namespace Utils
