/*
 * Formats two of the argument classes as log text, passing each flag through System::ToString
 * first.
 */
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"

#include <fmt/format.h>

#include "Common/System/TextForm.h"

namespace Canvas::Args {

std::string GameCanvasArgs::ToString() const {
    return fmt::format("Params player count: {0}, tranferability: {1}, attack one {2}", PlayerCount,
                       System::ToString(Transferability), System::ToString(AttackOne));
}

std::string LocalGameStartedArgs::ToString() const {
    return fmt::format("Params tranferability: {0}, attack one {1}", System::ToString(Transferability),
                       System::ToString(AttackOne));
}

} // namespace Canvas::Args
