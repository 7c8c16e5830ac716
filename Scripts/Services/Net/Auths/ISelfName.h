/*
 * Asynchronous contract for reading and changing a name: both calls take a cancellation token, and
 * a rename completes with a SetNewNameResult, so completion by itself does not tell the caller the
 * outcome.
 */
#pragma once
#include <string>

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "ZuzezNet/SetNewNameResultData.h"

namespace Services::Net::Auths {

// The player's display name.
class ISelfName {
public:
    virtual ~ISelfName() = default;
    virtual Platform::Tasks::Task<std::string> NameAsync(Platform::Tasks::CancellationToken token) = 0;
    virtual Platform::Tasks::Task<ZuzezNet::SetNewNameResult> RenameAsync(const std::string& newName,
                                                                          Platform::Tasks::CancellationToken token) = 0;
};

} // namespace Services::Net::Auths
