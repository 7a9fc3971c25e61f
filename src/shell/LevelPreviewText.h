// LevelPreviewText.h: a text whose characters stand upright on a circle, the first at the top
// and the others following counter-clockwise at equal angles: the small preview of a level's
// letters on its entry in the level list.
//
// radius is in the text rectangle's local units, from its pivot. The text lays out as usual
// first; each character's quad then keeps its size and moves to its place on the circle, with
// its depth, colour and texture coordinates. What the preview shows is the scene's choice.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace Orlune {

class LevelPreviewText : public Platform::Text {
public:
    float radius = 0;

    // The centre of character k of n on a circle of that radius: (0, radius) turned
    // counter-clockwise by k × 360 / n degrees.
    static Platform::Vector2 CharacterCenter(int k, int n, float radius);
    // Rewrites a triangle list of character quads (six vertices each) onto the circle.
    static void PlaceOnCircle(std::vector<Platform::UIVertex>& vertices, float radius);

protected:
    void OnPopulateMesh(Platform::VertexHelper& vh) override;
};

}  // namespace Orlune
