// The order of the host's callbacks, its strictness, and the words of a script.
#include "tests/support/checks.h"
#include "tests/support/rig.h"

#include <sstream>

namespace {

using namespace fixture;

/// A dialog with a field and a user area, which writes down what happens to it.
class Recorder final : public GeDialog {
public:
    static constexpr int FIELD = 7;

    struct Area final : GeUserArea {
        // Holds a reference to the dialog's log, so the callbacks of both end up in one sequence.
        explicit Area(std::string& shared) : log(shared) {}

        // After the append the text cannot be empty, so one expression both logs and answers true.
        bool Init() override { return !(log += "init ").empty(); }
        bool GetMinSize(int& /*width*/, int& /*height*/) override { return !(log += "min ").empty(); }
        void Sized(int width, int /*height*/) override { log += "sized" + std::to_string(width) + ' '; }

        bool InputEvent(const BaseContainer& /*message*/) override
        {
            // The left button is asked for last, since its answer overwrites `state`. Asking for
            // two channels in one round still takes one pointer position: a drag over three pixels
            // logs three entries.
            for (BaseContainer state;
                 GetInputState(DEVICE_MOUSE, CHANNEL_RIGHT, state) &&
                 GetInputState(DEVICE_MOUSE, CHANNEL_LEFT, state) && state.GetBool(INPUT_VALUE);
                 Redraw(0))
                log += "held" + std::to_string(state.GetLong(INPUT_X)) + ' ';
            log += "released ";
            return true;
        }

        std::string& log;
    };

    bool CreateLayout() override
    {
        AddEditSlider(FIELD, 0, 0, 0);
        AttachUserArea(area, AddUserArea(1, 0, 0, 0), AREA_TAKES_FOCUS);
        // A third is not a whole percent: the value must be kept as given, not rounded to the
        // step.
        SetPercent(FIELD, 1.0 / 3, 0, 50, 1);
        return true;
    }

    bool CoreMessage(int id, const BaseContainer& /*message*/) override
    {
        return !(log += "core" + std::to_string(id) + ' ').empty();
    }

    bool Command(int /*id*/, const BaseContainer& /*message*/) override
    {
        return !(log += "command ").empty();
    }
    void DestroyWindow() override { log += "destroy "; }

    // Declared before the area, which is given a reference to it.
    std::string log;
    Area area{log};
};

class HostTest : public testing::Test {
protected:
    HostTest() { host.OpenWindow(dialog, 0, {0, 0, 300, 200}); }

    void Play(const std::string& script)
    {
        std::ostringstream printed;
        host::Player(host, printed).Play(script, "script");
    }

    // The host comes last because it takes the document and the front end by reference. It is also
    // destroyed first, while the dialog it opened still exists.
    Recorder dialog;
    host::Document document{host::ParseObj(ToObj(Sheet{}.Build()), "mesh")};
    host::FrontEnd noScreen;
    host::Host host{document, noScreen};
};

TEST_F(HostTest, ValuesFromCodeAreExactAndSilentAndTheUsersAreHeldToTheRange)
{
    EXPECT_EQ(RealOf(dialog, Recorder::FIELD), 1.0 / 3);
    // The user's 0.9 is cut to the upper end, 50 percent. It accounts for the one "command" in the
    // log, so setting the value in CreateLayout gave none.
    Play("set 7 0.9\ndrag 1,0 1,0 2,0\nselect polygons 3\nsize 40 30");
    EXPECT_EQ(RealOf(dialog, Recorder::FIELD), 0.5);
    Play("close editor");
    double untouched = 4.0;
    EXPECT_FALSE(dialog.GetReal(Recorder::FIELD, untouched));
    // A failed read leaves the caller's variable alone.
    EXPECT_EQ(untouched, 4.0);
    EXPECT_EQ(dialog.log, "init min sized300 command held1 held1 held2 released core604 sized40 destroy ");
}

TEST_F(HostTest, WhatHappensDuringAGestureWaitsForItsEnd)
{
    dialog.log.clear();
    host::Window& window = *host.Windows().at(0);
    window.DragInArea([&, step = 0]() mutable {
        // The first request for the mouse sets everything off and reports the button down; the
        // second reports it up. Had anything been served at once, its entry would stand before
        // "released".
        if (step++ > 0)
            return host::PointerState();
        host.EventAdd();
        window.ResizeArea(50, 50);
        window.Close();
        window.Confirm();
        return host::PointerState{{0, 0}, true};
    });
    EXPECT_EQ(dialog.log, "held0 released core604 sized50 destroy ");
}

TEST_F(HostTest, OnlySetUVWCommitsAndEachLoanEndsOnce)
{
    TempUVHandle* handle = host.GetActiveUVSet(&document);
    handle->GetUVW()[0].a.x = 9.0;
    // Returned without SetUVW, so the 9.0 is lost and the next loan starts from the document's
    // values again.
    host.FreeActiveUVSet(handle);
    handle = host.GetActiveUVSet(&document);
    EXPECT_NE(handle->GetUVW()[0].a.x, 9.0);
    handle->GetUVW()[0].a.x = 8.0;
    handle->SetUVW(handle->GetUVW());
    host.FreeActiveUVSet(handle);
    EXPECT_EQ(document.Uvs()[0].a.x, 8.0);
    EXPECT_EQ(host.Violations().size(), 0U);

    host.FreeActiveUVSet(handle);
    EXPECT_EQ(host.Violations().size(), 1U);
    // The loan is still out when the posted callback ends, which counts as the second violation.
    host.Post([&] { host.GetActiveUVSet(&document); });
    EXPECT_EQ(host.Violations().size(), 2U);
}

TEST(Script, RefusesBadLinesByNumber)
{
    // The sheet has 30 polygons and 120 corners, numbered from 0, which makes 30 and 120 the first
    // numbers out of range.
    for (const std::string bad : {"paint 1",
                                  "click",
                                  "click 9999",
                                  "click 1001",
                                  "click 1004 now",
                                  "set 1001",
                                  "set 1001 x",
                                  "set 1001 inf",
                                  "set 1014 2.5",
                                  "set 1023 7",
                                  "set 1004 1",
                                  "drag",
                                  "drag 1",
                                  "drag 1,y",
                                  "drag alt 1,1",
                                  "drag pan zoom 1,1",
                                  "size 0 5",
                                  "size 5",
                                  "select",
                                  "select polygons 30",
                                  "select polygons 3-1",
                                  "select polygons 1,",
                                  "select islands 1",
                                  "select corners 120",
                                  "select corners -1",
                                  "close all",
                                  "shot /nowhere/a.png",
                                  "close view\ndrag 1,1",
                                  "close view\nsize 9 9",
                                  "close editor\nprint 1001",
                                  "close view\nclose view"}) {
        Rig rig(Sheet{}.Build());
        const std::string failure = FailureOf([&] { rig.Play("# comment\r\n\n" + bad); });
        // The comment and the blank line count, so the bad line is the third. Where `bad` itself
        // has two lines, the first one must play and the second fails, as the fourth.
        EXPECT_TRUE(failure.starts_with(bad.find('\n') == std::string::npos ? "script:3: " : "script:4: "))
            << bad << ": " << failure;
    }
}

TEST(Script, PrintsValuesAndSavesTheCanvas)
{
    const ScratchFolder folder;
    Rig rig(Joined(Sheet{}.Build(), Sheet{.columns = 2, .rows = 1, .origin = {2, 2}}.Build()));
    // Island 1 is the 2 by 1 sheet with 3 * 2 = 6 points. A corner's number divided by 4 gives its
    // polygon: 0 lies in polygon 0, 5 to 7 in 1 and 8 in 2, so three. With nothing selected, all
    // 30 + 2 polygons count.
    EXPECT_EQ(
        rig.Play("set 1014 999 # too large\nprint 1014\nprint 1016\nprint 1013\nprint 1100\nprint 1004\n"
                 "select islands 1\nprint 1062\nselect corners 0,5-8\nprint 1063\nselect none\nprint 1063"),
        "256\n0.25\n1100\n1\nApply\n6 points\n3 polygons\n32 polygons\n");
    // The file name has a blank in it and is given without quotes.
    rig.Play("size 300 200\nshot " + (folder / "a shot.png").string());
    const auto shot = host::LoadPng(folder / "a shot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetBw(), 300);
    EXPECT_TRUE(std::ranges::equal(shot->Pixels(), rig.Window(SUB_ID_VIEW).GetArea()->Frame().Pixels()));
}

} // namespace
