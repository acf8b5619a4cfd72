// The host's selections, adjacency, weld, pictures and curves.
#include "host/core/mesh/adjacency.h"
#include "host/core/mesh/selection.h"
#include "host/core/mesh/weld.h"
#include "host/core/ui/bitmap.h"
#include "host/core/ui/curve.h"
#include "host/sdk/codes.h"
#include "tests/support/checks.h"

#include <random>

namespace {

using namespace fixture;
using namespace host;

// Each later selection overlaps or joins what is already there, so the test checks both that
// duplicates are not counted and that touching runs merge.
TEST(Selection, GivesAscendingRunsBelowTheLimit)
{
    Selection selection;
    // Asks for segment 0, 1, 2 and so on until GetRange returns false, and lists both ends of each
    // run.
    const auto below = [&](int limit) {
        std::vector<int> ends;
        for (int segment = 0, a = 0, b = 0; selection.GetRange(segment, limit, &a, &b); ++segment)
            ends.insert(ends.end(), {a, b});
        return ends;
    };
    selection.SelectAll(5, 9);
    selection.Select(1);
    selection.Select(6);
    // SelectAll leaves out its second argument, so 5 to 8 are four elements. Element 1 makes five,
    // and selecting 6 again adds none.
    EXPECT_EQ(selection.GetCount(), 5);
    // Ends are inclusive and cut at the limit: the run 5 to 8 is given as 5 to 6 below 7, and is
    // dropped altogether below 5.
    EXPECT_EQ(below(7), (std::vector{1, 1, 5, 6}));
    EXPECT_EQ(below(5), (std::vector{1, 1}));
    // Fills the gap 2 to 4, so 1 and 5 to 8 become the single run 1 to 8.
    selection.SelectAll(2, 5);
    EXPECT_EQ(below(100), (std::vector{1, 8}));
}

TEST(Adjacency, ReportsEdgesAndPolygonsInOrder)
{
    const std::vector<CPolygon> polygons{{0, 1, 2, 3}, {1, 0, 4, 4}, {0, 1, 5, 5}, {6, 6, 7, 6}};
    Selection some;
    some.SelectAll(1, 3);
    const Adjacency all(8, polygons);
    const Adjacency within(8, polygons, &some);
    // Emptied after `within` was built from it: the expectations below hold only if the
    // constructor has already taken what it needs from the selection.
    some.DeselectAll();
    const auto on = [](const Adjacency& adjacency, int a, int b) {
        std::pair<int, int> found;
        adjacency.GetEdgePolys(a, b, &found.first, &found.second);
        return found;
    };
    // Three polygons share the edge 0-1. The lowest two numbers are given, whichever way round the
    // edge is asked for.
    EXPECT_EQ(on(all, 1, 0), std::pair(0, 1));
    EXPECT_EQ(on(within, 0, 1), std::pair(1, 2));
    EXPECT_EQ(on(all, 1, 4), std::pair(1, -1));
    // Polygon 3 runs along 6-7 and back again, yet counts once, so the second place stays -1.
    EXPECT_EQ(on(all, 6, 7), std::pair(3, -1));
    // In turn a quad's diagonal, the repeated corner of a triangle, a point just past the eight
    // that exist, and a negative one.
    for (const auto& [a, b] : {std::pair(0, 2), {4, 4}, {0, 8}, {-1, 0}})
        EXPECT_EQ(on(all, a, b), std::pair(-1, -1)) << a << '-' << b;
    EXPECT_EQ(all.Around(6).size(), 1U);
}

TEST(Weld, AgreesWithComparingEveryPair)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> stray(-2e-5, 2e-5);
    // At 4e9 neighbouring doubles lie about 4.8e-7 apart, so x keeps only coarse steps of the
    // stray. At 1e14 and beyond the stray is lost and points differ in y and z alone.
    for (const double centre : {0.0, -731.25, 4e9, 1e14, 1e308}) {
        std::vector<LVector> points(1500);
        std::generate(points.begin(), points.end(), [&] {
            return LVector{centre + stray(random), stray(random), random() % 4 == 0 ? stray(random) : 0.0};
        });
        std::vector<LVector> kept;
        std::vector<int> expected;
        for (const LVector& p : points) {
            // The first kept point within reach wins, not the nearest, so the order matters.
            // Points at 0, 0.8e-6 and 1.6e-6 on a line give 0, 0, 1: the third is too far from the
            // first, and the second was not kept.
            const auto near = std::find_if(kept.begin(), kept.end(),
                                           [&](const LVector& q) { return Length(p - q) <= 1e-6; });
            // With no match this is the size of `kept`, which is the index the point gets when it
            // is pushed below.
            expected.push_back(static_cast<int>(near - kept.begin()));
            if (near == kept.end())
                kept.push_back(p);
        }
        EXPECT_EQ(MergePoints(points, WELD_TOLERANCE), expected) << centre;
        EXPECT_EQ(points, kept) << centre;
    }
}

TEST(Weld, KeepsDegeneratePolygonsAndPointsThatAreNoNumbers)
{
    // Points 0, 2 and 4 merge into 0, while the NaN and the infinite point survive as 1 and 2. The
    // first polygon shrinks to one point but must stay in the list, so that polygon numbers do not
    // shift.
    std::vector<LVector> points{{1, 1}, {NAN, 0}, {1, 1}, {INFINITY, 0}, {1, 1 + 1e-13}};
    std::vector<CPolygon> polygons{{4, 2, 0, 4}, {3, 2, 1, 0}};
    Weld(points, polygons);
    EXPECT_EQ(polygons, (std::vector<CPolygon>{{0, 0, 0, 0}, {2, 0, 1, 0}}));
}

TEST(Bitmap, BlitBlendsByAlphaAndSurvivesInit)
{
    Bitmap source;
    Bitmap target;
    ClipMap from;
    ClipMap to;
    // Both clip maps are attached before their bitmaps have a size. The expected colours come out
    // only if they see what Init, Clear and SetAlphaPixel do later.
    from.Init(&source, source.AddChannel(true, false));
    to.Init(&target, nullptr);
    source.Init(256, 1, sdk::DEPTH_RGB, 0);
    source.Clear(255, 10, 255);
    Bitmap* const alpha = source.AddChannel(true, false);
    for (int x = 0; x < 256; ++x)
        source.SetAlphaPixel(alpha, x, 0, x);
    target.Init(250, 1, sdk::DEPTH_RGB, 0);
    target.Clear(64, 200, 0);

    to.BeginDraw();
    to.SetDrawMode(sdk::DRAW_MODE_BLEND, 255);
    // At -6, target x shows source column x + 6, so alphas 6 to 255 cover the 250 pixels. The
    // extreme positions must draw nothing, although INT_MAX plus the width does not fit an int.
    for (const int x : {-6, INT_MIN, INT_MAX})
        to.Blit(x, 0, from, 0, 0, 256, 1, 0);
    to.EndDraw();
    for (int x = 0; x < 250; ++x) {
        std::array<std::uint16_t, 3> rgb{};
        target.GetPixel(x, 0, &rgb[0], &rgb[1], &rgb[2]);
        // At x = 0 the alpha is 6: red is 64 + 191 * 6 / 255 = 68.49, so 68, and green is 200 -
        // 190 * 6 / 255 = 195.53, so 196.
        const auto mixed = [x](int dst, int src) {
            return std::uint16_t(std::lround(dst + (src - dst) * (x + 6) / 255.0));
        };
        ASSERT_EQ(rgb, (std::array{mixed(64, 255), mixed(200, 10), mixed(0, 255)})) << x;
    }
}

TEST(Bitmap, LinesAreClippedWhereverTheyEnd)
{
    const auto drawn = [](int x1, int y1, int x2, int y2) {
        Bitmap bitmap;
        bitmap.Init(4, 3, sdk::DEPTH_RGB, 0);
        bitmap.SetPen(0, 0, 1);
        bitmap.Line(x1, y1, x2, y2);
        std::string picture;
        for (const Pixel pixel : bitmap.Pixels())
            picture += pixel & 1 ? '#' : '.';
        return picture;
    };
    // Four characters make a row: nothing in row 0, x 0 and 1 in row 1, x 2 and 3 in row 2.
    EXPECT_EQ(drawn(3, 2, 0, 1), "....##....##");
    // The span between these ends exceeds an int, yet the line must still pass exactly through (0,
    // 0), (1, 1) and (2, 2).
    EXPECT_EQ(drawn(INT_MIN, INT_MIN, INT_MAX, INT_MAX), "#....#....#.");
    EXPECT_EQ(drawn(2, INT_MAX, 2, 1), "......#...#.");
    EXPECT_EQ(drawn(-5, -1, 9, -1), "............");
}

TEST(Curve, GivesThePointWhoseXIsAsked)
{
    for (const double reach : {0.0, 0.4, 0.9}) {
        Curve curve;
        curve.GetKnot(0)->rightTangent = {reach, 0.0};
        curve.GetKnot(1)->leftTangent = {-reach, 0.0};
        for (int step = 0; step <= 20; ++step) {
            const double s = step / 20.0;
            // The x of a cubic Bézier curve from (0, 0) to (1, 1) with handles at (reach, 0) and
            // (1 - reach, 1). Its y is s * s * (3 - 2 * s) for each reach, so GetPoint has to
            // solve x for s. With reach 0 both agree and the curve is a straight line.
            const double x = 3 * s * (1 - s) * ((1 - s) * reach + s * (1 - reach)) + s * s * s;
            EXPECT_TRUE(Near(curve.GetPoint(x), {x, s * s * (3 - 2 * s)})) << reach;
        }
    }
}

TEST(Curve, HandlesStayWhereTheCurveIsAFunction)
{
    Curve curve;
    curve.DragHandle(1, Curve::Handle::Position, {0.5, 3.0});
    // Knot 0 cannot pass knot 1 at x 0.5, and heights are held between 0 and 1, so the two knots
    // end up as an upright step.
    curve.DragHandle(0, Curve::Handle::Position, {0.9, -1.0});
    curve.DragHandle(0, Curve::Handle::RightTangent, {0.1, 0.25});
    // The handle was dragged left of its own knot, so its x is held at 0.5 while its y is free.
    EXPECT_EQ(curve.HandlePosition(0, Curve::Handle::RightTangent), LVector(0.5, 0.25));
    EXPECT_EQ(curve.GetPoint(0.4).y, 0.0);
    EXPECT_EQ(curve.GetPoint(0.5).y, 1.0);
}

} // namespace
