#pragma once
// The table's clips, synthesised once per process: three card throws, the deal, the cleared field and the
// reminder chime.
#include <memory>
#include <vector>

#include "Platform/Audio/Audio.h"

namespace Sound::TableSounds {

using ClipPtr = std::shared_ptr<Platform::Audio::AudioClip>;

// A card slapped onto the cloth, in three variants.
const std::vector<ClipPtr>& Throws();
// A card slid off the deck.
const ClipPtr& Deal();
// The field swept clear.
const ClipPtr& Freed();
// Two soft bell notes.
const ClipPtr& Chime();

} // namespace Sound::TableSounds
