// The layout transfer.
#include "tests/support/checks.h"
#include "tests/support/rig.h"

namespace {

using namespace fixture;

// Both sheets have 4 x 3 = 12 quads and 5 x 4 = 20 points but differ in place, proportions and
// noise, so a copied layout can be told from the one it replaces.
constexpr Sheet SOURCE{
    .columns = 4, .rows = 3, .origin = {0.1, 0.1}, .size = {0.3, 0.3}, .noise = 0.2, .seed = 1};
constexpr Sheet TARGET{
    .columns = 4, .rows = 3, .origin = {0.6, 0.3}, .size = {0.35, 0.25}, .noise = 0.2, .seed = 2};

/// A sheet without any symmetry, so that just one match is right.
Mesh Lopsided(const Sheet& sheet)
{
    return Split(Without(sheet.Build(), {3}), {4});
}

// Averages the polygon centres, so a polygon counts once whatever its area. The mesh must not be
// empty, as the sum is divided by the polygon count.
LVector CentreOf(const Mesh& mesh)
{
    LVector sum;
    for (int i = 0; i < CountOf(mesh.uvw); ++i) {
        const UVWStruct& r = mesh.uvw[i];
        sum += mesh.polygons[i].IsTriangle() ? (r.a + r.b + r.c) * 0.33333 : (r.a + r.b + r.c + r.d) * 0.25;
    }
    return sum / CountOf(mesh.uvw);
}

/// Two selected regions, shuffled among polygons that are not selected, so that the object and the UV mesh
/// number them differently.
class AmongOthers : public Rig {
public:
    AmongOthers(const Mesh& regions, unsigned seed)
        : Rig(Shuffled(Joined(regions, Sheet{.origin = {2, 2}}.Build()), seed))
    {
        std::string list;
        // The points of the regions come first and keep their numbers through the shuffle, so a
        // polygon belongs to a region when its first point is below their count. At least one
        // must, or pop_back would meet an empty list.
        for (int i = 0; i < CountOf(before.polygons); ++i)
            if (before.polygons[i].a < CountOf(regions.points))
                list += std::to_string(i) + ',';
        list.pop_back();
        Play("select polygons " + list);
    }
};

/// Whether the second region is a copy of the first through `place`, point for point, and all else as it was.
template <class Place>
testing::AssertionResult Copied(Rig& rig, const Mesh& source, Place place)
{
    const std::vector<LVector> uvs = PointUvs(source);
    const Mesh after = rig.Now();
    return CornersAre(after, [&](int i, int slot) {
        // With 20 source points, point 23 is the twin of source point 3. Points 0 to 19 give a
        // negative twin and those from 40 on one past the end; both must keep their UVs.
        const int twin = after.polygons[i][slot] - CountOf(uvs);
        return twin >= 0 && twin < CountOf(uvs) ? place(uvs[twin]) : rig.before.uvw[i][slot];
    });
}

testing::AssertionResult CopiedOnto(Rig& rig, const Mesh& source, const Mesh& target)
{
    return Copied(rig, source, [&](LVector uv) { return uv + CentreOf(target) - CentreOf(source); });
}

/// Picks the edge from one UV toward another, on the side of a third.
void Pick(Rig& rig, const LVector& from, const LVector& to, const LVector& side)
{
    // The drag ends halfway along the edge and 15% of the way toward the third UV: from (0, 0) to
    // (1, 0) with side (0, 1) it stops at (0.5, 0.15). One gesture thus gives the edge, its
    // direction and the side.
    rig.DragUvs({from, from + (to - from) * 0.5 + (side - from) * 0.15});
}

TEST(Transfer, MatchesAutomaticallyInAnyNumbering)
{
    const Mesh source = Lopsided(SOURCE);
    const Mesh target = Lopsided(TARGET);
    for (unsigned seed = 0; seed < 12; ++seed) {
        // Seeds 0 and 6 pair a reversed target with object topology, 3 and 9 with UV topology; the
        // other eight leave the target as built, four for each topology.
        AmongOthers rig(Joined(source, seed % 3 == 0 ? Reversed(target, 0) : target), seed);
        rig.Click(TOOL_TRANSFERER);
        rig.Set(TRANSFER_TOPOLOGY, seed % 2 == 0 ? TOPOLOGY_OBJECT : TOPOLOGY_UV);
        rig.DragUvs({CentreOf(target)});
        EXPECT_TRUE(CopiedOnto(rig, source, target)) << seed;
        EXPECT_EQ(rig.Message(), MSG_NONE);
    }
}

TEST(Transfer, MirrorsAndPlaces)
{
    const Mesh source = Lopsided(SOURCE);
    const LVector centre = CentreOf(source);
    const LVector offset = CentreOf(Lopsided(TARGET)) - centre;
    for (const auto& mirror :
         {std::pair(MIRROR_NONE, LVector(1, 1)), {MIRROR_U, {-1, 1}}, {MIRROR_V, {1, -1}}})
        for (const auto& place : {std::pair(PLACE_TARGET_CENTRE, LVector(1, 1)),
                                  {PLACE_U_ONLY, {1, 0}},
                                  {PLACE_V_ONLY, {0, 1}},
                                  {PLACE_STAY, {0, 0}}}) {
            Rig rig(Joined(source, Lopsided(TARGET)));
            rig.Click(TOOL_TRANSFERER);
            rig.Set(TRANSFER_MIRROR, mirror.first);
            rig.Set(TRANSFER_PLACE, place.first);
            rig.DragUvs({centre + offset});
            EXPECT_TRUE(Copied(rig, source,
                               [&](LVector uv) {
                                   // Mirroring is about the source's centre, and the offset is
                                   // masked separately. With MIRROR_U and PLACE_V_ONLY, a UV 0.1
                                   // right of the centre lands 0.1 left of it, and only v takes
                                   // the offset.
                                   return centre + ((uv - centre) ^ mirror.second) + (offset ^ place.second);
                               }))
                << mirror.first << ' ' << place.first;
        }
}

TEST(Transfer, ThePickedEdgesDecideEvenWhereTheOtherCentreIsNearer)
{
    const Mesh source =
        Sheet{.columns = 6, .rows = 2, .origin = {0.0, 0.0}, .size = {0.6, 0.2}, .noise = 0.1}.Build();
    const Mesh target = Sheet{.columns = 6, .rows = 2, .origin = {0.3, 0.25}, .size = {0.9, 0.2}}.Build();
    for (const int topology : {TOPOLOGY_OBJECT, TOPOLOGY_UV}) {
        AmongOthers rig(Joined(source, target), topology);
        rig.Play("click 1108\nset 1048 0");
        rig.Set(TRANSFER_TOPOLOGY, topology);
        // A row has seven points, so the target's point 7 is at (0.3, 0.35): 0.25 from the
        // source's centre near (0.3, 0.1), but 0.45 from its own at (0.75, 0.35). Going by the
        // nearest centre would give this pick to the wrong region.
        for (const std::vector<LVector>& uvs : {PointUvs(source), PointUvs(target)})
            Pick(rig, uvs[7], uvs[8], uvs[14]);
        EXPECT_TRUE(CopiedOnto(rig, source, target));
    }
}

TEST(Transfer, ASeamInOneRegionIsRetriedOnTheObject)
{
    const Mesh source = Lopsided(SOURCE);
    Mesh target = Lopsided(TARGET);
    // Moves one corner in UV space only, so the UV meshes of the regions stop matching while their
    // object points still do.
    target.uvw[1].a.x += 0.01;
    AmongOthers rig(Joined(source, target), 3);
    rig.Play("click 1108\nset 1050 1047");
    rig.DragUvs({CentreOf(target)});
    EXPECT_TRUE(CopiedOnto(rig, source, target));
}

TEST(Transfer, AWeldedQuadKeepsItsFourthCorner)
{
    Mesh source = SOURCE.Build();
    Mesh target = TARGET.Build();
    for (Mesh* mesh : {&source, &target})
        mesh->uvw[8].d = mesh->uvw[8].c;
    Rig rig(Joined(source, target));
    rig.Play("click 1108\nset 1050 1047");
    rig.DragUvs({CentreOf(target)});
    // Checked first because polygon 20, which is the target's polygon 8 after the source's 12, was
    // welded before the transfer too. Without a commit the next check would prove nothing.
    ASSERT_EQ(rig.document.Revision(), 1);
    EXPECT_EQ(rig.Now().uvw[20].d, rig.Now().uvw[20].c);
}

TEST(Transfer, SaysWhyItRefuses)
{
    struct Case {
        Mesh target;
        const char* script;
        int message;
    };
    const Mesh twin = TARGET.Build();
    const Mesh third = Joined(twin, Sheet{.origin = {2, 2}}.Build());
    const Mesh strip = Sheet{12, 1, TARGET.origin, TARGET.size}.Build();
    // Polygons 0 to 11 are the source. Selecting 0-22 leaves 12 against 11; the strip also has 12
    // polygons, but 13 x 2 = 26 points against 20; the selection ending in 16 takes four polygons
    // from each sheet, arranged differently.
    const std::vector<Case> cases{
        {third, "drag 1,1", MSG_TWO_PIECES},
        {third, "set 1050 1047\ndrag 1,1", MSG_TWO_UV_REGIONS},
        {twin, "select islands 0\ndrag 1,1", MSG_TWO_PIECES},
        {twin, "select polygons 0-22\ndrag 1,1", MSG_POLYGON_COUNTS},
        {strip, "drag 1,1", MSG_POINT_COUNTS},
        {strip, "set 1050 1047\ndrag 1,1", MSG_POINT_COUNTS},
        {twin, "select polygons 0-3,12-14,16\ndrag 1,1", MSG_MATCH_FAILED},
        {twin, "set 1048 0\ndrag 1,1\ndrag 1,1\nclick 1011", MSG_MATCH_FAILED},
        {twin, "set 1048 0\nclick 1011", MSG_PICK_FOUR_POINTS},
        {twin, "select polygons 0\ndrag 1,1", MSG_PICK_TARGET},
    };
    for (const Case& c : cases) {
        Rig rig(Joined(SOURCE.Build(), c.target));
        rig.Play(std::string("click 1108\n") + c.script);
        EXPECT_EQ(rig.Message(), c.message) << c.script;
        EXPECT_EQ(rig.document.Revision(), 0) << c.script;
    }
}

TEST(Transfer, NeverReportsATornCopyAsSuccess)
{
    int refusals = 0;
    for (unsigned seed = 0; seed < 16; ++seed) {
        Rig rig(Shuffled(Joined(Sheet{2, 1}.Build(), Sheet{2, 1, {1, 1}}.Build()), seed));
        rig.Play("click 1108\ndrag 500,500");
        refusals += rig.Message() == MSG_ORDER_MISMATCH ? 1 : 0;
        // A torn copy would change the number of islands, so two must remain whether the transfer
        // was made or refused.
        EXPECT_EQ(rig.document.Islands().Count(), 2) << seed;
    }
    // At least one numbering has to reach the refusal, or the loop would not have tested it.
    EXPECT_GT(refusals, 0);
}

TEST(Transfer, RefusesPicksThatWouldCopyHalfAStripOrAQuadOntoATriangle)
{
    // Two quads, then two triangles. A walk from an edge across the strip stays on its side of it.
    const Mesh strip = FromFaces({{{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                  {{1, 0}, {2, 0}, {2, 1}, {1, 1}},
                                  {{2, 0}, {3, 0}, {2, 1}},
                                  {{3, 0}, {3, 1}, {2, 1}}});
    using Marks = std::array<LVector, 3>;
    const Marks sameEdgeOfTheTwin{{{1, 2}, {1, 3}, {0, 2}}};
    // This edge is the diagonal that the triangles share. The drag ends at (2.65, 0.65), inside
    // the second triangle, while the first pick ends at (0.85, 0.5), inside a quad.
    const Marks triangleOfEqualValence{{{3, 0}, {2, 1}, {4, 1}}};
    for (const Marks& second : {sameEdgeOfTheTwin, triangleOfEqualValence}) {
        Rig rig(Joined(strip, Mapped(strip, [](LVector uv, int) { return uv + LVector(0, 2); })));
        rig.Play("click 1108\nset 1048 0");
        Pick(rig, {1, 0}, {1, 1}, {0, 0});
        Pick(rig, second[0], second[1], second[2]);
        EXPECT_EQ(rig.Message(), MSG_ORDER_MISMATCH);
        EXPECT_TRUE(rig.Unchanged());
    }
}

TEST(Transfer, SignaturesWrapAtThirtyTwoBits)
{
    Rig rig(Sheet{}.Build());
    // One signature is expected for each distinct point: four for a quad, three for a triangle,
    // six for two quads sharing the edge 1-2. The last pair, triangles on the same points with
    // opposite windings, must give none.
    const std::vector<std::pair<std::vector<CPolygon>, std::vector<int>>> cases{
        {{{0, 1, 2, 3}}, std::vector(4, 1339300753)},
        {{{0, 1, 2, 2}}, std::vector(3, 434634250)},
        {{{0, 1, 2, 3}, {1, 4, 5, 2}}, std::vector(6, 0)},
        {{{0, 1, 2, 2}, {0, 2, 1, 1}}, {}},
    };
    for (const auto& [polygons, expected] : cases) {
        Neighbor adjacency;
        adjacency.Init(6, polygons.data(), CountOf(polygons), nullptr);
        std::vector<int> loop;
        std::vector<int> signatures;
        rig.Editor().TransfererCont(adjacency, 6, CountOf(polygons), polygons, 6, {0, 1}, loop, signatures);
        EXPECT_EQ(signatures, expected);
    }
}

} // namespace
