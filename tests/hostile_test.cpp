// Seeded abuse. UVZAREL_SEEDS="FIRST-LAST" chooses other seeds, for a longer run.
#include "host/core/system/text.h"
#include "tests/support/checks.h"
#include "tests/support/rig.h"

#include <random>

namespace {

using namespace fixture;

// Both ends count: "100-199" gives 199 - 100 + 1 = 100 seeds. Without the variable both parts are
// empty, and the seeds are 0 to usualCount - 1.
std::vector<unsigned> Seeds(int usualCount)
{
    const char* const chosen = std::getenv("UVZAREL_SEEDS");
    std::string_view range = chosen ? chosen : "";
    const int first = host::ParseInt(host::TakeUntil(range, '-')).value_or(0);
    std::vector<unsigned> seeds(host::ParseInt(range).value_or(first + usualCount - 1) - first + 1);
    std::iota(seeds.begin(), seeds.end(), first);
    return seeds;
}

// A seed repeats its whole run as long as the rolls come in the same order. A roll added or
// removed shifts those that follow it.
class Dice {
public:
    explicit Dice(unsigned seed) : random(seed) {}

    // Gives 0 to limit - 1. `limit` must be at least 1, as a remainder by zero is undefined.
    int Below(int limit) { return static_cast<int>(random() % limit); }
    double Fraction() { return std::uniform_real_distribution<double>()(random); }
    template <class T>
    T OneOf(std::initializer_list<T> choices)
    {
        // The choices are all worked out before one is taken, so rolls written inside the list are
        // used up either way. Repeating a choice makes it likelier.
        return choices.begin()[Below(CountOf(choices))];
    }

private:
    std::mt19937 random;
};

/// Random corners on a few points: edges with many polygons, repeated corners, any winding.
Mesh Tangle(Dice& dice)
{
    Mesh mesh = Sheet{.columns = 3, .rows = 2, .noise = 0.3, .bulge = 0.2}.Build();
    const std::vector<LVector> uvs = PointUvs(mesh);
    // Adds 1 to 12 polygons. The 3 by 2 sheet has 4 * 3 = 12 points, which Below(12) covers. The
    // UVs are those of the points, so the new polygons join the layout where they touch it.
    for (int count = dice.Below(12); count >= 0; --count) {
        const CPolygon f{dice.Below(12), dice.Below(12), dice.Below(12), dice.Below(12)};
        mesh.polygons.push_back(f);
        mesh.uvw.push_back({uvs[f.a], uvs[f.b], uvs[f.c], uvs[f.d]});
    }
    return mesh;
}

Mesh AwkwardMesh(Dice& dice)
{
    const Sheet sheet{1 + dice.Below(5), 1 + dice.Below(4),           {0.1, 0.1},
                      {0.3, 0.4},        dice.OneOf({0.0, 0.3, 2.0}), 0.1};
    Mesh mesh = dice.Below(4) == 0 ? Tangle(dice) : sheet.Build();
    const int polygon = dice.Below(CountOf(mesh.polygons));
    switch (dice.Below(8)) {
    case 0:
        mesh = Split(mesh, {polygon});
        break;
    case 1:
        mesh = Reversed(mesh, polygon);
        break;
    case 2:
        // Two opposite corners meet in space, and the UV corners a, b and d fall together, so the
        // polygon has no area in either.
        mesh.points[mesh.polygons[polygon].a] = mesh.points[mesh.polygons[polygon].c];
        mesh.uvw[polygon].b = mesh.uvw[polygon].d = mesh.uvw[polygon].a;
        break;
    case 3:
        mesh = WithBacks(mesh);
        break;
    case 4: // A closed surface, flattened as by a projection.
        mesh = FromFaces({{{0, 0}, {0, 0.2}, {0.2, 0}},
                          {{0, 0}, {0.2, 0}, {0.05, 0.05}},
                          {{0.2, 0}, {0, 0.2}, {0.05, 0.05}},
                          {{0, 0.2}, {0, 0}, {0.05, 0.05}}});
        break;
    default:
        break;
    }
    // A shift of 0.0 lays the second copy exactly on the first.
    const LVector apart(dice.OneOf({0.0, 0.3, 0.5, 0.5}), 0.0);
    mesh = Joined(mesh, Mapped(mesh, [&](LVector uv, int) { return uv + apart; }));
    // Six of eleven choices keep the size. A UV of 0.4 at 1e306 makes 4e308 in mesh units, 1000 to
    // one UV unit, which is beyond the largest double, about 1.8e308. The factor 0.0 puts
    // everything on one spot.
    const double uvScale = dice.OneOf({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 1e-9, 1e12, 1e150, 1e306});
    // Squared lengths underflow to zero at 1e-200 and overflow to infinity at 1e200.
    const double objectScale = dice.OneOf({1.0, 1.0, 1.0, 1.0, 0.0, 1e-200, 1e200});
    for (LVector& point : mesh.points)
        point = point * objectScale;
    return Shuffled(Mapped(mesh, [&](LVector uv, int) { return uv * uvScale; }), dice.Below(1000));
}

/// Anything that a user could do next, as a script line.
class RandomUser {
public:
    RandomUser(Rig& used, Dice& thrown) : rig(used), dice(thrown) {}

    // The line has to play without failure, since the test allows none. A script is refused when
    // it uses a closed window, so the branches that need one fall back to "open". Of 40 rolls, 16
    // lead to a drag, 18 to the editor and 3 to a selection.
    std::string NextLine()
    {
        if (rig.host.Windows().size() < 2 && dice.Below(4) == 0)
            return "open";
        const int roll = dice.Below(40);
        if (roll < 16)
            return rig.Plugin().view.IsOpen() ? Drag() : "open";
        if (roll < 34)
            return rig.Editor().IsOpen() ? UseEditor() : "open";
        if (roll < 37)
            return Select();
        if (!rig.Plugin().view.IsOpen() || !rig.Editor().IsOpen())
            return "open";
        return dice.OneOf({"close editor", "close view", "click 1060", "click 1061", "size 1 1",
                           "size 300 77", "size 256 256", "size 200 300"});
    }

private:
    std::string UseEditor()
    {
        const int roll = dice.Below(10);
        // Relies on eleven consecutive ids from TOOL_LISSER on, all of them buttons.
        if (roll < 3)
            return "click " + std::to_string(TOOL_LISSER + dice.Below(11));
        if (roll < 6)
            return "click " +
                   std::to_string(dice.OneOf({APPLY_TOOL, APPLY_TOOL, APPLY_TRANSFORM, SIZE_LOCK, PIN_BORDER,
                                              TRANSFER_AUTO, BRUSH_SYMMETRY, DEFORM_INCREMENTAL}));
        const int id = dice.OneOf({POSITION_U, POSITION_V, SIZE_U, SIZE_V, AXIS_U, AXIS_V, ROTATION_ANGLE,
                                   RELAX_STRENGTH, BRUSH_RADIUS, BRUSH_STRENGTH, SCALPEL_GAP,
                                   TRANSFER_TOPOLOGY, TRANSFER_MIRROR, TRANSFER_PLACE, DEFORM_KIND});
        double value = dice.Below(3) > 0 ? dice.Fraction()
                                         : dice.OneOf({0.0, -1.0, 1e-300, 1e-12, 1e9, -1e200, 1.7e308});
        // A gadget with items is given the id of one of them in place of the rolled number.
        if (const auto& items = rig.Gadget(id).items; !items.empty())
            value = items[dice.Below(CountOf(items))].id;
        std::string line = "set " + std::to_string(id) + ' ';
        host::AppendReal(line, id == BRUSH_RADIUS ? dice.OneOf({1, 7, 40, 999}) : value);
        return line;
    }

    std::string Select()
    {
        const bool corners = dice.Below(2) == 0;
        const int count = CountOf(rig.before.polygons) * (corners ? 4 : 1);
        // `first` is at most count - 1, so the next roll has a limit of 1 or more and the range
        // stays within count. With 30 polygons and a first of 28, the last is 28 or 29.
        const int first = dice.Below(count);
        const std::string list =
            std::to_string(first) + '-' + std::to_string(first + dice.Below(count - first));
        return dice.OneOf<std::string>(
            {"select none", "select islands 0", (corners ? "select corners " : "select polygons ") + list});
    }

    /// Mostly from point to neighbouring point, since only that gives the path and the picks something to do.
    std::string Drag()
    {
        const Dessin& canvas = rig.Canvas();
        std::string line =
            std::string("drag") + dice.OneOf({"", "", "", "", "", "", " shift", " ctrl", " pan", " zoom"});
        // Five drags in six start on a point, if the canvas has one. The others keep NO_INDEX and
        // take random pixels, among them the ends of int.
        int point = canvas.pointCount > 0 && dice.Below(6) > 0 ? dice.Below(canvas.pointCount) : NO_INDEX;
        // Makes one to seven positions, since a drag without pixels is refused.
        for (int steps = dice.Below(7); steps >= 0; --steps) {
            Pixel pixel{dice.OneOf({dice.Below(300), dice.Below(300), -1, INT_MAX}),
                        dice.OneOf({dice.Below(300), dice.Below(300), 0, INT_MIN})};
            if (point != NO_INDEX) {
                pixel = Pixel::Of(canvas.pixelPoints[point]);
                // Picks the point for the next round, so the mouse follows edges. The point must
                // have a neighbour, or the roll would have a limit of 0.
                point = canvas.neighbours[point][dice.Below(CountOf(canvas.neighbours[point]))];
            }
            line += ' ' + std::to_string(pixel.x) + ',' + std::to_string(pixel.y);
        }
        return line;
    }

    Rig& rig;
    Dice& dice;
};

std::vector<bool> EditablePolygons(host::Document& document)
{
    const bool byCorners = document.Mode() == MODE_UV_POINTS;
    const BaseSelect& selection =
        byCorners ? document.CornerSelection() : *document.GetObject().GetPolygonS();
    // An empty selection leaves everything editable. In corner mode a chosen corner marks its
    // whole polygon: corner 9 stands for polygon 9 / 4 = 2.
    std::vector<bool> editable(document.Uvs().size(), selection.GetCount() == 0);
    ForEachSelected(selection, INT_MAX,
                    [&](int element) { editable[byCorners ? element / 4 : element] = true; });
    return editable;
}

/// Whether the file that a document would save loads as the same layout.
testing::AssertionResult SavesFaithfully(const host::ObjFile& file, const Mesh& mesh)
{
    const Mesh loaded = host::ParseObj(SavedText(file, mesh.uvw), "saved").mesh;
    if (loaded.polygons != mesh.polygons || loaded.points != mesh.points)
        return testing::AssertionFailure() << "the saved object differs";
    for (int i = 0; i < CountOf(mesh.polygons); ++i)
        for (int slot = 0; slot < mesh.polygons[i].CornerCount(); ++slot) {
            const LVector& uv = mesh.uvw[i][slot];
            // The slack grows with v, because doubles lie further apart there: at 1e12 it is about
            // 0.001.
            if (auto result = Near({loaded.uvw[i][slot].x, loaded.uvw[i][slot].y}, {uv.x, uv.y},
                                   2e-9 + 1e-15 * std::abs(uv.y));
                !result)
                return result;
        }
    return testing::AssertionSuccess();
}

std::string Mutated(std::string text, Dice& dice)
{
    // Makes one to three edits. Taking 0 characters inserts, 1 overwrites and 12 removes a
    // stretch, cut short at the end of the text. An emptied text ends the loop, as there is no
    // position left to roll.
    for (int count = dice.Below(3); count >= 0 && !text.empty(); --count) {
        const int at = dice.Below(CountOf(text));
        const auto piece = dice.OneOf<std::string>({"", "", "-", "/", " ", "\n", "\r", "\\\n", "#", ",", "0",
                                                    "1", "2", "99999999999", "e308", "nan", " 1/1",
                                                    std::string(1, static_cast<char>(dice.Below(256))),
                                                    text.substr(dice.Below(CountOf(text)), dice.Below(40))});
        text.replace(at, dice.OneOf({0, 0, 1, 1, 12}), piece);
    }
    return text;
}

// An empty failure passes, as it means that the input was taken. Any other has to begin with the
// name and stay on one line.
testing::AssertionResult IsOneLineAbout(const std::string& failure, const std::string& name)
{
    return failure.empty() || (failure.starts_with(name + ':') && failure.find('\n') == std::string::npos)
               ? testing::AssertionSuccess()
               : testing::AssertionFailure() << failure;
}

TEST(Hostile, RandomUseNeverDamagesTheLayout)
{
    constexpr int ACTIONS = 100;
    int commits = 0;
    for (const unsigned seed : Seeds(60)) {
        Dice dice(seed);
        const std::string text = ToObj(AwkwardMesh(dice));
        Rig rig(text);
        RandomUser user(rig, dice);
        for (int action = 0; action < ACTIONS; ++action) {
            const Mesh before = rig.Now();
            // Taken before the line is played, because a select line changes what is editable.
            const std::vector<bool> editable = EditablePolygons(rig.document);
            const std::string line = user.NextLine();
            SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(action) + ": " + line);
            ASSERT_EQ(FailureOf([&] { rig.Play(line); }), "");
            for (int i = 0; i < CountOf(editable); ++i) {
                const UVWStruct& r = rig.document.Uvs()[i];
                ASSERT_TRUE(IsFinite(r.a) && IsFinite(r.b) && IsFinite(r.c) && IsFinite(r.d));
                // Compared without tolerance: not even rounding may change a polygon outside the
                // selection.
                ASSERT_TRUE(editable[i] || r == before.uvw[i]);
            }
        }
        // The text is parsed anew, so the UVs left by all the actions are written into the file as
        // it was loaded.
        ASSERT_TRUE(SavesFaithfully(host::ParseObj(text, "mesh").file, rig.Now())) << "seed " << seed;
        commits += rig.document.Revision();
    }
    std::cout << commits << " commits\n";
    // A run in which nothing was ever committed would pass the checks above without testing them.
    EXPECT_GT(commits, 0);
}

TEST(Hostile, AMutatedMeshIsTakenOrRefused)
{
    const std::string original =
        "# a\r\nv 0 0 0\nv 1 0 0 1\nv 1 1 0\nv 0 1 0\nv -1 .5 0\nvt 0 0\nvt 1 0 0\nvt 1 1\nvt 0 1 # b\n"
        "vn 0 0 1\ng a\nf 1/1/1 2/2/1 3/3/1\nl 1/1 2/2\nvt -1 .5\nf 1/1 2/2 3/3 4/4 5/5\n"
        "f -5/-5 -4/-4 -3/-3 \\\n -2/6\nvt 2 2\nvt 0 0\nvt 1 1 .5\nf 1/7 3/8 3/2 4/4\nsurf 0 1 0 1 1/1 2/6";
    int taken = 0;
    for (const unsigned seed : Seeds(5000)) {
        Dice dice(seed);
        const std::string text = Mutated(original, dice);
        host::ParsedObj parsed;
        const std::string failure = FailureOf([&] { parsed = host::ParseObj(text, "mesh"); });
        ASSERT_TRUE(IsOneLineAbout(failure, "mesh")) << "seed " << seed;
        if (!failure.empty())
            continue;
        ++taken;
        // With its UVs unchanged, the file has to come out character for character, whatever odd
        // spacing or line ends the edits left in it.
        ASSERT_EQ(SavedText(parsed.file, parsed.mesh.uvw), text) << "seed " << seed;
        // Polygons up to `moved` shift and later ones stay, so corners that used the same vt line
        // may now need different ones. This counts on a mesh that was taken having at least one
        // polygon, or the limit would be 0.
        const int moved = dice.Below(CountOf(parsed.mesh.uvw));
        const Mesh edited =
            Mapped(parsed.mesh, [&](LVector uv, int i) { return i <= moved ? uv + LVector(0.5, 0.25) : uv; });
        ASSERT_TRUE(SavesFaithfully(parsed.file, edited)) << "seed " << seed;
    }
    std::cout << taken << " taken\n";
    EXPECT_GT(taken, 0);
}

TEST(Hostile, AMutatedScriptIsPlayedOrRefused)
{
    const std::string original =
        "size 90 70\nselect polygons 0-17,20\nset 1005 0.5\nclick 1004\nset 1014 9\ndrag shift 20,30 40,35\n"
        "close view\nopen\nselect corners 3-40\nclick 1109\ndrag zoom 5,5 60,5\nprint 1051\n";
    int played = 0;
    for (const unsigned seed : Seeds(150)) {
        Dice dice(seed);
        Rig rig(Sheet{.noise = 0.2}.Build());
        const std::string failure = FailureOf([&] { rig.Play(Mutated(original, dice)); });
        ASSERT_TRUE(IsOneLineAbout(failure, "script")) << "seed " << seed;
        // Checked for refused scripts too: the lines ahead of the bad one may have been played by
        // then.
        ASSERT_TRUE(rig.host.Violations().empty()) << "seed " << seed;
        played += failure.empty() ? 1 : 0;
    }
    std::cout << played << " played\n";
    EXPECT_GT(played, 0);
}

} // namespace
