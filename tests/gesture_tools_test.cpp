// Mirror, straighten, deform and the scalpel, each run by its gesture. None of them heeds "Pin border".
#include "tests/support/checks.h"
#include "tests/support/rig.h"

#include <complex>

namespace {

using namespace fixture;
using Complex = std::complex<double>;

// Noise rules out results that hold on an even grid alone. Splitting and shuffling leave the point
// numbers in place, which the scalpel's paths count on.
Mesh Irregular()
{
    return Shuffled(Split(Sheet{.noise = 0.25}.Build(), {2, 9}), 7);
}

Complex ToComplex(const LVector& v)
{
    return {v.x, v.y};
}

// Canvas positions are in mesh units, 1000 to one UV unit.
Complex UvAt(Rig& rig, Pixel pixel)
{
    return ToComplex(rig.Canvas().PXversUV(pixel.Position())) / 1000.0;
}

template <class Map>
Mesh MappedInPlane(const Mesh& mesh, Map map)
{
    return Mapped(mesh, [&](LVector uv, int) {
        const Complex z = map(ToComplex(uv));
        return LVector(z.real(), z.imag());
    });
}

TEST(Mirror, ReflectsAcrossTheLineAndApplyRepeatsIt)
{
    Rig rig(Irregular());
    rig.Set(PIN_BORDER, 1);
    rig.Click(TOOL_SYMETRIE);
    const Complex a = UvAt(rig, {100, 5});
    const Complex line = UvAt(rig, {300, 505}) - a;
    rig.Drag({{100, 5}, {200, 5}, {300, 505}});
    // Dividing by the line turns it onto the real axis, where conj mirrors; multiplying turns it
    // back. With a = 0 and line = i, the point 1 + 2i becomes 2 - i, then 2 + i, then -1 + 2i.
    EXPECT_TRUE(SameUvs(
        rig.Now(), MappedInPlane(rig.before, [&](Complex z) { return a + conj((z - a) / line) * line; })));
    rig.Click(APPLY_TOOL);
    EXPECT_TRUE(SameUvs(rig.Now(), rig.before));
}

TEST(Straighten, TurnsTheLineToTheNearerAxisAboutItsMiddle)
{
    // The first line runs 200 across and 100 down, 26.6 degrees off the horizontal, and is turned
    // back by that. The last runs 500 across and 1000 down, at 63.4 degrees, so it goes on by 26.6
    // to the vertical.
    for (const auto& [end, angle] : {std::pair(Pixel{300, 105}, -std::atan(0.5)),
                                     {{-100, 105}, std::atan(0.5)},
                                     {{200, -195}, -std::atan(0.5)},
                                     {{600, 1005}, std::atan(0.5)}}) {
        Rig rig(Sheet{}.Build());
        rig.Set(PIN_BORDER, 1);
        rig.Click(TOOL_ROTATION);
        const Complex middle = (UvAt(rig, {100, 5}) + UvAt(rig, end)) / 2.0;
        const Complex turn = std::polar(1.0, angle);
        rig.Drag({{100, 5}, end});
        EXPECT_TRUE(SameUvs(
            rig.Now(), MappedInPlane(rig.before, [&](Complex z) { return middle + (z - middle) * turn; })))
            << end.x;
    }
}

TEST(LineTools, RefuseALineWithoutLength)
{
    Rig rig(Irregular());
    // The second drag wanders off but ends where it began. The two ends are what counts, so
    // neither line has a direction, and nothing may be committed.
    rig.Play("click 1106\nclick 1011\ndrag 40,40\nclick 1107\ndrag 40,40 90,90 40,40");
    EXPECT_EQ(rig.document.Revision(), 0);
}

TEST(Deform, EachVariantLagsOneEventBehindTheMouse)
{
    // The drag's last position never counts. An incremental brush stays at the press for the near position,
    // and after the far one it jumps to the mouse.
    const std::vector<Pixel> drag{{250, 240}, {248, 243}, {248, 243}, {230, 255},
                                  {215, 262}, {205, 280}, {400, 100}};
    const Complex press(250, 240);
    const Complex near(248, 243);
    const Complex far(230, 255);
    const Complex jump(215, 262);
    const Complex last(205, 280);
    using Weight = std::function<double(Complex fromBrush)>;
    const auto incremental = [&](auto step) {
        return [&, step](Complex p, const Weight& w) {
            // The weight is taken at the place to which the point has already moved. In the plain
            // drag, the pair of press and near moves a point by (-2, 3) * 0.25 = (-0.5, 0.75)
            // times its weight. The repeated position 248,243 makes a single step.
            for (const auto& [brush, mouse] :
                 {std::pair(press, press), {press, near}, {press, far}, {jump, jump}, {jump, last}})
                p += step(p, brush, mouse) * w(p - brush);
            return p;
        };
    };
    struct Case {
        const char* settings;
        const char* keys;
        std::function<Complex(Complex, const Weight&)> expected;
    };
    const std::vector<Case> cases{
        {"set 1070 0", "",
         [&](Complex p, const Weight& w) { return p + (last - press) * 0.5 * w(p - press); }},
        {"set 1070 0\nset 1067 1069", "",
         [&](Complex p, const Weight& w) { return p + (press - p) * (0.45 * 0.5 * 1.5 * w(p - press)); }},
        {"", "", incremental([](Complex, Complex brush, Complex mouse) { return (mouse - brush) * 0.25; })},
        {"set 1067 1069", "ctrl",
         incremental([](Complex p, Complex, Complex mouse) { return (mouse - p) * 0.015; })},
        {"set 1067 1069", "",
         incremental([](Complex p, Complex, Complex mouse) { return (p - mouse) * 0.015; })},
    };
    for (const Case& c : cases) {
        // The hole puts a border under the brush.
        Rig rig(Shuffled(Split(Without(Sheet{.noise = 0.25}.Build(), {14}), {2, 9}), 7));
        rig.Play(std::string("set 1042 1\nclick 1110\nset 1014 100\nset 1016 0.5\n") + c.settings);
        // The curve is read from the rim inwards: with a radius of 100, a point 25 pixels from the
        // brush reads it at 0.75 and the centre at 1.
        const auto weight = [&](Complex fromBrush) {
            return rig.Canvas().falloff->GetPoint(1.0 - abs(fromBrush) / 100).y;
        };
        // The expectation is worked out in pixels, so a UV is turned into pixels, moved and turned
        // back.
        const Complex origin = UvAt(rig, {0, 0});
        const double perPixel = (UvAt(rig, {100, 0}) - origin).real() / 100;
        rig.Drag(drag, c.keys);
        EXPECT_FALSE(rig.Unchanged());
        EXPECT_TRUE(SameUvs(rig.Now(), MappedInPlane(rig.before,
                                                     [&](Complex z) {
                                                         return c.expected((z - origin) / perPixel, weight) *
                                                                    perPixel +
                                                                origin;
                                                     })))
            << c.settings << c.keys;
    }
}

/// The sheet's points are numbered row by row, seven to a row.
class Scalpel : public testing::Test {
protected:
    // Neighbours in `path` have to be joined by an edge, which means a difference of 1 within a
    // row or of 7 between rows.
    static void Cut(Rig& rig, const std::vector<int>& path)
    {
        std::vector<LVector> uvs(path.size());
        std::transform(path.begin(), path.end(), uvs.begin(),
                       [&](int point) { return PointUvs(rig.before)[point]; });
        rig.Play("click 1109\nset 1039 0.5");
        rig.DragUvs(uvs);
    }

    /// Whether the corners at `opened` points, and only those, have moved by half a percent.
    static testing::AssertionResult OpenAt(Rig& rig, const std::vector<int>& opened)
    {
        const Mesh after = rig.Now();
        return CornersAre(after, [&](int i, int slot) {
            const LVector old = rig.before.uvw[i][slot];
            const bool moves = std::count(opened.begin(), opened.end(), after.polygons[i][slot]) > 0;
            // Takes over the direction in which the corner went and tests the distance alone, 0.5
            // / 100 = 0.005. A corner that should have moved but did not gets a made-up direction,
            // as a zero vector has none, and so fails.
            const LVector way = after.uvw[i][slot] - old;
            return moves ? old + (way == LVector() ? LVector(1, 0) : Normalized(way)) * 0.005 : old;
        });
    }
};

TEST_F(Scalpel, ACutAcrossAnIslandLeavesTwo)
{
    Rig rig(Irregular());
    // Runs from the top row to the bottom one, with a sidestep from 17 to 18. Both ends are on the
    // border, so they open too.
    const std::vector<int> path{3, 10, 17, 18, 25, 32, 39};
    Cut(rig, path);
    EXPECT_EQ(rig.document.Islands().Count(), 2);
    EXPECT_TRUE(OpenAt(rig, path));
}

TEST_F(Scalpel, EachSideMovesAwayAlongTheBisectorAndInnerEndsStayClosed)
{
    Rig rig(Sheet{}.Build());
    Cut(rig, {8, 9, 16});
    Mesh expected = rig.before;
    // The path goes right, then down, and turns at point 9. Quad 7 alone lies inside the turn and
    // moves left and down by 0.005 / sqrt(2), about 0.0035 each way; the three quads outside it
    // move the opposite way. Points 8 and 16 are inner ends.
    const LVector offset = Normalized({-1, 1}) * 0.005;
    expected.uvw[7].b += offset;
    for (const auto& [polygon, slot] : {std::pair(1, 2), {2, 3}, {8, 0}})
        expected.uvw[polygon][slot] += -offset;
    EXPECT_TRUE(SameUvs(rig.Now(), expected));
}

TEST_F(Scalpel, AClosedPathMovesItsClosingPointOnce)
{
    Rig rig(Irregular());
    // The loop encloses one quad. Point 22 is both first and last in the path, and moving it at
    // both would double its shift to 0.01.
    Cut(rig, {22, 23, 30, 29, 22});
    EXPECT_EQ(rig.document.Islands().Count(), 2);
    EXPECT_TRUE(OpenAt(rig, {22, 23, 30, 29}));
}

TEST_F(Scalpel, ABorderEdgeOpensTheSameWayWhereverTheIslandLies)
{
    for (const double v : {2.0, -2.0}) {
        Rig rig(Sheet{.origin = {0.1, v}}.Build());
        // Edge 1-2 lies on the border and has a quad on one side only. The sign of v must not
        // decide which way that quad moves.
        Cut(rig, {1, 2, 9});
        EXPECT_TRUE(Near(rig.Now().uvw[1].b - rig.before.uvw[1].b, Normalized({-1, 1}) * 0.005)) << v;
    }
}

TEST_F(Scalpel, TwoWeldedCornersOfAQuadMoveTogether)
{
    Mesh mesh = Sheet{}.Build();
    // Corners c and d are different points, 36 and 35, that now share one UV. The cut runs through
    // 36 alone, yet d has to follow.
    mesh.uvw[24].d = mesh.uvw[24].c;
    Rig rig(mesh);
    Cut(rig, {29, 36});
    EXPECT_NE(rig.Now().uvw[24].c, rig.before.uvw[24].c);
    EXPECT_EQ(rig.Now().uvw[24].d, rig.Now().uvw[24].c);
}

TEST_F(Scalpel, AWalkThatMissesTheNextEdgeListsNothing)
{
    Rig rig(Sheet{}.Build());
    const Mesh& mesh = rig.before;
    Neighbor adjacency;
    adjacency.Init(CountOf(mesh.points), mesh.polygons.data(), CountOf(mesh.polygons), nullptr);
    // Around point 9 lie quads 1, 2, 7 and 8. Edges 8-9 and 9-10 part them into 7 and 8 on one
    // side and two on the other. Point 25 is no neighbour of 9, so the walk finds no match and
    // both lists stay empty.
    for (const auto& [next, expected] : {std::pair(10, std::vector{7, 8}), {25, {}}}) {
        std::vector<int> positive;
        std::vector<int> negative;
        EXPECT_EQ(rig.Editor().BistouriTour(adjacency, mesh.polygons.data(), mesh.points.data(), 8, 9, next,
                                            positive, negative),
                  next == 10);
        EXPECT_EQ(positive, expected);
        EXPECT_EQ(negative.size(), expected.size());
    }
}

TEST_F(Scalpel, SkipsWhereThePathLeavesTheEdgesAndRefusesOtherMeshesPaths)
{
    Rig rig(Sheet{}.Build());
    rig.Click(TOOL_BISTOURI);
    const auto point = [&](int number) {
        return rig.Canvas().pixelIndex.FirstAt(rig.PixelOf(PointUvs(rig.before)[number]));
    };
    // One point makes no edge, and 42 is past the last point, 41, so both paths are refused. From
    // 9 to 25 there is no edge, so that path is committed without moving a corner.
    for (const auto& [path, commits] : {std::pair(std::vector{point(8)}, 0),
                                        {{point(1), point(8), 42}, 0},
                                        {{point(8), point(9), point(25)}, 1}}) {
        rig.Canvas().pickedPoints = path;
        rig.Click(APPLY_TOOL);
        EXPECT_EQ(rig.document.Revision(), commits);
        EXPECT_TRUE(SameUvs(rig.Now(), rig.before));
    }
}

} // namespace
