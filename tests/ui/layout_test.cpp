// Rectangles and automatic layout: where elements end up.
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

// Builds small element trees on a canvas and compares the resulting rectangles with numbers worked
// out by hand. SetUp makes a new canvas for each test. A test then writes anchors, sizes or layout
// settings, calls Canvas::ForceUpdateCanvases() so that the changes take effect, and reads the
// rectangles back. CenterIn gives centres in the parent's space, with y growing upward, while
// GetWorldCorners on this canvas gives screen pixels, whose centre is (640, 360).
class LayoutTest : public uitest::UITest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the canvas is built with its helper.
        UITest::SetUp();
        canvas = MakeCanvas("Canvas", 0);
    }
    // Centre of a rectangle in its parent's local space.
    static Vector2 CenterIn(RectTransform* rt) {
        // The rectangle is measured from the pivot, so its centre is the step from the pivot to
        // the middle. Adding the local position makes the result independent of the pivot: with
        // pivot (1, 1) and size 20 that step is (-10, -10).
        Rect r = rt->rect();
        Vector3 p = rt->localPosition();
        return {p.x + r.center().x, p.y + r.center().y};
    }
    // Null until SetUp has run.
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, AnchorsOffsetsAndDirectWrites) {
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 300});
    RectTransform* child = MakeRect("Child", parent, {}, {});
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    // With the anchors at the parent's corners, the offsets are distances from its edges. The
    // width is 400 - 10 - 30 = 360 and the height 300 - 20 - 40 = 240. The sides lie at x -190 and
    // 170 and at y -130 and 110, so the centre is (-10, -10).
    child->set_offsetMin({10, 20});
    child->set_offsetMax({-30, -40});
    EXPECT_EQ(child->rect().size(), Vector2(360, 240));
    EXPECT_EQ(CenterIn(child), Vector2(-10, -10));
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));

    // Resizing the parent moves and resizes the stretched child at the next update.
    parent->sizeDelta = {200, 100};
    Canvas::ForceUpdateCanvases();
    // The offsets stay and the size follows the parent: 200 - 40 = 160 and 100 - 60 = 40. The
    // centre does not move, because it depends only on the difference between opposite offsets.
    EXPECT_EQ(child->rect().size(), Vector2(160, 40));
    EXPECT_EQ(CenterIn(child), Vector2(-10, -10));
    // Sets the resulting width, not the difference from the parent, even though the anchors are
    // stretched.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(child->rect().width, 50);

    // An element anchored to the parent's top-right corner.
    RectTransform* corner = MakeRect("Corner", parent, {-10, -10}, {20, 20});
    corner->anchorMin = corner->anchorMax = {1, 1};
    corner->pivot = {1, 1};
    Canvas::ForceUpdateCanvases();
    Vector3 c[4];
    corner->GetWorldCorners(c);
    // Corner 2 is the top right one. The parent's own top right is (740, 410), and the element's
    // pivot sits 10 units inside it, at (730, 400).
    EXPECT_EQ(Vector2(c[2].x, c[2].y), Vector2(640 + 100 - 10, 360 + 50 - 10));

    // Writing the position directly is kept: it becomes the anchored position.
    corner->set_position({600, 400, 0});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Vector2(corner->position().x, corner->position().y), Vector2(600, 400));
    // The anchor is the parent's corner at (740, 410), so the written position becomes (-140,
    // -10). Had the write been lost, the update would have put the element back at (730, 400).
    EXPECT_EQ(corner->anchoredPosition, Vector2(600 - 740, 400 - 410));
}

// A copy of an element (Instantiate, or a nested template in content) is an element too: its rectangle
// and its children's come along.
TEST_F(LayoutTest, CopiesOfElementsKeepTheirRectangles) {
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {-10, -20}, {200, 80});
    // Values other than the usual centre, so a copy that fell back to defaults would show up
    // below.
    panel->anchorMin = panel->anchorMax = panel->pivot = {1, 1};
    Image* button = MakeImage("Button", panel, {5, 0}, {60, 30}, Color::red());
    button->rectTransform()->anchorMin = {0, 0};
    button->rectTransform()->anchorMax = {0, 1};

    // The copy goes under the same canvas as the original, which is what makes equal world corners
    // the right expectation at the end.
    GameObject* copy = Instantiate(panel->gameObject(), canvas->transform());
    Canvas::ForceUpdateCanvases();
    // A copy made with a plain transform would give null here.
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr) << "the copy's transform is a rect transform";
    EXPECT_EQ(rt->anchorMin, Vector2(1, 1));
    EXPECT_EQ(rt->pivot, Vector2(1, 1));
    EXPECT_EQ(rt->anchoredPosition, Vector2(-10, -20));
    EXPECT_EQ(rt->rect().size(), Vector2(200, 80));
    auto* childRt = dynamic_cast<RectTransform*>(copy->transform()->Find("Button"));
    ASSERT_NE(childRt, nullptr);
    EXPECT_EQ(childRt->rect().size(), button->rectTransform()->rect().size());
    EXPECT_EQ(childRt->gameObject()->GetComponent<Image>()->color, Color::red());
    Vector3 a[4], b[4];
    panel->GetWorldCorners(a);
    rt->GetWorldCorners(b);
    EXPECT_EQ(Vector2(a[0].x, a[0].y), Vector2(b[0].x, b[0].y)) << "in the same place as the original";
}

TEST_F(LayoutTest, CanvasScalerAndRootRectangle) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    // The screen is 1280 x 720 and the reference 800 x 600, so the width ratio is 1.6 and the
    // height ratio 1.2. Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric
    // mean, about 1.386. Expand takes the smaller ratio and Shrink the larger.
    struct Case {
        ScreenMatchMode mode;
        float match;
        float scale;
    } cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0, 1.6f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, 1.2f},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.6f * 1.2f)},
        {ScreenMatchMode::Expand, 0, 1.2f},
        {ScreenMatchMode::Shrink, 0, 1.6f},
    };
    for (const Case& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << static_cast<int>(c.mode) << " " << c.match;
        // The root rectangle is the screen divided by the scale: 800 units wide at 1.6, about
        // 1066.7 at 1.2.
        EXPECT_NEAR(canvas->rectTransform()->rect().width, 1280 / c.scale, 1e-2);
    }
    // The safe area as anchors, as a panel inside it would set them.
    Screen::SetSafeArea(Rect(80, 0, 1120, 700));
    RectTransform* panel = MakeRect("Safe", canvas->transform(), {}, {});
    Rect safe = Screen::safeArea();
    // Anchors are fractions of the screen, so the canvas scale drops out: 80 / 1280 = 0.0625 on
    // the left and 1200 / 1280 = 0.9375 on the right. The corners come back as the same pixels.
    panel->anchorMin = {safe.x / Screen::width(), safe.y / Screen::height()};
    panel->anchorMax = {safe.xMax() / Screen::width(), safe.yMax() / Screen::height()};
    Canvas::ForceUpdateCanvases();
    Vector3 c[4];
    panel->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 80, 1e-3);
    EXPECT_NEAR(c[2].x, 1200, 1e-3);
    EXPECT_NEAR(c[2].y, 700, 1e-3);
    // The safe area is held by Screen and not by the canvas, so it is put back here for whatever
    // runs next.
    Screen::SetSafeArea(Rect());
}

TEST_F(LayoutTest, ScreenPointsInRotatedAndCameraRectangles) {
    RectTransform* box = MakeRect("Box", canvas->transform(), {}, {100, 100});
    box->set_localRotation(Quaternion::Euler(0, 0, 45));
    Canvas::ForceUpdateCanvases();
    // Turned by 45 degrees, the square reaches 70.7 along the x axis, so 65 is inside although
    // half a side is only 50. The point (45, 45) lies 63.6 from the centre, straight toward a side
    // that is 50 away, so it is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, Center({65, 0})));   // along the diagonal
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, Center({45, 45})));  // a corner cut off
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, Center({0, 10}), nullptr, local));
    // The screen point is turned back by 45 degrees: (0, 10) becomes about (7.07, 7.07) in the
    // box's own axes.
    EXPECT_NEAR(local.x, 10 * std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(local.y, 10 * std::sqrt(0.5f), 1e-3);

    // A camera canvas: 720 pixels show 10 world units; its elements are tested through the camera.
    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->set_position({3, 1, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    Canvas* cc = MakeCanvas("CamCanvas", 0, RenderMode::ScreenSpaceCamera);
    cc->worldCamera = cam;
    cc->planeDistance = 10;
    RectTransform* r = MakeRect("R", cc->transform(), {100, 0}, {40, 40});
    Canvas::ForceUpdateCanvases();
    // The canvas is centred on the camera and planeDistance in front of it: x stays 3, and z is
    // -10 + 10 = 0.
    EXPECT_NEAR(cc->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(cc->transform()->position().z, 0, 1e-4);
    // The element spans 80 to 120 from the centre, so 115 hits and 125 misses.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, Center({115, 0}), cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, Center({125, 0}), cam));
    Vector2 s;
    ASSERT_TRUE(RectTransformUtility::ScreenCenter(r, s));
    // No camera is passed here, yet the result is in pixels: 640 + 100 = 740.
    EXPECT_NEAR(s.x, 740, 1e-2);
    EXPECT_NEAR(s.y, 360, 1e-2);
}

TEST_F(LayoutTest, VerticalLayoutPlacesChildrenTopDown) {
    RectTransform* box = MakeRect("Box", canvas->transform(), {}, {200, 300});
    auto* v = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding, which the expected heights below include; the fourth,
    // the bottom one, is 0.
    v->padding = RectOffset{10, 10, 20, 0};
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperCenter;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    RectTransform* a = MakeRect("A", box, {}, {100, 50});
    RectTransform* b = MakeRect("B", box, {}, {80, 40});
    RectTransform* skip = MakeRect("Skip", box, {33, 44}, {10, 10});
    // This child keeps its own place and takes no room between B and C. The inactive child below
    // takes none either.
    skip->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform* c = MakeRect("C", box, {}, {120, 30});
    RectTransform* hidden = MakeRect("Hidden", box, {}, {120, 30});
    hidden->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Counting down from the top edge at 150, the centres lie at 105, 55 and 15: padding first,
    // then each height and a spacing of 5.
    EXPECT_EQ(CenterIn(a), Vector2(0, 150 - 20 - 25));
    EXPECT_EQ(CenterIn(b), Vector2(0, 150 - 20 - 50 - 5 - 20));
    EXPECT_EQ(CenterIn(c), Vector2(0, 150 - 20 - 50 - 5 - 40 - 5 - 15));
    EXPECT_EQ(CenterIn(skip), Vector2(33, 44));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(box), 20 + 50 + 5 + 40 + 5 + 30);

    v->childAlignment = TextAnchor::MiddleRight;
    Canvas::ForceUpdateCanvases();
    float top = 150 - 20 - (300 - 150) * 0.5f;  // the 150 units of content centred in 300
    // On the right, a child's edge stops at 100 - 10 = 90, so A's centre is at 90 - 50 = 40. The
    // free 150 units are halved, which lowers the start from 130 to 55.
    EXPECT_EQ(CenterIn(a), Vector2(100 - 10 - 50, top - 25));
    EXPECT_EQ(CenterIn(b), Vector2(100 - 10 - 40, top - 50 - 5 - 20));

    // A fitter makes the box as tall as its children need.
    auto* fit = box->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(box->rect().height, 150);
}

TEST_F(LayoutTest, HorizontalLayoutSharesSurplusByFlexibleSize) {
    RectTransform* row = MakeRect("Row", canvas->transform(), {}, {400, 60});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    // The group now sets the children's sizes, so the 1 x 1 they are made with does not matter.
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandWidth = false;
    RectTransform* a = MakeRect("A", row, {}, {1, 1});
    a->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
    RectTransform* b = MakeRect("B", row, {}, {1, 1});
    auto* be = b->gameObject()->AddComponent<LayoutElement>();
    be->preferredWidth = 50;
    be->flexibleWidth = 1;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(a->rect().size(), Vector2(100, 60));
    // After the spacing and both preferred widths, 400 - 10 - 100 - 50 = 240 units are left. Only
    // B is flexible, so it gets them all: 50 + 240 = 290.
    EXPECT_EQ(b->rect().size(), Vector2(290, 60));
    EXPECT_FLOAT_EQ(CenterIn(a).x, -200 + 50);
    EXPECT_FLOAT_EQ(CenterIn(b).x, -200 + 110 + 145);

    // Less room than preferred: sizes shrink toward their minimums.
    row->sizeDelta = {85, 60};
    be->minWidth = 25;
    a->GetComponent<LayoutElement>()->minWidth = 50;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(a->rect().width, 50);
    EXPECT_FLOAT_EQ(b->rect().width, 25);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = MakeRect("Grid", canvas->transform(), {}, {200, 200});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 50};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), grid, {}, {1, 1}));
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells[i]->rect().size(), Vector2(50, 50));
        // Cells repeat every 50 + 10 = 60 units. Cell 4 is in column 1 of row 1, so its centre is
        // (-15, 15).
        EXPECT_EQ(CenterIn(cells[i]), Vector2(-100 + 25 + 60 * (i % 3), 100 - 25 - 60 * (i / 3))) << i;
    }
    g->startCorner = GridLayoutGroup::Corner::LowerRight;
    Canvas::ForceUpdateCanvases();
    // From the lower right: cell 0 at the right of the bottom row (two rows of three columns).
    EXPECT_EQ(CenterIn(cells[0]), Vector2(-100 + 25 + 120, 100 - 25 - 60));
    // Filling now runs leftward and then upward, but the block of cells stays where it was. Cell 3
    // starts the second row filled, right above cell 0.
    EXPECT_EQ(CenterIn(cells[3]), Vector2(-100 + 25 + 120, 100 - 25));
}

TEST_F(LayoutTest, TextSizesDriveLayout) {
    RectTransform* list = MakeRect("List", canvas->transform(), {}, {200, 10});
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandHeight = false;
    // Widths come from the list and heights from the text: the children wrap at 200 units, and the
    // fitter then replaces the list's starting height of 10.
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* shortRt = MakeRect("Short", list, {}, {1, 1});
    auto* shortText = shortRt->gameObject()->AddComponent<Text>();
    shortText->text = "Один";
    shortText->fontSize = 20;
    RectTransform* longRt = MakeRect("Long", list, {}, {1, 1});
    auto* longText = longRt->gameObject()->AddComponent<Text>();
    longText->text = "A much longer line of text that cannot fit into two hundred units";
    longText->fontSize = 20;
    Canvas::ForceUpdateCanvases();
    // The height of a single line serves as the measure, so the test does not depend on the font's
    // exact metrics.
    float line = shortRt->rect().height;
    EXPECT_GT(line, 20);
    EXPECT_LT(line, 30);
    EXPECT_GE(longRt->rect().height, 3 * line - 0.5f);  // wrapped at the list's width
    EXPECT_FLOAT_EQ(longRt->rect().width, 200);
    // The sum is exact because the group has neither padding nor spacing here.
    EXPECT_FLOAT_EQ(list->rect().height, shortRt->rect().height + longRt->rect().height);
    // The preferred width is that of the text unwrapped. Being over 400, it cannot fit on two
    // lines of 200, hence the three lines expected above.
    EXPECT_GT(longText->preferredWidth(), 400);
}

}  // namespace
