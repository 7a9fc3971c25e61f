// RectMask2D.h: clips everything drawn below its object to its rectangle (scroll views).
//
// The clip is the screen-aligned bounds of the rectangle, intersected with any mask above it;
// graphics entirely outside are not drawn, and raycasts outside the clip miss them.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class RectMask2D : public UIBehaviour {};

}  // namespace Platform
