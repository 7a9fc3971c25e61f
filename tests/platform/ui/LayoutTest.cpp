// LayoutTest.cpp: horizontal, vertical and grid layout groups, the content size fitter, layout
// elements and when the layout pass runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

class LayoutTest : public TestSupport::UiFixture {
protected:
    // A child's rectangle measured from the parent's top-left corner: x to the right, y down.
    static Rect FromTopLeft(RectTransform* child) {
        // Used without a check, so the child must have a RectTransform as its parent.
        RectTransform* parent = child->parentRect();
        Rect pr = parent->rect();
        Vector2 p = child->localPosition().xy();
        Rect r = child->rect();
        // localPosition places the child's pivot relative to the parent's, and each rect is
        // measured from its own pivot. In a 300 x 100 parent with a central pivot, a 50 x 30 child
        // at (-115, 25) gives x = -115 - 25 + 150 = 10 and y = 50 - (25 + 15) = 10. The child's
        // scale is not taken into account.
        return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax()), r.width, r.height};
    }

    // The tolerance leaves room for expected values rounded to three decimals, such as 38.333.
    static void ExpectRect(Rect actual, Rect expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what << " x";
        EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what << " y";
        EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what << " width";
        EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what << " height";
    }

    // A flexible size of -1 stands for unset. ownSize is the rectangle's size before layout, and
    // it counts only where the group does not control that dimension.
    RectTransform* AddElement(RectTransform* parent, const std::string& name, Vector2 min,
                              Vector2 preferred, Vector2 flexible = {-1, -1},
                              Vector2 ownSize = {40, 40}) {
        RectTransform* rt = MakeRect(parent->gameObject(), name, ownSize);
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->set_minWidth(min.x);
        e->set_minHeight(min.y);
        e->set_preferredWidth(preferred.x);
        e->set_preferredHeight(preferred.y);
        e->set_flexibleWidth(flexible.x);
        e->set_flexibleHeight(flexible.y);
        return rt;
    }
};

struct LineCase {
    const char* name;
    bool vertical;
    Vector2 groupSize;
    // Control lets the group set the child's size; expand hands spare room to the children. With
    // expand but no control, a child keeps its size and is aligned inside a larger slot.
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    TextAnchor alignment;
    Rect expected[3];  // from the group's top-left corner
};

// In the 300-wide row, padding and spacing leave 270 for children that prefer 150. Expanding gives
// each 40 more: 90, 120 and 60. In the 100-wide row 70 is left, between the minimum of 30 and the
// preferred 150, so each child gets its minimum plus (70 - 30) / (150 - 30) = 1/3 of its own
// range: the first is 10 + 40 / 3 wide. Where own sizes are spread out, each slot is 90 wide and
// its 40-wide child is centred, so the first starts at 10 + 25 = 35.
TEST_F(LayoutTest, HorizontalAndVerticalGroupTable) {
    // Three children: min 10 x 10 each; preferred 50 x 30, 80 x 40, 20 x 20; no flexible size;
    // their own rectangles are 40 x 40. Padding 10 on every side, spacing 5.
    const LineCase cases[] = {
        {"row, preferred sizes",
         false,
         {300, 100},
         true,
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 10, 50, 30}, {65, 10, 80, 40}, {150, 10, 20, 20}}},
        {"row, expanded",
         false,
         {300, 100},
         true,
         true,
         true,
         true,
         TextAnchor::UpperLeft,
         {{10, 10, 90, 80}, {105, 10, 120, 80}, {230, 10, 60, 80}}},
        {"row, centred",
         false,
         {300, 100},
         true,
         true,
         false,
         false,
         TextAnchor::MiddleCenter,
         {{70, 35, 50, 30}, {125, 30, 80, 40}, {210, 40, 20, 20}}},
        {"row, lower right",
         false,
         {300, 100},
         true,
         true,
         false,
         false,
         TextAnchor::LowerRight,
         {{130, 60, 50, 30}, {185, 50, 80, 40}, {270, 70, 20, 20}}},
        {"row, squeezed between minimum and preferred",
         false,
         {100, 100},
         true,
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 10, 10 + 40 / 3.0f, 30},
          {38.333f, 10, 10 + 70 / 3.0f, 40},
          {76.667f, 10, 10 + 10 / 3.0f, 20}}},
        {"row, children keep their size",
         false,
         {300, 100},
         false,
         false,
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 10, 40, 40}, {55, 10, 40, 40}, {100, 10, 40, 40}}},
        {"row, own sizes spread out",
         false,
         {300, 100},
         false,
         false,
         true,
         false,
         TextAnchor::UpperCenter,
         {{35, 10, 40, 40}, {130, 10, 40, 40}, {225, 10, 40, 40}}},
        {"column, preferred sizes",
         true,
         {100, 300},
         true,
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 10, 50, 30}, {10, 45, 80, 40}, {10, 90, 20, 20}}},
        {"column, expanded",
         true,
         {100, 300},
         true,
         true,
         true,
         true,
         TextAnchor::UpperLeft,
         {{10, 10, 80, 90}, {10, 105, 80, 100}, {10, 210, 80, 80}}},
        {"column, centred",
         true,
         {100, 300},
         true,
         true,
         false,
         false,
         TextAnchor::MiddleCenter,
         {{25, 100, 50, 30}, {10, 135, 80, 40}, {40, 180, 20, 20}}},
    };
    Canvas* canvas = MakeCanvas();
    // Each case gets a group of its own under the shared canvas. The groups may overlap, since
    // children are measured against their own group.
    for (const auto& c : cases) {
        RectTransform* group = MakeRect(canvas->gameObject(), c.name, c.groupSize);
        // The shared base type lets one block of setters configure both rows and columns.
        HorizontalOrVerticalLayoutGroup* g;
        if (c.vertical)
            g = group->gameObject()->AddComponent<VerticalLayoutGroup>();
        else
            g = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
        g->set_padding({10, 10, 10, 10});
        g->set_spacing(5);
        g->set_childControlWidth(c.controlWidth);
        g->set_childControlHeight(c.controlHeight);
        g->set_childForceExpandWidth(c.expandWidth);
        g->set_childForceExpandHeight(c.expandHeight);
        g->set_childAlignment(c.alignment);
        RectTransform* kids[3] = {AddElement(group, "a", {10, 10}, {50, 30}),
                                  AddElement(group, "b", {10, 10}, {80, 40}),
                                  AddElement(group, "c", {10, 10}, {20, 20})};
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        for (int i = 0; i < 3; ++i)
            ExpectRect(FromTopLeft(kids[i]), c.expected[i],
                       std::string(c.name) + " child " + std::to_string(i));
    }
}

// Along the row, sizes add up with padding and spacing; across it, the largest child decides. The
// row's own 10 x 10 rectangle plays no part in the sizes it reports.
TEST_F(LayoutTest, GroupSizesAddPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas->gameObject(), "row", {10, 10});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. Four different values show up any mix-up in the sums
    // below.
    g->set_padding({1, 2, 3, 4});
    g->set_spacing(5);
    g->set_childForceExpandWidth(false);
    AddElement(row, "a", {10, 5}, {50, 30}, {1, -1});
    AddElement(row, "b", {20, 15}, {80, 40}, {2, -1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(g->minWidth(), 1 + 10 + 5 + 20 + 2);
    EXPECT_FLOAT_EQ(g->preferredWidth(), 1 + 50 + 5 + 80 + 2);
    // The flexible shares 1 and 2 are simply added; padding and spacing do not enter.
    EXPECT_FLOAT_EQ(g->flexibleWidth(), 3);
    EXPECT_FLOAT_EQ(g->minHeight(), 3 + 15 + 4);
    EXPECT_FLOAT_EQ(g->preferredHeight(), 3 + 40 + 4);
}

// Both children get their preferred 100, and the remaining 200 is split 1 : 3 into 50 and 150,
// which gives 150 and 250.
TEST_F(LayoutTest, FlexibleChildrenShareWhatIsLeft) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas->gameObject(), "row", {400, 50});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->set_childForceExpandWidth(false);
    RectTransform* a = AddElement(row, "a", {0, 0}, {100, 10}, {1, -1});
    RectTransform* b = AddElement(row, "b", {0, 0}, {100, 10}, {3, -1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(a->rect().width, 150, 1e-3f);
    EXPECT_NEAR(b->rect().width, 250, 1e-3f);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Columns for FixedColumnCount, rows for FixedRowCount; the other dimension follows from the
    // number of children.
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    Vector2 positions[5];  // top-left of each of 5 cells, from the group's top-left
    Vector2 preferred;     // the group's preferred size
};

// Cells step by 110 across and 55 down, so columns start at 0, 110, 220 and rows at 40, 95, 150.
// Five children in two columns need three rows: 2 x 100 + 10 = 210 wide and 40 + 3 x 50 + 2 x 5 =
// 200 high. With two rows the grid has three columns, and the first row takes three children
// before the second begins. Starting from another corner mirrors the places, so the empty cell
// moves as well.
TEST_F(LayoutTest, GridTable) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // Cells 100 x 50, spacing 10 x 5, top padding 40 (the word board's grid), 5 children.
    const GridCase cases[] = {
        {"two columns, row by row",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         {{0, 40}, {110, 40}, {0, 95}, {110, 95}, {0, 150}},
         {210, 200}},
        {"two columns from the right",
         C::FixedColumnCount,
         2,
         K::UpperRight,
         A::Horizontal,
         {{110, 40}, {0, 40}, {110, 95}, {0, 95}, {110, 150}},
         {210, 200}},
        {"two columns from the bottom",
         C::FixedColumnCount,
         2,
         K::LowerLeft,
         A::Horizontal,
         {{0, 150}, {110, 150}, {0, 95}, {110, 95}, {0, 40}},
         {210, 200}},
        {"two columns, column by column",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Vertical,
         {{0, 40}, {0, 95}, {0, 150}, {110, 40}, {110, 95}},
         {210, 200}},
        {"two rows",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         {{0, 40}, {110, 40}, {220, 40}, {0, 95}, {110, 95}},
         {320, 145}},
        {"five columns",
         C::FixedColumnCount,
         5,
         K::UpperLeft,
         A::Horizontal,
         {{0, 40}, {110, 40}, {220, 40}, {330, 40}, {440, 40}},
         {540, 90}},
    };
    Canvas* canvas = MakeCanvas();
    for (const auto& c : cases) {
        RectTransform* grid = MakeRect(canvas->gameObject(), c.name, {100, 100});
        grid->set_pivot({0, 1});
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        // Left, right, top, bottom: only the top is padded, which is why the uppermost row starts
        // at 40.
        g->set_padding({0, 0, 40, 0});
        g->set_cellSize({100, 50});
        g->set_spacing({10, 5});
        g->set_constraint(c.constraint);
        g->set_constraintCount(c.count);
        g->set_startCorner(c.corner);
        g->set_startAxis(c.axis);
        // Sits on the same object as the grid and resizes it from 100 x 100 to the grid's
        // preferred size, which makes that size visible in rect().
        auto* fitter = grid->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        std::vector<RectTransform*> cells;
        // The 7 x 7 size matches no expected value, so a cell of 100 x 50 must have been sized by
        // the grid.
        for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(grid->gameObject(), "cell", {7, 7}));
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
        EXPECT_NEAR(grid->rect().width, c.preferred.x, 1e-3f) << c.name;
        EXPECT_NEAR(grid->rect().height, c.preferred.y, 1e-3f) << c.name;
        for (int i = 0; i < 5; ++i)
            ExpectRect(FromTopLeft(cells[i]), {c.positions[i].x, c.positions[i].y, 100, 50},
                       std::string(c.name) + " cell " + std::to_string(i));
    }
}

// No constraint is set, so the width decides the number of columns: (330 + 10) / (100 + 10) is
// just over 3. The 320-wide block leaves 10, half of it on each side.
TEST_F(LayoutTest, FlexibleGridFillsTheWidth) {
    Canvas* canvas = MakeCanvas();
    RectTransform* grid = MakeRect(canvas->gameObject(), "grid", {330, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->set_cellSize({100, 100});
    g->set_spacing({10, 10});
    g->set_childAlignment(TextAnchor::UpperCenter);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(MakeRect(grid->gameObject(), "cell", {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Three fit across 330; the three of the first row span 320 and are centred.
    ExpectRect(FromTopLeft(cells[0]), {5, 0, 100, 100}, "first");
    ExpectRect(FromTopLeft(cells[2]), {225, 0, 100, 100}, "third");
    // Centring applies to the block of columns, not to each row: the lone fourth cell lines up
    // with the first instead of moving to the middle.
    ExpectRect(FromTopLeft(cells[3]), {5, 110, 100, 100}, "fourth starts the second row");
    EXPECT_FLOAT_EQ(g->preferredHeight(), 210);
}

struct FitCase {
    const char* name;
    ContentSizeFitter::FitMode horizontal, vertical;
    Vector2 expected;
};

// "Hello" at size 10 prefers 5 x 6 = 30 by 12. Its minimum is 0, so MinSize collapses the
// rectangle, while an unconstrained axis keeps the starting 55 or 77.
TEST_F(LayoutTest, ContentSizeFitterTable) {
    using F = ContentSizeFitter::FitMode;
    const FitCase cases[] = {
        {"preferred both", F::PreferredSize, F::PreferredSize, {30, 12}},
        {"min both", F::MinSize, F::MinSize, {0, 0}},
        {"preferred width only", F::PreferredSize, F::Unconstrained, {30, 77}},
        {"unconstrained", F::Unconstrained, F::Unconstrained, {55, 77}},
    };
    Canvas* canvas = MakeCanvas();
    for (const auto& c : cases) {
        RectTransform* rt = MakeRect(canvas->gameObject(), c.name, {55, 77});
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->set_fontSize(10);
        text->set_text("Hello");
        auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->set_horizontalFit(c.horizontal);
        fitter->set_verticalFit(c.vertical);
        engine().Step();
        EXPECT_EQ(rt->rect().size(), c.expected) << c.name;
    }
}

// Changing the text does not resize the rectangle at once; code that reads the size straight
// afterwards still sees the old one. The second text has a longest line of 4 x 6 = 24 and two
// lines of 12.
TEST_F(LayoutTest, FitterFollowsTheTextOnTheNextFrame) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "label", {10, 10});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->set_fontSize(10);
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->set_text("ab");
    engine().Step();
    EXPECT_EQ(rt->rect().size(), Vector2(12, 12));
    text->set_text("abcd\nef");
    EXPECT_EQ(rt->rect().size(), Vector2(12, 12)) << "layout waits for the layout phase";
    engine().Step();
    EXPECT_EQ(rt->rect().size(), Vector2(24, 24));
}

// Widths have to be settled before heights are asked for. At 50 wide, two words with their space
// need 9 x 6 = 54 and do not fit, so each word takes its own line: 3 x 12 = 36. A height taken at
// the label's starting width of 500 would be a single line, 12.
TEST_F(LayoutTest, TextInAColumnIsAskedForItsHeightAtItsFinalWidth) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas->gameObject(), "column", {50, 500});
    auto* g = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Without expansion the label's height is the text's own, not a share of the column's starting
    // 500.
    g->set_childForceExpandHeight(false);
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* label = MakeRect(column->gameObject(), "label", {500, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->set_fontSize(10);
    text->set_text("aaaa bbbb cccc");  // 84 wide unwrapped; wraps into three lines at 50
    engine().Step();
    EXPECT_EQ(label->rect().width, 50);
    EXPECT_EQ(label->rect().height, 36);
    EXPECT_EQ(column->rect().height, 36);
}

// Each step starts from the state the previous one left, so their order matters. The position of
// the first child in the row is 0, and every other position is the sum of the widths before it.
TEST_F(LayoutTest, StructureChangesRelayoutTheGroup) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas->gameObject(), "row", {300, 50});
    row->set_pivot({0, 1});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The children keep their own widths, so 40 and 60 can be read directly from the positions.
    g->set_childControlWidth(false);
    g->set_childForceExpandWidth(false);
    RectTransform* a = MakeRect(row->gameObject(), "a", {40, 40});
    RectTransform* b = MakeRect(row->gameObject(), "b", {60, 40});
    engine().Step();
    EXPECT_EQ(FromTopLeft(b).x, 40);

    b->SetAsFirstSibling();
    engine().Step();
    EXPECT_EQ(FromTopLeft(a).x, 60) << "sibling order";

    b->gameObject()->SetActive(false);
    engine().Step();
    EXPECT_EQ(FromTopLeft(a).x, 0) << "inactive children leave the row";

    b->gameObject()->SetActive(true);
    b->set_sizeDelta({100, 40});
    engine().Step();
    EXPECT_EQ(FromTopLeft(a).x, 100) << "a child's own size when the group leaves sizes alone";

    // b stays active and visible to the hierarchy but takes no room, so a moves back to 0.
    auto* ignore = b->gameObject()->AddComponent<LayoutElement>();
    ignore->set_ignoreLayout(true);
    engine().Step();
    EXPECT_EQ(FromTopLeft(a).x, 0) << "ignoreLayout";

    RectTransform* c = MakeRect(canvas->gameObject(), "c", {30, 40});
    // c comes after b and a among the siblings. As b is ignored, only a's 40 units lie before it.
    c->SetParent(row, false);
    engine().Step();
    EXPECT_EQ(FromTopLeft(c).x, 40) << "a new child is appended";
}

// Sizes travel upwards from the cells to the board, and positions are then handed down again, all
// in one frame. The 1 x 1 and 10 x 10 starting sizes would show up in the results if any level
// were skipped.
TEST_F(LayoutTest, NestedGroupsLikeTheWordList) {
    // board -> columns (vertical, sizes controlled) -> rows (horizontal, own sizes) -> cells.
    Canvas* canvas = MakeCanvas();
    RectTransform* board = MakeRect(canvas->gameObject(), "board_container", {10, 10});
    auto* h = board->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->set_spacing(20);
    auto* fit = board->gameObject()->AddComponent<ContentSizeFitter>();
    fit->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    const std::vector<std::vector<int>> words = {{3, 4, 2}, {5, 1}};
    std::vector<RectTransform*> rows;
    for (const auto& column : words) {
        RectTransform* col = MakeRect(board->gameObject(), "column", {1, 1});
        auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
        v->set_spacing(10);
        v->set_childForceExpandWidth(false);
        v->set_childForceExpandHeight(false);
        for (int letters : column) {
            RectTransform* row = MakeRect(col->gameObject(), "row", {1, 1});
            auto* r = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
            r->set_spacing(5);
            // The cells are bare rectangles without a LayoutElement, so their own 50 x 50 is the
            // size the row has to count.
            r->set_childControlWidth(false);
            r->set_childControlHeight(false);
            r->set_childForceExpandWidth(false);
            r->set_childForceExpandHeight(false);
            for (int k = 0; k < letters; ++k) MakeRect(row->gameObject(), "cell", {50, 50});
            // Filled column by column: entries 0 to 2 belong to the first column, 3 and 4 to the
            // second.
            rows.push_back(row);
        }
    }
    engine().Step();
    // Column widths: 4 letters = 215, 5 letters = 270; heights 3 x 50 + 2 x 10 = 170, 110.
    EXPECT_EQ(board->rect().size(), Vector2(215 + 20 + 270, 170));
    EXPECT_EQ(rows[1]->rect().size(), Vector2(215, 50));
    // Two rows of 50, each followed by a gap of 10, lie above the third.
    EXPECT_EQ(FromTopLeft(rows[2]).y, 120);
    RectTransform* secondColumn = rows[3]->parentRect();
    // The first column's 215 plus the spacing of 20.
    EXPECT_EQ(FromTopLeft(secondColumn).x, 235);
    EXPECT_EQ(FromTopLeft(secondColumn).height, 170) << "expanded to the row's height";
}

// Asks LayoutUtility directly, so no layout pass is needed. The text offers 30; the element's 12
// replaces it once set, and its minimum of 20 then lifts the result to 20. At priority -1 the
// element ranks below the text, and 30 is back. Disabling it removes its minimum too, leaving 0.
TEST_F(LayoutTest, LayoutElementPriorityDecides) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "label", {10, 10});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->set_fontSize(10);
    text->set_text("Hello");
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt->gameObject()), 30);
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt->gameObject()), 30)
        << "an unset value has no say";
    e->set_preferredWidth(12);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt->gameObject()), 12);
    e->set_minWidth(20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt->gameObject()), 20)
        << "preferred is at least the minimum";
    e->set_layoutPriority(-1);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt->gameObject()), 30);
    e->set_enabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(rt->gameObject()), 0);
}

// Shrinks its own rectangle to fit its parent whenever its size changes, like the list board.
class ShrinkToFit : public Behaviour {
public:
    // Tests only that the callback arrived; how often it does so is left open.
    int calls = 0;
    // Writes the scale only. rect() is measured before scaling, so the size that the layout chose
    // stays as it was.
    void OnRectTransformDimensionsChange() override {
        ++calls;
        RectTransform* parent = transform()->parentRect();
        Rect own = transform()->rect(), room = parent->rect();
        // The smallest ratio makes both dimensions fit, and the 1 keeps small content from being
        // enlarged. For 200 x 50 in 100 x 100 this is min(1, 0.5, 2) = 0.5.
        float s = std::min({1.0f, room.width / own.width, room.height / own.height});
        transform()->set_localScale({s, s, 1});
    }
};

// Four 50-wide cells make the fitter widen the content to 200, twice the holder's width. The
// component must hear of that resize within the same frame, or its scale would not yet be 0.5.
TEST_F(LayoutTest, ComponentsHearWhenLayoutResizesTheirRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* holder = MakeRect(canvas->gameObject(), "holder", {100, 100});
    RectTransform* content = MakeRect(holder->gameObject(), "content", {10, 10});
    auto* shrink = content->gameObject()->AddComponent<ShrinkToFit>();
    auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->set_childControlWidth(false);
    row->set_childControlHeight(false);
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) MakeRect(content->gameObject(), "cell", {50, 50});
    engine().Step();
    EXPECT_EQ(content->rect().size(), Vector2(200, 50));
    EXPECT_GT(shrink->calls, 0);
    EXPECT_FLOAT_EQ(content->localScale().x, 0.5f);
}

// With scale ignored, a counts as 40 wide, so the pivots at 20 and 60 are 40 apart although a is
// drawn twice as large.
TEST_F(LayoutTest, ChildScaleCountsWhenAsked) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas->gameObject(), "row", {300, 50});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->set_childForceExpandWidth(false);
    g->set_childControlWidth(false);
    RectTransform* a = MakeRect(row->gameObject(), "a", {40, 40});
    a->set_localScale({2, 2, 1});
    RectTransform* b = MakeRect(row->gameObject(), "b", {40, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(b->localPosition().x - a->localPosition().x, 40) << "scale ignored";
    g->set_childScaleWidth(true);
    // Positions change only when the layout runs, so the new setting needs a second rebuild before
    // they are read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(g->preferredWidth(), 120);
    // a's left edge at 0 and its scaled width 80: b starts at 80, so the pivots are 60 apart.
    EXPECT_FLOAT_EQ(b->localPosition().x - a->localPosition().x, 60);
}

// The panel has no layout of its own, so the search for groups must go on below it. The inner
// group also has to run after the row has sized the panel; otherwise the item would be laid out
// for the panel's starting width of 10.
TEST_F(LayoutTest, LayoutsBelowABareRectangleFollowInTheSameFrame) {
    // row (group) -> panel (no group; the row sizes it) -> inner (stretched, its own group).
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas->gameObject(), "row", {300, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->set_childForceExpandWidth(true);
    RectTransform* panel = MakeRect(row->gameObject(), "panel", {10, 10});
    RectTransform* inner = MakeRect(panel->gameObject(), "inner", {});
    inner->StretchToParent();
    auto* v = inner->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->set_childForceExpandHeight(false);
    // Prefers a width of 10, so a result of 300 or 200 can only come from the column stretching it
    // to the full inner width.
    RectTransform* item = AddElement(inner, "item", {0, 0}, {10, 20});
    engine().Step();
    EXPECT_EQ(panel->rect().width, 300);
    EXPECT_EQ(item->rect().width, 300) << "the inner layout saw the panel's new width";
    // Changing the padding is enough to run the layout again. The row stays 300 wide, and 50 on
    // each side leaves 200 for everything below.
    h->set_padding({50, 50, 0, 0});
    engine().Step();
    EXPECT_EQ(item->rect().width, 200);
}

// Without a sprite the image prefers 0 x 0, so the fitter collapses the 1 x 1 rectangle. Assigning
// a sprite later must trigger a new layout by itself, as nothing else changes before the second
// frame.
TEST_F(LayoutTest, ImagesAskForTheirSpriteSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "icon", {1, 1});
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine().Step();
    EXPECT_EQ(rt->rect().size(), Vector2(0, 0)) << "no sprite, no size";
    image->set_sprite(Sprite::Create("images/coin.png", {64, 32}));
    engine().Step();
    EXPECT_EQ(rt->rect().size(), Vector2(64, 32));
}

}  // namespace
