// The canvas: its view, what it draws, and what its gestures leave for the tools.
#include "tests/support/checks.h"
#include "tests/support/rig.h"

namespace {

using namespace fixture;

constexpr unsigned GROUND = 0x404040;
constexpr unsigned EDGE = 0xf8b200;
constexpr unsigned POINT = 0xffb200;
constexpr unsigned WHITE = 0xffffff;

/// Without the editor no tool runs, so a gesture's data stays to be looked at.
class CanvasTest : public testing::Test {
protected:
    void Use(const std::string& settings) { rig.Play(settings + "\nclose editor"); }
    // The offsets are in pixels and are added after the grid point has become a pixel, so they do
    // not scale with the zoom.
    Pixel At(int i, int j, int dx = 0, int dy = 0)
    {
        const Pixel pixel = rig.PixelOf(sheet.At(i, j));
        return {pixel.x + dx, pixel.y + dy};
    }
    int PointAt(int i, int j) { return canvas.pixelIndex.FirstAt(At(i, j)); }
    LVector InMeshUnits(Pixel pixel) { return canvas.PXversUV(pixel.Position()); }

    /// Holds the button at these pixels until the host loses the mouse, which leaves the overlay drawn.
    void Hold(const std::vector<Pixel>& pixels)
    {
        // Each call hands over the next pixel with the button down. After the last one the answer
        // is nullopt, not a released button, so the gesture is cut off instead of finished.
        rig.Window(SUB_ID_VIEW).DragInArea([&, step = 0]() mutable -> std::optional<host::PointerState> {
            if (step == CountOf(pixels))
                return std::nullopt;
            const Pixel pixel = pixels[step++];
            return host::PointerState{{pixel.x, pixel.y}, true};
        });
    }

    // Members are built in this order: the rig needs the sheet, and the canvas reference needs the
    // rig.
    const Sheet sheet{};
    Rig rig{sheet.Build()};
    Dessin& canvas = rig.Canvas();
};

TEST(CanvasModel, ListsEdgesOnceAndNeighboursPerPolygon)
{
    Rig rig(FromFaces({{{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.1}}, {{0.1, 0}, {0.2, 0}, {0.1, 0.1}}}));
    Dessin& canvas = rig.Canvas();
    // The quad 0-1-2-3 and the triangle 1-4-2 share edge 1-2, which is listed once. Point 2 gets
    // two neighbours from each polygon, 1 and 3, then 4 and 1, so the shared neighbour appears
    // twice.
    EXPECT_EQ(canvas.edges,
              (std::vector<std::array<int, 2>>{{0, 1}, {0, 3}, {1, 2}, {1, 4}, {2, 3}, {2, 4}}));
    EXPECT_TRUE(std::ranges::equal(canvas.neighbours[2], std::array{1, 3, 4, 1}));

    rig.Play("size 400 300");
    // The layout is 200 by 100 mesh units, which at 1.425 makes 285 by 142.5 pixels. Centred in
    // 400 by 300, point 4 comes to 200 + 142.5 and 150 - 71.25; the index drops the fractions.
    EXPECT_NEAR(canvas.scale, 1.425, EXACT_ENOUGH);
    EXPECT_TRUE(Near(canvas.pixelPoints[4], {342.5, 78.75}));
    EXPECT_EQ(canvas.pixelIndex.FirstAt({342, 78}), 4);
}

TEST(CanvasModel, CoincidentPointsGetAFiniteScale)
{
    // The layout has no extent to divide by. All corners fall on a single canvas point, in the
    // middle of the 512 pixel canvas.
    Rig rig(Mapped(Sheet{}.Build(), [](LVector, int) { return LVector(0.3, 0.3); }));
    EXPECT_EQ(rig.Canvas().pixelPoints, (std::vector<LVector>{{256, 256}}));
}

TEST_F(CanvasTest, PansZoomsAndResets)
{
    const LVector start = canvas.pixelPoints[5];
    // The zoom drag ends 200 pixels to the right and doubles the view; its detour downwards counts
    // for nothing. The pan ends 30 to the right and 20 up, which moves the centre from 256, 256 to
    // 286, 236.
    rig.Play("drag zoom 50,9 90,400 250,0\ndrag pan 10,10 300,300 40,-10\nclick 1060");
    EXPECT_TRUE(Near(canvas.pixelPoints[5], (start - LVector(256, 256)) * 2 + LVector(286, 236)));
    EXPECT_TRUE(Near(canvas.UVversPX(canvas.PXversUV({3, 4})), {3, 4}));
    rig.Play("drag zoom 0,0 -900,0");
    EXPECT_EQ(canvas.zoom, 0.1);
    rig.Click(VIEW_RESET);
    EXPECT_EQ(canvas.pixelPoints[5], start);
    EXPECT_EQ(rig.document.Revision(), 0);
}

TEST_F(CanvasTest, DrawsTheWireframeThePivotAndTheOutline)
{
    EXPECT_EQ(rig.ColourAt(At(1, 1)), POINT);
    EXPECT_EQ(rig.ColourAt(At(1, 1, 9, 0)), EDGE);
    EXPECT_EQ(rig.ColourAt(At(1, 1, 9, 9)), GROUND);
    rig.Play("set 1008 -1\nset 1009 1");
    EXPECT_EQ(rig.ColourAt(At(0, 5, 0, 10)), 0xff0000U);

    rig.Window(SUB_ID_VIEW).HoverOverArea({200, 200});
    EXPECT_EQ(rig.ColourAt({200 - 55, 200 + 32}), WHITE);
    rig.Click(TOOL_SYMETRIE);
    rig.Window(SUB_ID_VIEW).HoverOverArea({200, 200});
    EXPECT_EQ(canvas.cursorX, -1);
}

TEST_F(CanvasTest, ClipsEdgesAndLeavesOutThoseBeyondInt)
{
    // One upright edge runs through the middle of the canvas at any zoom.
    rig.Play("drag zoom 0,0 4000,0");
    EXPECT_EQ(rig.ColourAt({At(3, 2).x, 0}), EDGE);
    EXPECT_EQ(rig.ColourAt({At(3, 2).x, 511}), EDGE);
    // Set directly, then refreshed: the ends of the middle edge now lie past the range of int, so
    // the edge is left out and both probes find bare ground.
    canvas.zoom = 1e8;
    rig.Click(VIEW_REFRESH);
    EXPECT_EQ(rig.ColourAt({255, 0}), GROUND);
    EXPECT_EQ(rig.ColourAt({256, 0}), GROUND);
    EXPECT_EQ(canvas.pixelIndex.pixels.front(), (Pixel{INT_MIN, INT_MIN}));
}

TEST(CanvasDrawing, AClippedEdgeKeepsItsSlope)
{
    // Zoomed in, each corner lies beyond another side of the canvas.
    Rig rig(FromFaces({{{0.4, 0}, {1, 0.35}, {0.65, 1}, {0, 0.55}}}));
    rig.Play("drag zoom 0,0 80,0");
    // Points at 40, 50 and 60 percent of the unclipped edge must still lie on the drawn one.
    // Pulling each coordinate of an end back to the border by itself would tilt the line away from
    // them.
    for (const auto& [from, to] : rig.Canvas().edges) {
        const LVector start = rig.Canvas().pixelPoints[from];
        const LVector way = rig.Canvas().pixelPoints[to] - start;
        for (const double share : {0.4, 0.5, 0.6}) {
            const Pixel on = Pixel::Of(start + way * share);
            bool drawn = false;
            for (const int dy : {-1, 0, 1})
                for (const int dx : {-1, 0, 1})
                    drawn = drawn || rig.ColourAt({on.x + dx, on.y + dy}) == EDGE;
            EXPECT_TRUE(drawn) << on.x << ',' << on.y;
        }
    }
}

TEST_F(CanvasTest, StampsAreSpacedMirroredAndAddUp)
{
    rig.Set(AXIS_U, -1.0 / 3); // The pivot lies on the third column.
    Use("set 1019 1\nset 1016 0.251");
    rig.Drag({At(1, 1, 32, 32), At(1, 1, 32, 23), At(1, 1, 32, 0)});
    // In steps of 1/255, the first stamp leaves 15 and the second covers 31/255 of the remaining
    // 240, which gives 44.2, rounded to 44. Three positions make two stamps, since one too near to
    // the last stamp adds none.
    const double twoStamps = std::round(15 + (255 - 15) * 31 / 255.0) / 255;
    EXPECT_NEAR(canvas.weights[PointAt(1, 1)], twoStamps, EXACT_ENOUGH);
    EXPECT_NEAR(canvas.weights[PointAt(3, 1)], twoStamps, 0.02);
    EXPECT_EQ(canvas.weights[PointAt(5, 1)], 0.0);

    // The refresh clears the weights but not the memory of where the last stamp fell.
    rig.Click(VIEW_REFRESH);
    rig.Drag({At(1, 1, 32, 0)});
    EXPECT_EQ(canvas.weights[PointAt(1, 1)], 0.0) << "no stamp on the pixel of the last one";

    rig.Drag({At(4, 4)});
    EXPECT_GT(canvas.weights[PointAt(4, 4)], 0.0);
    rig.Play("open");
    EXPECT_EQ(canvas.weights, std::vector(42, 0.0)) << "a reload wipes the weights";
}

TEST_F(CanvasTest, TheMagnetSearchesASpiral)
{
    // The mouse is placed so that the point lies at the offset from it. The spiral runs (0,0),
    // (1,0), (1,1), (0,1), (-1,1), (-1,0), (-1,-1), (0,-1), so the eighth probe finds (0,-1) and
    // seven do not.
    for (const auto& [offset, probes] : {std::pair(Pixel{0, 0}, 1),
                                         {{1, 1}, 3},
                                         {{0, -1}, 8},
                                         {{1, 2}, 14},
                                         {{-3, 4}, 64},
                                         {{-7, 4}, 200}}) {
        Pixel mouse = At(2, 2, -offset.x, -offset.y);
        EXPECT_FALSE(canvas.Aimante(mouse.x, mouse.y, probes - 1));
        EXPECT_TRUE(canvas.Aimante(mouse.x, mouse.y, probes));
        EXPECT_EQ(mouse, At(2, 2));
    }
    Pixel far{INT_MAX, INT_MAX};
    EXPECT_FALSE(canvas.Aimante(far.x, far.y, 200));
}

TEST_F(CanvasTest, ALineSnapsAndShiftLocksIt)
{
    Use("click 1106");
    // The press snaps to the point nearby, and the lock works from there: it keeps the longer of
    // the two distances, and the horizontal one when they are equal, as with 30 and 30.
    for (const auto& [mouse, end] : {std::pair(At(1, 1, 30, 30), At(1, 1, 30, 0)),
                                     {At(1, 1, 30, -31), At(1, 1, 0, -31)},
                                     {At(1, 1, -40, 20), At(1, 1, -40, 0)}}) {
        rig.Drag({At(1, 1, 2, -3), mouse}, "shift");
        EXPECT_EQ(canvas.dragStart, InMeshUnits(At(1, 1)));
        EXPECT_EQ(canvas.dragEnd, InMeshUnits(end));
    }
    Hold({{30, 20}, {90, 20}});
    EXPECT_EQ(rig.ColourAt({60, 20}), WHITE);
    EXPECT_EQ(canvas.dragStart, InMeshUnits(At(1, 1))) << "a gesture that is cut off leaves no result";
}

TEST_F(CanvasTest, APathFollowsEdgesAndRetracts)
{
    Use("click 1109");
    // Point (2,2) is diagonal to (1,1) and is passed over until (2,1) has been taken. Point (3,2)
    // is taken, then dropped again when the mouse returns to (2,2).
    Hold({At(1, 1, 20, 20), At(1, 1, 3, 3), At(2, 2), At(2, 1, -11, 0), At(2, 1, -8, 0), At(2, 2), At(3, 2),
          At(2, 2), At(2, 3)});
    EXPECT_EQ(canvas.pickedPoints, (std::vector{PointAt(1, 1), PointAt(2, 1), PointAt(2, 2), PointAt(2, 3)}));
    EXPECT_EQ(rig.ColourAt(At(2, 1, 0, 20)), WHITE);
}

TEST_F(CanvasTest, AnEdgePairTakesTwoGesturesUnlessTheViewMoves)
{
    Use("click 1108\nset 1048 0");
    rig.Drag({At(4, 4), At(4, 4, 20, 3)});
    // Even a pan by nothing drops the first edge, so the gesture at (1,1) starts a new pair.
    rig.Play("drag pan 0,0");
    rig.Drag({At(1, 1), At(1, 1, 20, 9)});
    EXPECT_EQ(rig.ColourAt(At(1, 1, 20, 0)), 0x00ffffU);
    EXPECT_EQ(rig.ColourAt(At(1, 1, -1, -1)), 0xffff00U);
    rig.Drag({At(3, 3), At(3, 3, -9, -20)});
    EXPECT_EQ(canvas.pickedPoints, (std::vector{PointAt(1, 1), PointAt(2, 1), PointAt(3, 3), PointAt(3, 2)}));
    // A hint lies by the middle of its edge, about five pixels off on the side to which the mouse
    // was drawn: below edge A, left of edge B.
    EXPECT_TRUE(Near(canvas.UVversPX(canvas.edgeSideHintA), At(1, 1, 40, 5).Position(), 1.5));
    EXPECT_TRUE(Near(canvas.UVversPX(canvas.edgeSideHintB), At(3, 3, -5, -40).Position(), 1.5));
}

TEST_F(CanvasTest, TheEdgePairOverlayNeedsItsVertices)
{
    rig.Click(TOOL_SYMETRIE);
    Hold({{30, 20}, {90, 20}});
    rig.Play("click 1108\nset 1048 0\nset 1008 0.5");
    EXPECT_TRUE(canvas.dragStartPx.IsSet());
    EXPECT_EQ(rig.ColourAt({0, 0}), GROUND);
}

} // namespace
