/*
 * Feeds speed-weighted axis factors to the transform; an axis factor of 0 adds no turn.
 */
#include "game/interface/Rotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

THORNVALE_COMPONENT(Rotate, XAxis, YAxis, ZAxis, speed);

void Rotate::Update() { transform()->Rotate({speed * XAxis, speed * YAxis, speed * ZAxis}); }
