// The six tools that are applied or painted, and what the driver does around them.
#include "tests/support/checks.h"
#include "tests/support/plain_equalise.h"
#include "tests/support/rig.h"

#include <set>

namespace {

using namespace fixture;

const std::vector<Pixel> STROKE{{150, 200}, {190, 220}, {230, 260}, {300, 280}};

// A noisy, bulging sheet with a hole, splits and shuffled numbering, so a tool cannot pass by
// relying on a regular order. The seed is fixed, and repeated calls give the same mesh.
Mesh Irregular()
{
    return Shuffled(Split(Without(Sheet{.noise = 0.3, .bulge = 0.1}.Build(), {15}), {2, 3, 8, 20}), 5);
}

// The scale is one number for both directions, the mean of the width and height ratios: 1.2 and
// 0.8 give 1.0. Shapes keep their proportions, and the box is matched exactly only when the two
// ratios agree. The points need a box with some width and height, or the division fails.
std::vector<LVector> Refitted(std::vector<LVector> points, const Box& wanted)
{
    const Box box = BoxOf(points);
    const double scale = (wanted.Size().x / box.Size().x + wanted.Size().y / box.Size().y) / 2;
    for (LVector& point : points)
        point = (point - box.Centre()) * scale + wanted.Centre();
    return points;
}

// Each point goes strength * weight of the way to its target; without weights it goes by the
// strength alone. The other lists must be at least as long as the first.
std::vector<LVector> Mixed(std::vector<LVector> from, const std::vector<LVector>& to,
                           const std::vector<double>& weights, double strength = 1.0)
{
    for (int i = 0; i < CountOf(from); ++i)
        from[i] += (to[i] - from[i]) * (strength * (weights.empty() ? 1.0 : weights[i]));
    return from;
}

/// Runs a tool by its button or by STROKE, and gives the weights: none for the button.
std::vector<double> RunTool(Rig& rig, int tool, double strength, bool brush)
{
    rig.Click(tool);
    rig.Set(RELAX_STRENGTH, strength);
    if (!brush) {
        rig.Click(APPLY_TOOL);
        return {};
    }
    rig.Play("set 1014 120\nset 1016 0.6");
    // Taken before the drag, because the stroke moves the points on which the weights depend.
    std::vector<double> weights = rig.WeightsOf(STROKE);
    rig.Drag(STROKE);
    return weights;
}

// The position the sanding tests expect at full strength. The parts add up to n: 1 for the
// diagonal mean, 2 for the edge mean and n - 3 for the point itself, so with four quads they are
// 1/4, 1/2 and 1/4. A point with at most two polygons, or with triangles alone, goes to the plain
// mean of its edge neighbours. The point must belong to a polygon, or that mean divides by zero.
LVector SandingTarget(const Mesh& mesh, const std::vector<LVector>& uvs, int point)
{
    // Sets, because two polygons that share an edge both name the same neighbour, which must count
    // once.
    std::set<int> alongEdges;
    std::set<int> diagonal;
    int n = 0;
    for (const CPolygon& f : mesh.polygons)
        for (int slot = 0, count = f.CornerCount(); slot < count; ++slot)
            if (f[slot] == point) {
                ++n;
                alongEdges.insert({f[(slot + 1) % count], f[(slot + count - 1) % count]});
                if (count == 4)
                    diagonal.insert(f[(slot + 2) % 4]);
            }
    const auto mean = [&](const std::set<int>& points) {
        return std::accumulate(points.begin(), points.end(), LVector(),
                               [&](LVector sum, int p) { return sum + uvs[p]; }) /
               CountOf(points);
    };
    return diagonal.empty() || n <= 2 ? mean(alongEdges)
                                      : (mean(diagonal) + mean(alongEdges) * 2 + uvs[point] * (n - 3)) / n;
}

TEST(SmoothTool, AveragesTenTimes)
{
    // The one inner point goes half the strength's share of its way back in each pass.
    const Sheet sheet{2, 2};
    const auto withCentreOff = [&](double share) {
        return Mapped(sheet.Build(), [&](LVector uv, int) {
            return uv == sheet.At(1, 1) ? uv + LVector(0.1, -0.05) * share : uv;
        });
    };
    Rig rig(withCentreOff(1.0));
    RunTool(rig, TOOL_LISSER, 0.4, false);
    // A strength of 0.4 takes away 0.2 of the distance in a pass and leaves 0.8, so ten passes
    // leave 0.8 to the tenth, about 0.107.
    EXPECT_TRUE(SameUvs(rig.Now(), withCentreOff(std::pow(0.8, 10))));
}

TEST(Sanding, BlendsTowardTheVertexRule)
{
    for (const bool brush : {false, true}) {
        Rig rig(Irregular());
        const std::vector<double> weights = RunTool(rig, TOOL_PONCER, 0.7, brush);
        const std::vector<LVector> uvs = PointUvs(rig.before);
        std::vector<LVector> targets(uvs.size());
        // The targets all come from the old positions. Using points that had already moved would
        // make the result depend on their order.
        for (int point = 0; point < CountOf(uvs); ++point)
            targets[point] = SandingTarget(rig.before, uvs, point);
        EXPECT_TRUE(PointsAre(rig.Now(), Mixed(uvs, targets, weights, 0.7))) << brush;
    }
}

TEST(Sanding, ACollapsedSquareStaysWhereItIs)
{
    Rig rig(Sheet{1, 1}.Build());
    rig.Apply(TOOL_PONCER);
    rig.Apply(TOOL_PONCER);
    // Each corner has a single polygon, so it goes to the midpoint of its two neighbours, which is
    // the centre of the square. The second run starts with four equal points and must neither move
    // them nor produce invalid numbers.
    EXPECT_TRUE(PointsAre(rig.Now(), std::vector(4, LVector(0.4, 0.35))));
}

TEST(Equalising, AgreesWithThePlainPairLoop)
{
    for (const int tool : {TOOL_EGALISER, TOOL_ADAPTER})
        for (const bool brush : {false, true}) {
            // Two polygons on the same points come first and are not selected, so the numberings differ.
            Mesh mesh = Irregular();
            const std::vector<CPolygon> selected = mesh.polygons;
            // Polygons and UVs are inserted in step, since they are matched by index. The real
            // polygons now start at 2, hence the selection up to size + 1.
            mesh.polygons.insert(mesh.polygons.begin(), {selected[5], selected[11]});
            mesh.uvw.insert(mesh.uvw.begin(), {mesh.uvw[5], mesh.uvw[11]});
            Rig rig(mesh);
            rig.Play("select polygons 2-" + std::to_string(selected.size() + 1));
            const std::vector<double> weights = RunTool(rig, tool, 0.9, brush);
            const std::vector<LVector> uvs = PointUvs(rig.before);
            // One tool compares with the object's own shape, so it is given the object points. The
            // other has none to follow and works at 0.8 of the strength: 0.9 becomes 0.72.
            const std::vector<LVector> moved =
                tool == TOOL_ADAPTER ? PlainEqualise(uvs, selected, rig.before.points, 0.9, weights)
                                     : PlainEqualise(uvs, selected, {}, 0.9 * 0.8, weights);
            // The weights count twice: inside the loop and again when the refitted result is
            // blended with the old UVs. The two polygons in front are left out of the comparison.
            EXPECT_TRUE(
                PointsAre(Without(rig.Now(), {0, 1}), Mixed(uvs, Refitted(moved, BoxOf(uvs)), weights)))
                << tool << ' ' << brush;
        }
}

TEST(Equalising, ATinyObjectIsTreatedAsEven)
{
    Mesh tiny = Irregular();
    for (LVector& point : tiny.points)
        point = point * 0.01;
    Rig rig(tiny);
    rig.Apply(TOOL_ADAPTER);
    const std::vector<LVector> uvs = PointUvs(rig.before);
    // The expected result is computed without object points, though the tool is the one that
    // normally uses them. The strength is the full 1.0, without the 0.8 of the other tool.
    EXPECT_TRUE(PointsAre(rig.Now(), Refitted(PlainEqualise(uvs, tiny.polygons, {}, 1.0, {}), BoxOf(uvs))));
}

TEST(Equalising, ACollinearQuadDoesNotWreckTheLayout)
{
    const LVector step(0.013, 0.007);
    // The quad's corners lie on one line except for an offset of 1e-14. Its area is almost zero
    // but need not be exactly zero, so a plain test against zero could miss it.
    Rig rig(Joined(Sheet{}.Build(), FromFaces({{step, step * 3, step * 7, step * 4 + LVector(0.0, 1e-14)}})));
    rig.Apply(TOOL_EGALISER);
    EXPECT_EQ(rig.document.Revision(), 1);
    EXPECT_TRUE(SameUvs(rig.Now(), rig.before, 0.01));
}

TEST(Driver, TheBrushBlendsTheFullResult)
{
    for (const int tool : {TOOL_LISSER, TOOL_QUADRILLER, TOOL_ABF}) {
        const Mesh mesh = Sheet{.noise = 0.3, .bulge = 0.1}.Build();
        std::vector<LVector> full;
        {
            Rig applied(mesh);
            applied.Apply(tool);
            // Stops the test if the tool barely moves anything, because the blend below would then
            // prove nothing.
            ASSERT_FALSE(SameUvs(applied.Now(), mesh, 0.01)) << tool;
            full = PointUvs(applied.Now());
        }
        Rig rig(mesh);
        const std::vector<double> weights = RunTool(rig, tool, 1.0, true);
        EXPECT_TRUE(PointsAre(rig.Now(), Mixed(PointUvs(rig.before), full, weights))) << tool;
    }
}

TEST(Driver, NoStrengthChangesNoDigit)
{
    for (const int tool : {TOOL_LISSER, TOOL_PONCER, TOOL_ABF}) {
        Rig rig(Irregular());
        RunTool(rig, tool, 0.0, false);
        // A run at zero strength is still committed as an edit, although the UVs must match
        // exactly.
        EXPECT_EQ(rig.document.Revision(), 1) << tool;
        EXPECT_TRUE(rig.Unchanged()) << tool;
    }
}

TEST(Driver, PinningKeepsTheSelectionsOutline)
{
    for (const int tool : {TOOL_LISSER, TOOL_PONCER, TOOL_EGALISER, TOOL_ADAPTER, TOOL_ABF}) {
        Rig rig(Sheet{.noise = 0.3}.Build());
        rig.Play("select polygons 7-8,13-14\nset 1042 1");
        RunTool(rig, tool, 0.7, false);
        // Rows hold seven points, so point 16 is the one in the middle of these four polygons, at
        // slot c of polygon 7. It has to move; its new place is then copied into the expected
        // list, and the other points are compared with a tolerance of 0.
        std::vector<LVector> expected = PointUvs(rig.before);
        EXPECT_NE(rig.Now().uvw[7].c, expected[16]) << tool;
        expected[16] = rig.Now().uvw[7].c;
        EXPECT_TRUE(CornersAre(
            rig.Now(), [&](int i, int slot) { return expected[rig.before.polygons[i][slot]]; }, 0.0))
            << tool;
    }
}

TEST(Driver, AStrokeWritesOnlySelectedCorners)
{
    for (const int tool : {TOOL_PONCER, TOOL_ABF}) {
        Rig rig(Sheet{.noise = 0.3}.Build());
        rig.Play("select corners 30");
        rig.Click(tool);
        rig.DragUvs({rig.before.uvw[7].c});
        Mesh after = rig.Now();
        // Corner 30 is 7 * 4 + 2, slot c of polygon 7. The exchange checks that it moved and puts
        // the old value back, so the whole mesh can then be compared exactly. The other corners on
        // that point lie under the brush too but must stay.
        EXPECT_NE(std::exchange(after.uvw[7].c, rig.before.uvw[7].c), rig.before.uvw[7].c) << tool;
        EXPECT_EQ(after.uvw, rig.before.uvw) << tool;
    }
}

TEST(Driver, RefusesWhatWasDrawnOnAnotherMesh)
{
    for (const int tool : {TOOL_PONCER, TOOL_ABF, TOOL_DEFO}) {
        Rig rig(Sheet{.noise = 0.3}.Build());
        rig.Click(tool);
        rig.Window(SUB_ID_VIEW).Focus();
        // The order matters: focusing the view loads the whole mesh, and the selection then
        // changes behind its back. The stroke finds a different set of polygons and is refused.
        rig.document.Select(host::SelectionKind::Polygons, "0-9");
        rig.Drag(STROKE);
        EXPECT_EQ(rig.document.Revision(), 0) << tool;
        EXPECT_EQ(rig.Play("print 1063"), "10 polygons\n") << "even a refusal is followed by a fetch";
    }
}

TEST(Grid, FillsTheOldBoxWithEqualCells)
{
    for (const unsigned seed : {1, 2, 3, 4}) {
        Rig rig(Shuffled(Sheet{.noise = 0.2}.Build(), seed));
        // Odd seeds switch pinning on and even ones switch it off, with the same result expected.
        rig.Set(PIN_BORDER, seed % 2); // Which the grid ignores.
        rig.Apply(TOOL_QUADRILLER);
        const Box box = BoxOf(PointUvs(rig.before));
        EXPECT_TRUE(PointsAre(rig.Now(), PointUvs(Sheet{.origin = box.Min(), .size = box.Size()}.Build())))
            << seed;
    }
}

TEST(Grid, RefusesWhatIsNoGrid)
{
    const Mesh sheet = Sheet{.noise = 0.2}.Build();
    Mesh noFirstEdge = Sheet{1, 2}.Build();
    noFirstEdge.uvw[0].b = noFirstEdge.uvw[0].a;
    // The added face starts at the UV of an inner point where four cells already meet.
    const Mesh fiveAtAPoint = Joined(sheet, FromFaces({{sheet.uvw[7].c, {2, 1}, {2, 2}, {1, 2}}}));
    const Mesh wideRing = Without(Sheet{4, 3}.Build(), {5, 6});
    for (const Mesh& mesh : {Split(sheet, {29}), noFirstEdge, fiveAtAPoint, Shuffled(wideRing, 1)}) {
        Rig rig(mesh);
        rig.Apply(TOOL_QUADRILLER);
        EXPECT_EQ(rig.document.Revision(), 0) << mesh.polygons.size();
    }
    // A ring around one missing cell is accepted, while the ring above, with two cells missing, is
    // refused.
    Rig frame(Without(Sheet{3, 3}.Build(), {4}));
    frame.Apply(TOOL_QUADRILLER);
    EXPECT_EQ(frame.document.Revision(), 1);
}

} // namespace
