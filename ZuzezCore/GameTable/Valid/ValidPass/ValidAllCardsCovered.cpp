/*
 * Asks the field whether its cards are all covered and puts the field into the failure text.
 */
#include "ZuzezCore/GameTable/Valid/ValidPass/ValidAllCardsCovered.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

ValidResult ValidAllCardsCovered::Valid(const FieldData& field) const {
    // The field is captured by value, so the message does not depend on the argument's lifetime.
    return field.IsAllCardsCovered() ? ValidResult::ok
                                     : FailLazy([field] { return "Not all cards covered " + field.ToJson(); });
}

} // namespace ZuzezCore::GameTable::Valid::ValidPass
