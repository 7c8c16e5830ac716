#pragma once

namespace ZuzezCore::OldInterface {

// The table handle of the older player model; it carries nothing.
class WrapTable {};

} // namespace ZuzezCore::OldInterface
