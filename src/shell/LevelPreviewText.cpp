// LevelPreviewText.cpp: moving a text's character quads onto a circle.
#include "shell/LevelPreviewText.h"

#include <cmath>
#include <numbers>

#include "platform/ui/VertexHelper.h"

namespace Orlune {

// The angle is measured from the top, and the minus on the sine makes positive angles run to the
// left. For n = 4 and radius 10, k = 0 gives (0, 10), k = 1 gives (-10, 0).
Platform::Vector2 LevelPreviewText::CharacterCenter(int k, int n, float radius) {
    if (n <= 0) return {0, 0};
    const double angle = k * (2 * std::numbers::pi / n);
    // (0, 1) turned counter-clockwise by `angle`.
    return {static_cast<float>(-std::sin(angle) * radius),
            static_cast<float>(std::cos(angle) * radius)};
}

// Division by 6 drops an incomplete quad at the end, so such vertices keep their place.
void LevelPreviewText::PlaceOnCircle(std::vector<Platform::UIVertex>& v, float radius) {
    const int n = static_cast<int>(v.size() / 6);
    for (int k = 0; k < n; ++k) {
        Platform::UIVertex* q = &v[6 * k];
        // The half sizes must be read before the loop below overwrites the positions. Vertices 0,
        // 1 and 2 are taken as top left, top right and bottom right, the order in which corners
        // are written back.
        const float hw = std::fabs(q[0].position.x - q[1].position.x) / 2;
        const float hh = std::fabs(q[0].position.y - q[2].position.y) / 2;
        const Platform::Vector2 c = CharacterCenter(k, n, radius);
        const Platform::Vector2 corners[6] = {{c.x - hw, c.y + hh}, {c.x + hw, c.y + hh},
                                              {c.x + hw, c.y - hh}, {c.x + hw, c.y - hh},
                                              {c.x - hw, c.y - hh}, {c.x - hw, c.y + hh}};
        for (int i = 0; i < 6; ++i) {
            q[i].position.x = corners[i].x;
            q[i].position.y = corners[i].y;
        }
    }
}

void LevelPreviewText::OnPopulateMesh(Platform::VertexHelper& vh) {
    Text::OnPopulateMesh(vh);
    std::vector<Platform::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    PlaceOnCircle(stream, radius);
    // Without this the quads of the ordinary row layout would stay in the mesh beside the moved
    // ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace Orlune
