// The module's entry, its command, and the behaviour of its two windows.
#include "tests/support/checks.h"
#include "tests/support/rig.h"

namespace {

using namespace fixture;

// Two start-ups are accepted here and three are refused with -3. Action 3 is then sent twice:
// after the first the module still answers a message, after the second it does not. If a refusal
// had been counted, the last check would still get an answer.
TEST(Module, CountsOnlyAcceptedStartUps)
{
    // Declared first, so destroyed last: entry points into this library, and the host and the
    // document are gone before it is unloaded.
    const host::SharedLibrary library(host::BundledModulePath());
    const auto entry = reinterpret_cast<ModuleEntry>(library.Find("c4d_main"));
    host::Document document(host::ParseObj(ToObj(Sheet{}.Build()), "mesh"));
    host::FrontEnd noScreen;
    host::Host services(document, noScreen);
    // The two tables differ by one, which pins the limit exactly: 12999 is refused and 13000 is
    // accepted.
    ServiceTable tooOld{12999, &services};
    ServiceTable table{13000, &services};
    std::string path = host::BundledModulePath();
    const auto act = [&](int action) { return entry(action, nullptr, nullptr, nullptr); };
    const auto send = [&](std::intptr_t id) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the entry takes a message's id in a pointer.
        return entry(6, reinterpret_cast<void*>(id), nullptr, nullptr);
    };

    EXPECT_EQ(act(3), 1);
    EXPECT_EQ(entry(1, &tooOld, nullptr, path.data()), -3);
    EXPECT_EQ(entry(1, &tooOld, nullptr, path.data()), -3);
    EXPECT_EQ(entry(1, &table, nullptr, nullptr), -3);
    EXPECT_EQ(entry(1, &table, nullptr, path.data()), 1);
    // After one accepted start-up the arguments no longer matter. The old table and the missing
    // path were each refused above, yet together they now give 1, and the count rises to two.
    EXPECT_EQ(entry(1, &tooOld, nullptr, nullptr), 1);
    // A braced list is evaluated from left to right, so the calls run in the order written.
    // Message 1001 and action 4 are answered while the module is open; the other three give -1.
    EXPECT_EQ((std::array{send(1001), send(2), act(4), act(5), act(99)}), (std::array{1, -1, 5, -1, -1}));
    act(3);
    EXPECT_EQ(send(1), 1) << "one start-up is still open";
    act(3);
    EXPECT_EQ(send(1), -1);
}

TEST(Module, RegistersItsCommandAndRestoresEitherWindow)
{
    Rig rig(Sheet{}.Build());
    EXPECT_EQ(rig.host.CommandName(), "UV Zarel");
    EXPECT_NE(rig.host.CommandIcon(), nullptr);
    EXPECT_EQ(rig.Window(SUB_ID_EDITOR).Title(), "UV Zarel 1.0");
    EXPECT_EQ(rig.Window(SUB_ID_VIEW).Placement().y, 420);

    rig.Play("close editor\nclose view");
    // Each step builds on the windows left by the one before. The id 2 belongs to neither window:
    // restoring it returns true but opens nothing. The explicit pair in the first entry gives the
    // braced ones their type.
    for (const auto& [subId, openCount] : {std::pair(2, 0U), {0, 1U}, {1, 2U}}) {
        SavedLayout saved{subId, {0, 0, 300, 300}};
        EXPECT_TRUE(rig.Plugin().RestoreLayout(&saved));
        EXPECT_EQ(rig.host.Windows().size(), openCount);
    }
    // The editor came back before the view, so its size field stays at 0.0 instead of the 0.6 it
    // shows when it opens beside a loaded view.
    EXPECT_EQ(rig.Value(SIZE_U), 0.0) << "the editor opened without a view to fetch into";
}

TEST(Panel, FollowsTheTool)
{
    struct Case {
        int tool;
        const char* name;
        CanvasMode mode;
        int page;
        bool pinHidden;
    };
    Rig rig(Sheet{}.Build());
    // A fresh panel starts on 1100. Because 1101 comes before it, the click on 1100 is a change of
    // tool too, not a repeat of the starting state.
    for (const Case& c : std::initializer_list<Case>{{1101, "Sand:", CANVAS_PAINT, 1317, false},
                                                     {1100, "Smooth:", CANVAS_PAINT, 1317, true},
                                                     {1102, "Equalise:", CANVAS_PAINT, 1317, false},
                                                     {1103, "Fit to 3D:", CANVAS_PAINT, 1317, false},
                                                     {1104, "Grid:", CANVAS_PAINT, 1317, true},
                                                     {1105, "Unfold:", CANVAS_PAINT, 1317, false},
                                                     {1106, "Mirror:", CANVAS_LINE, 1318, false},
                                                     {1107, "Straighten:", CANVAS_LINE, 1318, false},
                                                     {1108, "Transfer:", CANVAS_POINT, 1315, false},
                                                     {1109, "Scalpel:", CANVAS_PATH, 1316, false},
                                                     {1110, "Deform:", CANVAS_DEFORM, 1319, false}}) {
        SCOPED_TRACE(c.tool);
        rig.Click(c.tool);
        // The second click must leave the tool chosen. A button that toggled would fail the checks
        // below.
        rig.Click(c.tool);
        EXPECT_EQ(rig.Canvas().canvasMode, c.mode);
        EXPECT_EQ(rig.Value(TAB_TOOL_OPTIONS), c.page);
        EXPECT_EQ(rig.Gadget(PIN_BORDER).hidden, c.pinHidden);
        EXPECT_EQ(rig.Gadget(BRUSH_RADIUS).enabled, c.tool <= 1105 || c.tool == 1110);
        EXPECT_EQ(rig.Gadget(BRUSH_SYMMETRY).enabled, c.tool <= 1105);
        EXPECT_EQ(rig.Message(), c.tool == 1108 ? MSG_PICK_TARGET : MSG_NONE);
        EXPECT_TRUE(rig.Gadget(TOOL_INFO).request.text.starts_with(c.name));
        // The eleven buttons act as one group: the chosen one reads 1 and the others read 0.
        for (int button = 1100; button <= 1110; ++button)
            EXPECT_EQ(rig.Value(button), button == c.tool ? 1 : 0);
        const auto& images = static_cast<host::BitmapButton&>(*rig.Gadget(c.tool).custom);
        EXPECT_TRUE(images.Image(false) && images.Image(true) != images.Image(false));
    }
    // With 1048 off, the same tool works on a pair of edges, so both the canvas mode and the
    // prompt differ from those in the table above.
    rig.Play("click 1108\nset 1048 0\nset 1016 0.5");
    EXPECT_EQ(rig.Canvas().canvasMode, CANVAS_EDGE_PAIR);
    EXPECT_EQ(rig.Message(), MSG_PICK_FOUR_POINTS);
    // 0.5 of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(rig.Canvas().brushOpacity, 127);
}

TEST(Panel, EachOpeningStartsFromTheDefaults)
{
    Rig rig(Sheet{}.Build());
    // Four settings are moved away from their defaults before the editor is closed, among them the
    // tool (1013) and the radius (1014). The table then expects 1100 and 64 again, not 1108 and
    // 200.
    rig.Play("click 1108\nclick 1044\nset 1014 200\nset 1008 1\nclose editor\nopen");
    for (const auto& [id, value] : std::map<int, double>{{1008, 0},
                                                         {1012, 1},
                                                         {1013, 1100},
                                                         {1014, 64},
                                                         {1016, 0.25},
                                                         {1019, 0},
                                                         {1023, 1024},
                                                         {1027, 1028},
                                                         {1039, 0.1},
                                                         {1042, 0},
                                                         {1044, 0},
                                                         {1048, 1},
                                                         {1050, 1046},
                                                         {1067, 1068},
                                                         {1070, 1}})
        EXPECT_EQ(rig.Value(id), value) << id;
    EXPECT_NEAR(rig.Value(SIZE_U), 0.6, EXACT_ENOUGH);
    // The canvas must follow the panel back to 64. If only the gadget were reset, the brush would
    // still paint with a radius of 200.
    EXPECT_EQ(rig.Canvas().brushRadius, 64);
}

TEST(Windows, NothingIsEditedWhileEitherIsClosed)
{
    Rig rig(Sheet{.noise = 0.3}.Build());
    // The view is closed but the editor still takes input. None of these clicks may edit the mesh
    // or change the tool, which is why 1100 is still current on the next line.
    rig.Play("close view\nset 1001 5\nclick 1004\nclick 1011\nclick 1106");
    EXPECT_EQ(rig.Value(CURRENT_TOOL), 1100);
    EXPECT_EQ(rig.Play("open\nprint 1062\ndrag pan 0,0\nprint 1062"), "\n42 points\n")
        << "the first focus loads the canvas";
    rig.Play("close editor\ndrag 250,250 280,250");
    // The comparison is with the mesh as first built, so it covers the clicks without a view as
    // well as the drag without an editor.
    EXPECT_TRUE(rig.Unchanged());
}

TEST(Windows, ADeformDragWithoutTheEditorsCurveMovesNothing)
{
    Rig rig(Sheet{}.Build());
    // A copy, not a reference, since the canvas's own list is what the drag could change.
    const std::vector<LVector> pixels = rig.Canvas().pixelPoints;
    rig.Play("click 1110\nclose editor\ndrag 250,250 260,250 270,250 280,250");
    EXPECT_EQ(rig.Canvas().falloff, nullptr);
    EXPECT_EQ(rig.Canvas().pixelPoints, pixels);
}

TEST(Windows, AReopenedViewLearnsTheToolEvenAfterAFailedFetch)
{
    Rig rig(Sheet{}.Build());
    // The denial stays on to the end of the test, so the view is also reopened under it.
    rig.host.denyUvSet = true;
    EXPECT_EQ(rig.Play("click 1106\nclick 1060\nprint 1062"), "\n");
    EXPECT_EQ(rig.ColourAt({256, 256}), 0U);
    rig.Play("close view\nopen\ndrag 1,1");
    EXPECT_EQ(rig.Canvas().canvasMode, CANVAS_LINE);
}

TEST(Windows, WorkWithoutCustomGadgets)
{
    Rig rig(Sheet{.noise = 0.3}.Build());
    rig.host.denyCustomGuis = true;
    // The denial takes effect when a window is built, hence the reopening. The tool is then set
    // through 1013, because the tool buttons are custom gadgets themselves.
    rig.Play("close editor\nopen\nset 1013 1110\ndrag 250,250 260,250 270,250");
    EXPECT_TRUE(rig.Unchanged());
    rig.Play("set 1013 1101\nclick 1011");
    EXPECT_FALSE(rig.Unchanged());
}

TEST(Windows, ARunThatTheHostHasNoRoomForCommitsNothing)
{
    // A pointer to a member picks the denial, and each gets a new rig, so one failure cannot hide
    // behind the other. A revision of 0 means that nothing was committed.
    for (const auto denial : {&StintingHost::denyMesh, &StintingHost::denyDeformer}) {
        Rig rig(Sheet{.noise = 0.3}.Build());
        rig.host.*denial = true;
        rig.Apply(TOOL_LISSER);
        EXPECT_EQ(rig.document.Revision(), 0);
    }
}

} // namespace
