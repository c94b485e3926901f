#include "engine/audio/AudioSource.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
THORNVALE_COMPONENT(AudioSource, volume, loop);
}  // namespace engine
