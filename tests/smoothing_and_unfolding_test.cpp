// The host's smoothing and unfolding.
#include "host/core/mesh/islands.h"
#include "host/core/mesh/selection.h"
#include "host/core/mesh/smoothing.h"
#include "host/core/mesh/unfold.h"
#include "tests/support/checks.h"

#include <numbers>

namespace {

using namespace fixture;

// Smooths one UV per object point and hands it back to all the corners there, so it suits meshes
// without seams. All four slots are written, which keeps a triangle's repeated corner in step.
Mesh Smoothed(Mesh mesh, double strength)
{
    std::vector<LVector> uvs = PointUvs(mesh);
    host::Smooth(uvs, mesh.polygons, strength, 10);
    for (int i = 0; i < CountOf(mesh.polygons); ++i)
        for (int slot = 0; slot < sdk::CORNER_SLOTS; ++slot)
            mesh.uvw[i][slot] = uvs[mesh.polygons[i][slot]];
    return mesh;
}

bool UnfoldAll(Mesh& mesh, bool pin = false)
{
    host::Selection all;
    all.SelectAll(0, CountOf(mesh.polygons));
    return host::Unfold(mesh.points, mesh.polygons, mesh.uvw, all, pin);
}

// Faces that are turned over count as negative and cancel others, so an unchanged sum alone does
// not prove that nothing folded.
double Area(const Mesh& mesh)
{
    double area = 0.0;
    for (int i = 0; i < CountOf(mesh.polygons); ++i)
        area += SignedUvArea(mesh.uvw[i], mesh.polygons[i]);
    return area;
}

Mesh Fan(int triangles)
{
    const auto rim = [=](int i) {
        // The remainder makes the last rim point equal the first to the bit. FromFaces joins only
        // exactly equal corners, and sin(2 * pi) is not quite 0 in doubles, so the fan would
        // otherwise stay open.
        const double angle = 2 * std::numbers::pi * (i % triangles) / triangles;
        return LVector(std::cos(angle), std::sin(angle));
    };
    std::vector<std::vector<LVector>> faces(triangles);
    for (int i = 0; i < triangles; ++i)
        faces[i] = {{0.1, 0.0}, rim(i), rim(i + 1)};
    return FromFaces(faces);
}

TEST(Smoothing, RemovesNoiseByTheStrength)
{
    const Mesh noisy = Shuffled(Sheet{.columns = 14, .rows = 12, .noise = 0.3}.Build(), 2);
    const auto roughness = [](const Mesh& mesh) {
        double sum = 0.0;
        // This sum of corners is zero for a parallelogram, as each cell is without noise, so only
        // the noise is measured. Starting the quad at another corner merely flips its sign.
        for (const UVWStruct& r : mesh.uvw)
            sum += Length(r.a - r.b + r.c - r.d);
        return sum;
    };
    EXPECT_EQ(Smoothed(noisy, 0.0).uvw, noisy.uvw);
    EXPECT_LT(roughness(Smoothed(noisy, 1.0)), 0.15 * roughness(noisy));
    EXPECT_GT(roughness(Smoothed(noisy, 0.05)), 0.5 * roughness(noisy));
}

TEST(Smoothing, NoIslandCollapsesOrTurnsOver)
{
    // Takes an L-shaped notch out of the sheet, open at row 0, to give a concave border.
    const Mesh notched = Without(Sheet{.noise = 0.2}.Build(), {2, 8, 14, 15});
    // The single quad, the strip one row high and the lone triangle have no inner points, so here
    // smoothing has nothing but a border to work on.
    for (const Mesh& island : {Sheet{1, 1}.Build(), Sheet{.columns = 9, .rows = 1, .noise = 0.2}.Build(),
                               Fan(3), Fan(7), Without(Fan(3), {1, 2}), notched,
                               Split(Sheet{1, 1}.Build(), {0}), Split(Sheet{2, 2}.Build(), {0, 1, 2, 3})}) {
        const Mesh result = Smoothed(island, 1.0);
        EXPECT_NEAR(Area(result) / Area(island), 1.0, 0.15);
        for (int i = 0; i < CountOf(result.polygons); ++i)
            EXPECT_GT(SignedUvArea(result.uvw[i], result.polygons[i]), 0.0);
    }
}

TEST(Unfolding, RecoversAFlatSurfaceWhateverItsFaces)
{
    const Mesh noisy = Sheet{.columns = 7, .rows = 6, .noise = 0.2}.Build();
    // The second quad is concave at (0.2, 0.5), the corner where the first one fills it.
    const Mesh dart =
        FromFaces({{{0, 0}, {0.2, 0.5}, {0, 1}, {-1, 0.5}}, {{0, 0}, {1, 0.5}, {0, 1}, {0.2, 0.5}}});
    for (Mesh mesh :
         {Shuffled(Split(noisy, {0, 8, 20}), 1), Without(noisy, {8, 9, 16, 26}), Reversed(noisy, 10), dart}) {
        const double area = Area(mesh);
        ASSERT_TRUE(UnfoldAll(mesh));
        // Unfolding may turn and scale the sheet, so one edge sets the scale. The distances from
        // one fixed corner are then compared, which no rotation changes.
        const double scale = Length(mesh.uvw[0].b - mesh.uvw[0].a) /
                             Length(mesh.points[mesh.polygons[0].b] - mesh.points[mesh.polygons[0].a]);
        for (int i = 0; i < CountOf(mesh.polygons); ++i) {
            const CPolygon& f = mesh.polygons[i];
            EXPECT_NEAR(Length(mesh.uvw[i].c - mesh.uvw[0].a),
                        scale * Length(mesh.points[f.c] - mesh.points[mesh.polygons[0].a]), 1e-7);
        }
        EXPECT_NEAR(Area(mesh) / area, 1.0, 0.03);
    }
}

TEST(Unfolding, KeepsEachIslandsCentreAreaHandednessAndRotation)
{
    const Mesh wavy = Shuffled(Sheet{.columns = 24, .rows = 24, .noise = 0.15, .bulge = 0.12}.Build(), 3);
    for (const double handedness : {1.0, -1.0}) {
        // With handedness 1 this is a quarter turn; with -1 it swaps u and v, which mirrors the
        // map. The mirrored map must come out mirrored as well.
        const Mesh before = Mapped(wavy, [=](LVector uv, int) { return LVector(uv.y * -handedness, uv.x); });
        // Both copies have the same UVs but points of their own, so they must be solved as
        // separate islands although they overlap.
        Mesh stacked = Joined(before, before);
        ASSERT_TRUE(UnfoldAll(stacked));
        Mesh after = before;
        // The second copy's records are the last ones, as Joined appends them.
        std::copy_n(stacked.uvw.end() - CountOf(after.uvw), after.uvw.size(), after.uvw.begin());

        EXPECT_GT(MeasureQuality(before).stretch, 1.5);
        EXPECT_LT(MeasureQuality(after).stretch, 1.08);
        EXPECT_EQ(MeasureQuality(after).turnedOver, MeasureQuality(before).turnedOver);
        EXPECT_NEAR(Area(after), Area(before), EXACT_ENOUGH);
        const std::vector<LVector> from = PointUvs(before);
        const std::vector<LVector> to = PointUvs(after);
        LVector drift;
        LVector torque;
        for (int i = 0; i < CountOf(from); ++i) {
            drift += to[i] - from[i];
            // A turn by an angle t would add sin(t) times the squared distance from the centre for
            // each point, so a zero sum means no net rotation. The common centre drops out, since
            // its cross product with itself is zero.
            torque += Cross(from[i], to[i]);
        }
        EXPECT_TRUE(Near(drift, {}));
        EXPECT_TRUE(Near(torque, {}));
    }
}

TEST(Unfolding, APinnedBorderStaysAndNothingFolds)
{
    // Bent into a horseshoe, the border is so concave that a plain conformal map would cross it.
    const Mesh before = Mapped(Sheet{.columns = 10, .rows = 8, .bulge = 0.1}.Build(), [](LVector uv, int) {
        // The angle 8 * u runs from 0.8 to 5.6, about 275 degrees, at radii from 0.1 to 0.6. The
        // minus sign keeps the sheet's handedness, so no triangle starts out turned over.
        return LVector(std::cos(8 * uv.x), -std::sin(8 * uv.x)) * uv.y;
    });
    Mesh after = before;
    ASSERT_TRUE(UnfoldAll(after, true));
    EXPECT_EQ(MeasureQuality(after).turnedOver, 0);
    EXPECT_LT(MeasureQuality(after).stretch, MeasureQuality(before).stretch);
    for (int point = 0; point < 99; ++point) {
        // There are 11 points to a row and 9 rows: 0 to 10 and 88 to 98 are the outer rows, and
        // remainders 0 and 10 the outer columns. Border points must match exactly, and inner ones
        // must have moved.
        const bool onBorder = point < 11 || point >= 88 || point % 11 == 0 || point % 11 == 10;
        EXPECT_EQ(PointUvs(after)[point] == PointUvs(before)[point], onBorder) << point;
    }
}

TEST(Unfolding, UntanglesTheInsideOfAPinnedBorder)
{
    Mesh mesh = Sheet{.columns = 8, .rows = 8, .bulge = 1.5}.Build();
    const sdk::Box box = BoxOf(PointUvs(mesh));
    mesh = Mapped(mesh, [&](LVector uv, int) {
        const LVector fromCentre = uv - box.Centre();
        // The border lies 0.3 and 0.25 from the centre and the outermost inner points 0.225 and
        // 0.1875, so just the inside is turned by half a circle, tangling the cells next to the
        // border.
        return std::abs(fromCentre.x) < 0.29 && std::abs(fromCentre.y) < 0.24 ? box.Centre() - fromCentre
                                                                              : uv;
    });
    ASSERT_TRUE(UnfoldAll(mesh, true));
    EXPECT_EQ(MeasureQuality(mesh).turnedOver, 0);
}

TEST(Unfolding, TwoSidedFacesUnfoldAsOne)
{
    Mesh single = Sheet{.noise = 0.2, .bulge = 0.1}.Build();
    Mesh twoSided = WithBacks(single);
    ASSERT_TRUE(UnfoldAll(single) && UnfoldAll(twoSided));
    // The backs are added to the unfolded single sheet, so each back corner must lie on its front
    // one.
    EXPECT_TRUE(SameUvs(twoSided, WithBacks(single)));
}

TEST(Unfolding, ACutInAFlatSurfaceStaysOpen)
{
    Mesh mesh = Sheet{2, 2}.Build();
    // Moves point 1 in one of its two quads, which opens the edge from the border to the middle
    // point. The flat surface would let both sides meet again, but the nine points must still give
    // ten UV vertices.
    mesh.uvw[1].a.x += 0.02;
    ASSERT_TRUE(UnfoldAll(mesh));
    EXPECT_EQ(host::FindUvVertices(mesh.polygons, mesh.uvw).vertexCount, 10);
}

TEST(Unfolding, CopesWithBadFacesAndLeavesWhatItCannotSolve)
{
    // A flat sheet with an edge of no length, a triangle of no area, and a fin standing on an inner edge.
    Mesh bad = Sheet{.noise = 0.2}.Build();
    // Only 3D points change from here on; the UVs stay those of the regular sheet. Point 23 ends
    // up halfway between 24 and 31, so three corners of quad 17 lie on one line.
    bad.points[8] = bad.points[9];
    bad.points[23] = (bad.points[24] + bad.points[31]) * 0.5;
    bad.points.emplace_back(0.5, 0.25, 0.1);
    const std::vector<LVector> uvs = PointUvs(bad);
    // The edge 11-18 already has a quad on each side, so this triangle, with the new point 42, is
    // the third polygon on it.
    bad.polygons.push_back({11, 18, 42, 42});
    bad.uvw.push_back({uvs[11], uvs[18], {0.55, 0.25}, {0.55, 0.25}});
    EXPECT_TRUE(UnfoldAll(bad));
    const std::vector<LVector> unfolded = PointUvs(bad);
    // Compares three corners of the sheet with the fourth. No scale is needed, as the UVs started
    // at the size of the 3D points and unfolding keeps the area.
    for (const int corner : {6, 35, 41})
        EXPECT_NEAR(Length(unfolded[corner] - unfolded[0]), Length(bad.points[corner] - bad.points[0]), 0.03);

    const LVector a(0, 0);
    const LVector b(1, 0);
    const LVector c(0, 1);
    const LVector top(0.3, 0.3);
    // Each edge has two faces here, so the surface has no border along which to open it.
    const Mesh closed = FromFaces({{a, c, b}, {a, b, top}, {b, c, top}, {c, a, top}});
    for (const Mesh& hopeless :
         {closed, Mapped(Sheet{}.Build(), [](LVector, int) { return LVector(0.5, 0.5); })}) {
        Mesh alone = hopeless;
        EXPECT_FALSE(UnfoldAll(alone));
        EXPECT_EQ(alone.uvw, hopeless.uvw);
        Mesh withAnother = Joined(hopeless, Sheet{.bulge = 0.1}.Build());
        // One solvable island is enough for true, while the other keeps its UVs to the bit. The
        // comparison covers just the polygons of `hopeless`, which come first in the joined mesh.
        EXPECT_TRUE(UnfoldAll(withAnother));
        EXPECT_TRUE(SameUvs(hopeless, withAnother, 0.0));
    }
}

} // namespace
