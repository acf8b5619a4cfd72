// Reading and saving OBJ files.
#include "host/core/document.h"
#include "host/core/system/files.h"
#include "tests/support/checks.h"
#include "tests/support/rig.h"

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace fixture;
using namespace host;
namespace fs = std::filesystem;

const std::string POINTS = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
const std::string SQUARE_UVS = "vt 0.0 0.0\nvt 1.0 0.0\nvt 1.0 1.0\nvt 0.0 1.0\n";
// A fifth point to the left makes a face that does not fit in one polygon. It is read as three
// triangles that all start at the face's first corner, so corners 0, 4 and 8 are that same file
// corner.
const std::string PENTAGON = POINTS + "v -1 0.5 0\n" + SQUARE_UVS + "vt -1 0.5\n";

/// The file after the listed corners have moved by a quarter in U.
std::string AfterMoving(const std::string& text, const std::vector<int>& corners)
{
    ParsedObj parsed = ParseObj(text, "mesh");
    // A corner is numbered polygon * 4 + slot, in the module's order and not the file's: 4 is slot
    // a of the second polygon. Slot a is the face's first corner, and the remaining slots run
    // backwards through the face.
    for (const int corner : corners)
        parsed.mesh.uvw[corner / 4][corner % 4].x += 0.25;
    return SavedText(parsed.file, parsed.mesh.uvw);
}

/// The file after the module has played a script on it.
std::string AfterPlaying(const std::string& text, const std::string& script)
{
    Rig rig(text);
    rig.Play(script);
    // The text is parsed afresh, so the UVs from the rig are saved against the file as it was
    // before the script.
    return SavedText(ParseObj(text, "mesh").file, rig.Now().uvw);
}

TEST(ObjReading, FlipsVAndReversesTheCorners)
{
    // Negative indices count back from the latest entry, so with four points -4 is the first. The
    // triangle -4 -3 -2 becomes {0, 2, 1, 1}: first corner kept, the others reversed, and d
    // repeating c.
    const Mesh mesh = ParseObj(POINTS + SQUARE_UVS + "f 1/1 2/2 3/3 4/4\nf -4/-4 -3/-3 -2/-2", "mesh").mesh;
    EXPECT_EQ(mesh.polygons, (std::vector<CPolygon>{{0, 3, 2, 1}, {0, 2, 1, 1}}));
    // The file's last corner (0, 1) comes second, with V turned into 1 - 1 = 0.
    EXPECT_EQ(mesh.uvw[0], (UVWStruct{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));
    // Flipping V alone would mirror the face and make its area negative; reversing the corners
    // makes it positive again.
    EXPECT_GT(SignedUvArea(mesh.uvw[1], mesh.polygons[1]), 0.0);
}

TEST(ObjReading, SplitsAConcaveFaceWithinItsOutline)
{
    std::string text;
    // An L shape: a square of side 2 without its upper right quarter, with the inward corner at
    // (1, 1).
    for (const std::string place : {"2 0", "2 1", "1 1", "1 2", "0 2", "0 0"})
        text.append("v ").append(place).append(" 0\nvt ").append(place).append("\n");
    const Mesh mesh = ParseObj(text + "f 1/1 2/2 3/3 4/4 5/5 6/6\n", "mesh").mesh;
    double area = 0.0;
    for (int i = 0; i < CountOf(mesh.polygons); ++i)
        area += std::abs(SignedUvArea(mesh.uvw[i], mesh.polygons[i]));
    // The area is 4 - 1 = 3. Triangles fanned from the first corner would cover 0.5 + 0.5 + 1 + 2
    // = 4 once signs are dropped, because one of them falls outside the outline.
    EXPECT_EQ(area, 3.0);
}

TEST(ObjReading, NamesTheLineAndTheReason)
{
    const std::string head = POINTS + SQUARE_UVS;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "mesh:1: the file is empty"},
        {head, "mesh:8: the file has no faces"},
        {"\r\nv 1 2 x\r\n", "mesh:2: \"x\" is not a finite number"},
        {"vt nan 0\n", "mesh:1: \"nan\" is not a finite number"},
        {"v 1 2 1e999\n", "mesh:1: \"1e999\" is not a finite number"},
        {"v 1 2\n", "mesh:1: a number is missing"},
        {head + "f 1/1 2/2\n", "mesh:9: the face has fewer than three corners"},
        {head + "f 1//1 2//1 3//1\n", "mesh:9: the face has no UVs"},
        {head + "f 1/1 2/2 5/3\n# end\n", "mesh:9: v index 5 is out of range"},
        {head + "f 1/1 2/2 3/-5\n", "mesh:9: vt index -5 is out of range"},
        {head + "f 1/1 2/0 3/3\n", "mesh:9: vt index 0 is out of range"},
        {head + "f 1/1/1 2/2/1 3/3/1\n", "mesh:9: vn index 1 is out of range"},
        {head + "f 1/1 2/2 3.5/3\n", "mesh:9: \"3.5\" is not a valid v index"},
        {head + "surf 0 1 0 1 1/1 2/5\n", "mesh:9: vt index 5 is out of range"},
        {head + "surf 0 1 1/1 2/2 3/3\n", "mesh:9: \"1/1\" is not a finite number"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FailureOf([&] { ParseObj(entry.first, "mesh"); }), entry.second);
}

TEST(ObjSaving, ChangesOnlyWhatWasEdited)
{
    // Everything here must survive a save byte for byte: the byte order mark, the Windows line
    // ends, the extra values after a point, the tab, the plus sign, the continued line and a
    // number too small for a double, which is read without complaint.
    const std::string head = "\xEF\xBB\xBF# made by hand\r\nmtllib a.mtl\r\nv 0 0 0 1 .5 .5\r\nv\t+1 0 "
                             "1e-400\r\nv 1 1 \\\r\n 0\r\n";
    const std::string tail =
        "vt 1.000 1.0e0\r\nvt 9 9\r\nvn 0 0 1\r\ng one\r\nusemtl skin\r\nf 1/1/1\t2/2/1  3/3/1 # face";
    const std::string text = head + "vt 0.10 0.10 0.5 7 # first\r\nvt\t0.50\r\n" + tail;
    EXPECT_EQ(AfterMoving(text, {}), text);
    EXPECT_EQ(AfterMoving(text, {3}), text) << "a triangle's d means nothing";

    // Slot a is the file's first corner and slot c its second, so 0.10 becomes 0.35 and 0.50
    // becomes 0.75. Only changed numbers are rewritten: V keeps its text 0.10, while the line that
    // had no V gains a 0.
    std::string expected = head + "vt 0.35 0.10 0.5 7 # first\r\nvt\t0.75 0\r\n" + tail;
    // No face uses this line, and a save that changes UVs drops it, though the unedited save above
    // kept it. The 8 characters are the six of the text and its line end. It is the last vt, so no
    // index shifts.
    expected.erase(expected.find("vt 9 9"), 8);
    EXPECT_EQ(AfterMoving(text, {0, 2}), expected);
}

TEST(ObjSaving, SplitsAndJoinsTextureLines)
{
    struct Case {
        const char* what;
        std::string before;
        std::vector<int> moved;
        std::string after;
    };
    const std::string twoTriangles = POINTS + SQUARE_UVS + "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";
    // What moving corner 4 of the two triangles must give: the new line goes to the end of the vt
    // block, and just the second face's first corner refers to it.
    const std::string parted = POINTS + SQUARE_UVS + "vt 0.25 0.0\nf 1/1 2/2 3/3\nf 1/5 3/3 4/4\n";
    // The first line of the square's UVs is 11 characters long with its line end; it is replaced
    // by the moved one.
    const std::string movedUvs = "vt 0.25 0.0\n" + SQUARE_UVS.substr(11);
    const std::string seamFaces = "f 1/1 2/2 3/3\nf 1/5 3/6 4/4\n";
    // These repeat the positions of vt 1 and vt 3 under new numbers, so the two faces touch in UV
    // but not by index. Saving must not merge such twins unless an edit brings a corner to one of
    // them.
    const std::string seamUvs = "vt 0 0\nvt 1 1\n";
    const std::string seamed = POINTS + SQUARE_UVS + seamUvs + seamFaces;
    // Where a line is added or removed, later references shift with it. In the renumbering case
    // the new line becomes vt 5, so 2/5 turns into 2/6. Relative references stay relative: -3
    // becomes -4 and -2 becomes -3, as one more line now lies between, but -1 still names the last
    // line.
    const std::vector<Case> cases{
        {"a corner leaves its point", twoTriangles, {4}, parted},
        {"corners meet again", parted, {0}, POINTS + movedUvs + "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n"},
        {"corners with different third values meet",
         POINTS + SQUARE_UVS + "vt 0.25 0.0 0.5\nf 1/1 2/2 3/3\nf 1/5 3/3 4/4\n",
         {0},
         POINTS + movedUvs + "vt 0.25 0.0 0.5\nf 1/1 2/2 3/3\nf 1/5 3/3 4/4\n"},
        {"a seam by index alone is not touched",
         seamed,
         {5},
         POINTS + "vt 0.0 0.0\nvt 1.0 0.0\nvt 1.0 1.0\nvt 0.25 1.0\n" + seamUvs + seamFaces},
        {"both sides of such a seam move",
         seamed,
         {0, 4},
         POINTS + movedUvs + "vt 0.25 0\nvt 1 1\n" + seamFaces},
        {"a corner joins one side of it",
         POINTS + SQUARE_UVS + seamUvs + "vt -0.25 0\n" + seamFaces + "f 1/7 4/4 2/2\n",
         {8},
         seamed + "f 1/1 4/4 2/2\n"},
        {"one side of it leaves to join a corner",
         POINTS + SQUARE_UVS + seamUvs + "vt 0.25 0\n" + seamFaces + "f 1/7 4/4 2/2\n",
         {4},
         POINTS + SQUARE_UVS + "vt 0.25 0\nvt 1 1\n" + seamFaces + "f 1/5 4/4 2/2\n"},
        {"later blocks are renumbered, in their own style",
         twoTriangles + "vt 5 5\nf 2/5 3/3 4/4\nf 2/-1 3/-3 4/-2",
         {4},
         parted + "vt 5 5\nf 2/6 3/3 4/4\nf 2/-1 3/-4 4/-3"},
        {"a polyline keeps its UVs",
         POINTS + SQUARE_UVS + "l 1/1 4/4\nf 1/1 2/2 3/3\n",
         {0},
         POINTS + SQUARE_UVS + "vt 0.25 0.0\nl 1/1 4/4\nf 1/5 2/2 3/3\n"},
        {"so do a surface, a point and an outline",
         POINTS + "vt 8 8\n" + SQUARE_UVS + "vt 5 5\nvt 6 6\nvt 7 7\nf 1/2 2/3 3/4\n" +
             "surf 0 1 -1 2.5 1/2 2/5 \\\n 3/-3 4\np 1/7\nfo 1/8 2/3 3/4\n",
         {0},
         POINTS + SQUARE_UVS + "vt 5 5\nvt 6 6\nvt 7 7\nvt 0.25 0.0\nf 1/8 2/2 3/3\n" +
             "surf 0 1 -1 2.5 1/1 2/4 \\\n 3/-4 4\np 1/6\nfo 1/7 2/2 3/3\n"},
        {"a split face stays whole",
         PENTAGON + "f 1/1 2/2 3/3 4/4 5/5\n",
         {0, 4, 8},
         POINTS + "v -1 0.5 0\n" + movedUvs + "vt -1 0.5\nf 1/1 2/2 3/3 4/4 5/5\n"},
        {"a parted face becomes its pieces",
         PENTAGON + "f 1/1 2/2 3/3 4/4 5/5 # five",
         {8},
         PENTAGON + "vt 0.25 0.0\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\nf 1/6 4/4 5/5 # five"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfterMoving(c.before, c.moved), c.after) << c.what;
}

TEST(ObjSaving, EachCornerKeepsItsThirdValue)
{
    // Four texture lines whose third values differ in form, the last having none, so a value that
    // is lost, reformatted or moved to another corner shows up in the text.
    const auto file = [](const std::string& low, const std::string& high) {
        return POINTS + "vt " + low + " 0 0.50\nvt " + high + " 0 -2\nvt " + high + " 1 1e-3\nvt " + low +
               " 1\nf 1/1 2/2 3/3 4/4\n";
    };
    EXPECT_EQ(AfterPlaying(file("0", "1"), "click 1004\nset 1012 0\nclick 1011"), file("0", "1"));
    // The upright line mirrors U about 0.5, which swaps 0 and 1. The third values stay on their
    // lines, though the positions trade places.
    EXPECT_EQ(AfterPlaying(file("0", "1"), "click 1106\ndrag 256,0 256,500"), file("1", "0"));
}

TEST(ObjSaving, EveryCornerOfAFaceWithARepeatedPointMoves)
{
    // The repeats cover neighbouring corners, the first and last corner, two pairs, three corners
    // and all four. Each corner has its own UV, so the face must remain a quad even where c and d
    // name one point.
    for (const char* face : {"1/1 1/2 2/3 3/4", "1/1 2/2 2/3 3/4", "1/1 2/2 3/3 3/4", "1/1 2/2 3/3 1/4",
                             "1/1 2/2 2/3 2/4", "1/1 1/2 1/3 2/4", "1/1 1/2 1/3 1/4"}) {
        const auto file = [&](const std::string& uvs) { return POINTS + uvs + "f " + face + '\n'; };
        const std::string text = file("vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n");
        // Scaling U by 3 about the centre 0.5 sends 0 to -1 and 1 to 2; a corner left behind would
        // keep its old value.
        EXPECT_EQ(AfterPlaying(text, "select polygons 0\nset 1005 3\nclick 1004"),
                  file("vt -1 0\nvt 2 0\nvt 2 1\nvt -1 1\n"));
        // Corner 3 is slot d, which is the file's second corner, so vt 2 alone gets the U of 5.
        EXPECT_EQ(AfterPlaying(text, "select corners 3\nset 1001 5\nclick 1004"),
                  file("vt 0 0\nvt 5 0\nvt 1 1\nvt 0 1\n"));
    }
    // With its UV repeated too, the face is a triangle, whose d follows c.
    const std::string face = "f 1/1 2/2 2/3 3/4\n";
    // Corner 2 is the file's third, yet the second goes to 5 with it, and the 7 on its line is
    // kept.
    EXPECT_EQ(AfterPlaying(POINTS + "vt 0 0\nvt 1 0 7\nvt 1 0\nvt 0 1\n" + face,
                           "select corners 2\nset 1001 5\nclick 1004"),
              POINTS + "vt 0 0\nvt 5 0 7\nvt 5 0\nvt 0 1\n" + face);
}

TEST(ObjSaving, KeepsFullPrecisionAndDoesNotGrow)
{
    // Large enough to be written in several pieces.
    std::string text =
        ToObj(Shuffled(Split(Sheet{.columns = 100, .rows = 100, .noise = 0.3}.Build(), {3, 9}), 1));
    const auto lineCount = std::count(text.begin(), text.end(), '\n');
    // The gaps come in pairs that cancel. The odd polygons leave the even ones and then return, so
    // texture lines are first split and then joined again. Each round reads what the last one
    // wrote, and any line left over would raise the final count.
    for (const double gap : {0.1, -0.1, 1.0 / 3, -1.0 / 3}) {
        const ParsedObj parsed = ParseObj(text, "mesh");
        const Mesh edited =
            Mapped(parsed.mesh, [&](LVector uv, int i) { return uv + LVector(gap, gap) * (i % 2); });
        text = SavedText(parsed.file, edited.uvw);
        EXPECT_TRUE(SameUvs(ParseObj(text, "mesh").mesh, edited, 1e-15));
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lineCount);
}

TEST(Files, AFailedSaveLeavesTheOldFileWhole)
{
    const ScratchFolder folder;
    ReplaceFile(folder / "mesh.obj", "old");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard one is passed on unchanged, since an ordinary
    // process could not raise it again.
    const rlimit tight{100, usual.rlim_max};
    // Writing past the limit raises this signal, which by default ends the process. Ignored, it
    // lets the write fail with an error that can be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::string failure = FailureOf([&] { ReplaceFile(folder / "mesh.obj", std::string(1000, 'x')); });
    // The usual limit is put back before any check runs, so that later writes, including the
    // test's own output, are not cut off.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_TRUE(failure.starts_with((folder / "mesh.obj").string() + ": cannot be written")) << failure;
    EXPECT_EQ(ReadFile(folder / "mesh.obj"), "old");
    // One entry in the folder means that the half-written file was removed as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 1);
    EXPECT_NE(FailureOf([&] { CheckWritable(folder / "nowhere/mesh.obj"); }), "");
    EXPECT_NE(FailureOf([&] { CheckWritable(folder.path); }), "");
}

TEST(Files, OtherFilesAreLeftAlone)
{
    const ScratchFolder folder;
    ReplaceFile(folder / "mesh.obj", "old");
    // This takes the first name for an unfinished file, so the save has to fall back on one with
    // -2.
    ReplaceFile(folder / "mesh.obj.tmp", "somebody's");
    fs::permissions(folder / "mesh.obj", fs::perms::owner_all);
    fs::create_symlink("mesh.obj", folder / "link.obj");
    // The save goes through a link. The unfinished file has to lie beside the link's target, and
    // its name is known just while the callback runs; afterwards it is null.
    ReplaceFile(folder / "link.obj", [&](const TextSink& write) {
        EXPECT_EQ(UnfinishedFile(), fs::canonical(folder.path) / "mesh.obj-2.tmp");
        write("new");
    });
    EXPECT_EQ(UnfinishedFile(), nullptr);

    // The name is taken, so the next free one is reserved and the existing file is not touched.
    EXPECT_EQ(ReserveFile(folder / "mesh.obj"), folder / "mesh-2.obj");
    EXPECT_EQ(ReadFile(folder / "mesh.obj"), "new");
    EXPECT_EQ(ReadFile(folder / "mesh.obj.tmp"), "somebody's");
    EXPECT_EQ(fs::status(folder / "mesh.obj").permissions(), fs::perms::owner_all);
}

TEST(Islands, FollowObjectEdgesWhoseUvsAgree)
{
    // The first sheet has a seam down its middle, and the second lies right on top of its left half.
    const Mesh seamed = Mapped(Sheet{2, 2}.Build(), [](LVector uv, int i) { return uv + LVector(i % 2, 0); });
    const Document document(ParseObj(ToObj(Joined(seamed, Without(seamed, {1, 3}))), "mesh"));
    const sdk::IndexLists islands = document.Islands();
    std::vector<std::vector<int>> lists(islands.Count());
    for (int i = 0; i < islands.Count(); ++i)
        lists[i].assign(islands[i].begin(), islands[i].end());
    // The two halves of the first sheet share object edges, but their UVs are 1 apart there, so
    // they are separate. Polygons 4 and 5 have the same UVs as 0 and 2 but no edge in common with
    // them.
    EXPECT_EQ(lists, (std::vector<std::vector<int>>{{0, 2}, {1, 3}, {4, 5}}));
}

} // namespace
