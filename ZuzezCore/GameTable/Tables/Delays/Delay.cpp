/*
 * Stores the delay source and rejects an empty function up front, so Value always has something to
 * call.
 */
#include "ZuzezCore/GameTable/Tables/Delays/Delay.h"

#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::Tables::Delays {

Delay::Delay(std::function<float()> delayFunc) : delayFunc(std::move(delayFunc)) {
    // Tests the member, since the parameter of the same name has been moved from.
    if (!this->delayFunc) throw System::ArgumentNullException("Value cannot be null. (Parameter 'delayFunc')");
}

} // namespace ZuzezCore::GameTable::Tables::Delays
