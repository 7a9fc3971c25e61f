// DrawListTest.cpp: what the render phase hands to backends: order by canvas sorting order and
// tree order, group opacity in the colours, text runs, clip rectangles, mesh modifiers, and the
// raycast view of the same frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

// Builds small canvas trees, runs a frame with engine().Step() and checks the draw list the
// renderer then holds. A command names its source object by sourceId, and its first and count
// select a slice of vertices() for triangles or of glyphs() for text. Tests that compare screen
// positions set a 540 x 960 screen, where a canvas unit is half a pixel and the centre is (270,
// 480), y growing upwards. The two raycast tests call CollectGraphics() instead, without a Step()
// before it.
class DrawListTest : public TestSupport::UiFixture {
protected:
    Image* MakeImage(GameObject* parent, const std::string& name, Vector2 size, Vector2 pos = {},
                     Color color = Color::white()) {
        RectTransform* rt = MakeRect(parent, name, size, pos);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->set_color(color);
        return image;
    }

    // Source ids of the triangle and text commands, in drawing order.
    std::vector<int> DrawnIds() {
        std::vector<int> ids;
        for (const auto& c : renderer().drawList().commands())
            if (c.type == DrawCommandType::Triangles || c.type == DrawCommandType::Text)
                ids.push_back(c.sourceId);
        return ids;
    }

    // Gives the first command with the object's id, or null if it drew nothing, which is how tests
    // check for culling and zero opacity. The pointer leads into the current frame's list, so look
    // it up again after a Step().
    const DrawCommand* CommandOf(const Object* o) {
        for (const auto& c : renderer().drawList().commands())
            if (c.sourceId == o->GetInstanceID()) return &c;
        return nullptr;
    }
};

TEST_F(DrawListTest, CanvasesDrawBySortingOrderThenCreation) {
    // Sorting orders 5, -1, 0, 0 must come out as -1, 0, 0, 5, so creation order alone cannot
    // pass. The two canvases at 0 tie and keep the order they were made in.
    Canvas* top = MakeCanvas("top", 5);
    Canvas* bottom = MakeCanvas("bottom", -1);
    Canvas* sameA = MakeCanvas("sameA", 0);
    Canvas* sameB = MakeCanvas("sameB", 0);
    Image* a = MakeImage(top->gameObject(), "a", {10, 10});
    Image* b = MakeImage(bottom->gameObject(), "b", {10, 10});
    Image* c = MakeImage(sameA->gameObject(), "c", {10, 10});
    Image* d = MakeImage(sameB->gameObject(), "d", {10, 10});
    engine().Step();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{b->GetInstanceID(), c->GetInstanceID(),
                                            d->GetInstanceID(), a->GetInstanceID()}));

    std::vector<Canvas*> order;
    renderer().GetCanvasesInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{bottom, sameA, sameB, top}));

    // A new sorting order takes effect on the next frame; a disabled canvas draws nothing.
    bottom->set_sortingOrder(10);
    sameA->set_enabled(false);
    engine().Step();
    EXPECT_EQ(DrawnIds(),
              (std::vector<int>{d->GetInstanceID(), a->GetInstanceID(), b->GetInstanceID()}));
}

// The tree is walked depth first: a parent before its children, so that they cover it, and a
// child's whole subtree before the next sibling. That puts grandchild ahead of second.
TEST_F(DrawListTest, TreeOrderIsParentsFirstThenSiblings) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage(canvas->gameObject(), "panel", {500, 500});
    Image* first = MakeImage(panel->gameObject(), "first", {10, 10});
    Image* grandchild = MakeImage(first->gameObject(), "grandchild", {5, 5});
    Image* second = MakeImage(panel->gameObject(), "second", {10, 10});
    Image* hidden = MakeImage(panel->gameObject(), "hidden", {10, 10});
    hidden->gameObject()->SetActive(false);
    Image* disabled = MakeImage(panel->gameObject(), "disabled", {10, 10});
    disabled->set_enabled(false);
    engine().Step();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{panel->GetInstanceID(), first->GetInstanceID(),
                                            grandchild->GetInstanceID(), second->GetInstanceID()}));
    second->transform()->SetAsFirstSibling();
    engine().Step();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{panel->GetInstanceID(), second->GetInstanceID(),
                                            first->GetInstanceID(), grandchild->GetInstanceID()}));
}

TEST_F(DrawListTest, TrianglesArePlacedInScreenPixels) {
    renderer().SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas();
    // The centre lands at x = 270 + 100 / 2 = 320, y = 480, and 200 x 100 units become 100 x 50
    // pixels: 270..370 by 455..505.
    Image* image =
        MakeImage(canvas->gameObject(), "image", {200, 100}, {100, 0}, Color(1, 0, 0, 1));
    engine().Step();
    const DrawList& list = renderer().drawList();
    EXPECT_EQ(list.screenSize(), Vector2(540, 960));
    const DrawCommand* cmd = CommandOf(image);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->type, DrawCommandType::Triangles);
    EXPECT_EQ(cmd->texture, 0u);
    // A rectangle is two separate triangles, so two corners are repeated: six vertices, not four.
    // ASSERT keeps the loop from reading past the command's slice.
    ASSERT_EQ(cmd->count, 6u);
    // Top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    const Vector2 expected[6] = {{270, 505}, {370, 505}, {370, 455},
                                 {370, 455}, {270, 455}, {270, 505}};
    for (int i = 0; i < 6; ++i) {
        const DrawVertex& v = list.vertices()[cmd->first + i];
        EXPECT_NEAR(v.position.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(v.position.y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(v.color, Color(1, 0, 0, 1));
    }

    // Moving the element moves its vertices the next frame.
    image->transform()->set_anchoredPosition({100, 100});
    engine().Step();
    cmd = CommandOf(image);
    ASSERT_NE(cmd, nullptr);
    EXPECT_NEAR(renderer().drawList().vertices()[cmd->first].position.y, 555, 1e-3f);
}

TEST_F(DrawListTest, GroupOpacityIsMultipliedIntoTheColours) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->gameObject(), "panel", {300, 300})->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    // The group on the parent scales the alpha of both elements below it: 0.8 x 0.5 = 0.4 for the
    // image, 1 x 0.5 = 0.5 for the text.
    group->set_alpha(0.5f);
    Image* image = MakeImage(panel, "image", {10, 10}, {}, Color(1, 1, 1, 0.8f));
    Text* text = MakeRect(panel, "text", {100, 20})->gameObject()->AddComponent<Text>();
    text->set_text("A");
    engine().Step();
    const DrawList& list = renderer().drawList();
    const DrawCommand* img = CommandOf(image);
    ASSERT_NE(img, nullptr);
    EXPECT_NEAR(list.vertices()[img->first].color.a, 0.4f, 1e-6f);
    const DrawCommand* run = CommandOf(text);
    ASSERT_NE(run, nullptr);
    EXPECT_NEAR(list.glyphs()[run->first].color.a, 0.5f, 1e-6f);

    // Back at 1 the image shows its own 0.8 again, so the group's factor goes into the output and
    // not into the image's stored colour.
    group->set_alpha(1);
    engine().Step();
    img = CommandOf(image);
    ASSERT_NE(img, nullptr);
    EXPECT_NEAR(renderer().drawList().vertices()[img->first].color.a, 0.8f, 1e-6f);

    // Fully transparent: nothing drawn.
    group->set_alpha(0);
    engine().Step();
    // Zero opacity removes the commands instead of sending invisible ones. Such graphics still
    // appear in the raycast view, as RaycastViewListsGraphicsTopMostFirst checks.
    EXPECT_EQ(CommandOf(image), nullptr);
    EXPECT_EQ(CommandOf(text), nullptr);
}

TEST_F(DrawListTest, TextBecomesAGlyphRun) {
    renderer().SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "label", {200, 40});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->set_font("DejaVuSans");
    text->set_fontSize(20);
    // The tags set the style and yield no glyphs, nor does the space, so this makes three: H, bold
    // i and é.
    text->set_text("H<b>i</b> é");
    text->set_color(Color(0, 0, 1, 1));
    engine().Step();
    const DrawList& list = renderer().drawList();
    const DrawCommand* run = CommandOf(text);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->type, DrawCommandType::Text);
    EXPECT_EQ(list.fontName(run->font), "DejaVuSans");
    EXPECT_EQ(run->fontSize, 20);
    // The font size stays in canvas units and pixelScale carries the conversion, so an em is 20 x
    // 0.5 = 10 pixels.
    EXPECT_NEAR(run->pixelScale, 0.5f, 1e-6f);
    ASSERT_EQ(run->count, 3u);
    // Corner 0 is bottom-left, 1 top-left and 2 top-right, which the width and height checks below
    // rely on.
    const DrawGlyph* g = &list.glyphs()[run->first];
    EXPECT_EQ(g[0].codePoint, U'H');
    EXPECT_FALSE(g[0].bold);
    EXPECT_EQ(g[1].codePoint, U'i');
    EXPECT_TRUE(g[1].bold);
    EXPECT_EQ(g[2].codePoint, U'é');
    EXPECT_EQ(g[0].color, Color(0, 0, 1, 1));
    // Upper-left in a 200 x 40 box centred on screen: the box's left edge is at 270 - 50 pixels,
    // its top at 480 + 10; the first line's cell starts 2 units (1 pixel) below the top.
    EXPECT_NEAR(g[0].corners[1].x, 220, 1e-3f);
    EXPECT_NEAR(g[0].corners[1].y, 489, 1e-3f);
    EXPECT_NEAR(g[0].corners[2].x - g[0].corners[1].x, 6, 1e-3f) << "0.6 x 20 units = 6 pixels";
    EXPECT_NEAR(g[0].corners[1].y - g[0].corners[0].y, 10, 1e-3f) << "one em = 10 pixels";
    // The space takes room without a glyph: é starts after H (12), bold i (13) and a space (12).
    EXPECT_NEAR(g[2].corners[1].x - g[0].corners[1].x, (12 + 13 + 12) * 0.5f, 1e-3f);
}

TEST_F(DrawListTest, MasksPushAndPopClipsAndCullWhatIsOutside) {
    renderer().SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas();
    // 200 x 100 pixels around the centre: the clip is 170..370 by 430..530.
    GameObject* view = MakeRect(canvas->gameObject(), "view", {400, 200})->gameObject();
    view->AddComponent<RectMask2D>();
    Image* inside = MakeImage(view, "inside", {100, 100});
    // Centred 300 pixels above the middle, this covers 755..805 vertically, past the clip's top
    // edge at 530, so it gets no command.
    Image* outside = MakeImage(view, "outside", {100, 100}, {0, 600});
    // Centred at 270 + 150 / 2 = 345 and 50 pixels wide, the inner mask spans 320..370, so its
    // right edge meets the view's.
    GameObject* inner = MakeRect(view, "inner", {100, 100}, {150, 0})->gameObject();
    inner->AddComponent<RectMask2D>();
    Image* deep = MakeImage(inner, "deep", {50, 50});
    Image* after = MakeImage(canvas->gameObject(), "after", {10, 10});
    engine().Step();

    const auto& cmds = renderer().drawList().commands();
    std::vector<DrawCommandType> types;
    for (const auto& c : cmds) types.push_back(c.type);
    using T = DrawCommandType;
    // Clips nest like a stack: both are popped before the image named after is drawn, since it
    // lies outside both masks. An unpaired push would leave a clip on the elements that follow.
    EXPECT_EQ(types, (std::vector<T>{T::PushClip, T::Triangles, T::PushClip, T::Triangles,
                                     T::PopClip, T::PopClip, T::Triangles}));
    EXPECT_EQ(cmds[0].clip, Rect(170, 430, 200, 100));
    // The inner mask's rectangle (345..395 horizontally) is cut by the outer one (up to 370).
    EXPECT_EQ(cmds[2].clip, Rect::MinMax(320, 455, 370, 505));
    EXPECT_EQ(cmds[1].sourceId, inside->GetInstanceID());
    EXPECT_EQ(cmds[3].sourceId, deep->GetInstanceID());
    EXPECT_EQ(cmds[6].sourceId, after->GetInstanceID());
    EXPECT_EQ(CommandOf(outside), nullptr);
}

// Moves every character of a text up by 10 units and counts what it saw.
class LiftCharacters : public Behaviour, public IMeshModifier {
public:
    int seenVertices = 0;
    void ModifyMesh(VertexHelper& vh) override {
        seenVertices = vh.currentVertCount();
        for (auto& v : vh.vertices()) v.position.y += 10;
    }
};

TEST_F(DrawListTest, MeshModifiersSeeTheFinishedVertexList) {
    Canvas* canvas = MakeCanvas();
    auto* text =
        MakeRect(canvas->gameObject(), "label", {400, 40})->gameObject()->AddComponent<Text>();
    text->set_fontSize(20);
    text->set_text("ab c");
    engine().Step();
    // Reference height for both later checks. They take 10 units as 10 pixels, so the canvas scale
    // must be 1 here.
    float before = renderer().drawList().glyphs()[CommandOf(text)->first].corners[1].y;

    auto* lift = text->gameObject()->AddComponent<LiftCharacters>();
    // LiftCharacters has no code to mark the text dirty, so the test does it to force a rebuild,
    // in which the modifier runs.
    text->SetVerticesDirty();
    engine().Step();
    EXPECT_EQ(lift->seenVertices, 18) << "three visible characters, six vertices each";
    EXPECT_NEAR(renderer().drawList().glyphs()[CommandOf(text)->first].corners[1].y, before + 10,
                1e-3f);

    lift->set_enabled(false);
    // The rebuild starts from the text and not from the lifted vertices, so the character returns
    // to its old height.
    text->SetVerticesDirty();
    engine().Step();
    EXPECT_NEAR(renderer().drawList().glyphs()[CommandOf(text)->first].corners[1].y, before, 1e-3f);
}

// A custom graphic: one triangle.
class Wedge : public Graphic {
protected:
    // Vertices are given in the element's own space, taken from its rect. Their values depend on
    // its size but not on where it stands, which is why a move can reuse the mesh.
    void OnPopulateMesh(VertexHelper& vh) override {
        Rect r = transform()->rect();
        UIVertex a, b, c;
        a.position = {r.xMin(), r.yMin(), 0};
        b.position = {r.xMax(), r.yMin(), 0};
        c.position = {r.center().x, r.yMax(), 0};
        a.color = b.color = c.color = color();
        vh.AddTriangle(a, b, c);
    }
};

TEST_F(DrawListTest, CustomGraphicsDrawTheirOwnMesh) {
    Canvas* canvas = MakeCanvas();
    auto* wedge =
        MakeRect(canvas->gameObject(), "wedge", {100, 100})->gameObject()->AddComponent<Wedge>();
    engine().Step();
    const DrawCommand* cmd = CommandOf(wedge);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->count, 3u);
    unsigned version = wedge->meshVersion();
    // Moving does not rebuild the mesh; resizing does.
    wedge->transform()->set_anchoredPosition({5, 5});
    engine().Step();
    EXPECT_EQ(wedge->meshVersion(), version);
    wedge->transform()->set_sizeDelta({50, 50});
    engine().Step();
    EXPECT_EQ(wedge->meshVersion(), version + 1);
}

// The list runs opposite to drawing order, so the first entry that contains a point is the topmost
// one: overlay on the higher canvas, then front, then back.
TEST_F(DrawListTest, RaycastViewListsGraphicsTopMostFirst) {
    renderer().SetScreenSize({540, 960});
    Canvas* low = MakeCanvas("low", 0);
    Canvas* high = MakeCanvas("high", 1);
    Image* back = MakeImage(low->gameObject(), "back", {200, 200});
    GameObject* panel = MakeRect(low->gameObject(), "panel", {200, 200})->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    // An invisible group that lets rays through does not drop front from the list. The group state
    // travels with the entry, and it is left to the user of the list to act on it. back is outside
    // the panel and keeps blocksRaycasts true.
    group->set_blocksRaycasts(false);
    group->set_alpha(0);
    Image* front = MakeImage(panel, "front", {100, 100});
    Image* overlay = MakeImage(high->gameObject(), "overlay", {20, 20}, {200, 0});

    std::vector<GraphicEntry> entries;
    renderer().CollectGraphics(entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].graphic, overlay);
    EXPECT_EQ(entries[0].canvas, high);
    EXPECT_EQ(entries[1].graphic, front);
    EXPECT_FALSE(entries[1].group.blocksRaycasts);
    EXPECT_EQ(entries[1].group.alpha, 0);
    EXPECT_EQ(entries[2].graphic, back);
    EXPECT_TRUE(entries[2].group.blocksRaycasts);
    EXPECT_GT(entries[0].order, entries[2].order);

    // The overlay's corners: 20 units (10 pixels) square at 100 pixels right of the centre.
    EXPECT_EQ(entries[0].corners[0], Vector2(365, 475));
    EXPECT_TRUE(entries[0].Contains({370, 480}));
    EXPECT_FALSE(entries[0].Contains({376, 480}));
    EXPECT_TRUE(entries[2].Contains({270, 480}));
    EXPECT_EQ(entries[0].eventCamera, nullptr);
}

TEST_F(DrawListTest, ClippedGraphicsAreOnlyHitInsideTheirClip) {
    renderer().SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas();
    GameObject* view = MakeRect(canvas->gameObject(), "view", {200, 200})->gameObject();
    view->AddComponent<RectMask2D>();
    // 300 pixels tall, this covers 330..630 vertically, while the mask allows 430..530. So 520 is
    // in both and 540 is on the graphic but cut off.
    Image* tall = MakeImage(view, "tall", {100, 600});
    std::vector<GraphicEntry> entries;
    renderer().CollectGraphics(entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].graphic, tall);
    EXPECT_TRUE(entries[0].clipped);
    EXPECT_TRUE(entries[0].Contains({270, 480 + 40}));
    EXPECT_FALSE(entries[0].Contains({270, 480 + 60})) << "on the graphic but outside the mask";
}

TEST_F(DrawListTest, SpritesGiveTheirTextureAndUv) {
    Canvas* canvas = MakeCanvas();
    // UVs are the cell divided by the texture size: u from 64 / 256 = 0.25 to 128 / 256 = 0.5, v
    // from 0 to 64 / 128 = 0.5. v grows upwards, so the top-left vertex has 0.5.
    auto sprite = Sprite::Create("images/atlas.png", {256, 128}, Rect(64, 0, 64, 64));
    Image* image = MakeImage(canvas->gameObject(), "icon", {64, 64});
    image->set_sprite(sprite);
    engine().Step();
    const DrawCommand* cmd = CommandOf(image);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->texture, sprite->texture());
    EXPECT_EQ(TextureRegistry::PathOf(cmd->texture), "images/atlas.png");
    EXPECT_EQ(TextureRegistry::SizeOf(cmd->texture), Vector2(256, 128));
    const DrawVertex& topLeft = renderer().drawList().vertices()[cmd->first];
    EXPECT_EQ(topLeft.uv, Vector2(0.25f, 0.5f));
    const DrawVertex& bottomRight = renderer().drawList().vertices()[cmd->first + 2];
    EXPECT_EQ(bottomRight.uv, Vector2(0.5f, 0));
    EXPECT_EQ(sprite->name(), "atlas");
}

TEST_F(DrawListTest, ShadowsAndOutlinesAreDrawnUnderTheText) {
    Canvas* canvas = MakeCanvas();
    auto* text =
        MakeRect(canvas->gameObject(), "label", {400, 40})->gameObject()->AddComponent<Text>();
    text->set_fontSize(20);
    text->set_text("ab");
    // A half-transparent text shows that the effect's alpha is multiplied in: 0.5 x the shadow's
    // own 0.5 = 0.25.
    text->set_color(Color(1, 1, 1, 0.5f));
    auto* shadow = text->gameObject()->AddComponent<Shadow>();
    shadow->set_effectDistance({2, -2});
    engine().Step();
    const DrawCommand* run = CommandOf(text);
    ASSERT_NE(run, nullptr);
    // Two characters and a shadow copy of each. The copies come first because later glyphs cover
    // earlier ones, so the original a is g[2].
    ASSERT_EQ(run->count, 4u);
    const DrawGlyph* g = &renderer().drawList().glyphs()[run->first];
    EXPECT_EQ(g[0].codePoint, U'a');
    EXPECT_EQ(g[1].codePoint, U'b');
    EXPECT_EQ(g[2].codePoint, U'a');
    EXPECT_NEAR(g[0].corners[1].x - g[2].corners[1].x, 2, 1e-4f) << "the copy is offset";
    EXPECT_NEAR(g[0].color.a, 0.25f, 1e-6f) << "effect alpha times the text's";
    EXPECT_EQ(g[2].color, Color(1, 1, 1, 0.5f));

    // With the shadow off its copies no longer count: an outline makes 4 x 2 copies, plus the 2
    // characters, 10 in total.
    shadow->set_enabled(false);
    text->gameObject()->AddComponent<Outline>();
    engine().Step();
    EXPECT_EQ(CommandOf(text)->count, 10u) << "four copies and the text";
}

}  // namespace
