// The numeric transform.
#include "tests/support/checks.h"
#include "tests/support/rig.h"

namespace {

using namespace fixture;

TEST(Transform, MovesThenScalesAndTurnsAboutTheUnmovedPivot)
{
    Rig rig(Shuffled(Split(Sheet{.noise = 0.3}.Build(), {4}), 1));
    const Box box = BoxOf(PointUvs(rig.before));
    rig.Play("set 1001 0.7\nset 1002 -0.2\nset 1005 0.3\nset 1006 0.9\nset 1008 -1\nset 1009 0.5\nset 1010 "
             "0.4\nclick 1004");

    // The pivot comes from the box before the move. Its fields run from -1 to 1 across the box, so
    // -1 is the left edge and 0.5 gives (0.5 + 1) / 2 = 0.75 of the height.
    const LVector pivot(box.Min().x, box.Min().y + 0.75 * box.Size().y);
    EXPECT_TRUE(SameUvs(rig.Now(), Mapped(rig.before, [&](LVector uv, int) {
                            const LVector q = (uv + LVector(0.7, -0.2) - box.Centre() - pivot) ^
                                              LVector(0.3 / box.Size().x, 0.9 / box.Size().y);
                            return pivot + LVector(q.x * std::cos(0.4) - q.y * std::sin(0.4),
                                                   q.x * std::sin(0.4) + q.y * std::cos(0.4));
                        })));
    EXPECT_EQ(rig.Value(ROTATION_ANGLE), 0.0);
    EXPECT_EQ(rig.Value(SIZE_V), BoxOf(PointUvs(rig.Now())).Size().y);
}

TEST(Transform, ThePadlockFollowsTheOneEditedField)
{
    // From 0.2 x 0.1, a locked V of 0.3 triples both sides, and a locked U of 0.3 makes V 0.15.
    // Two edited fields each keep their value; a second click unlocks, so V stays 0.1.
    for (const auto& [edits, size] : {std::pair("set 1006 0.3", LVector(0.6, 0.3)),
                                      {"set 1005 0.3", {0.3, 0.15}},
                                      {"set 1005 0.3\nset 1006 0.4", {0.3, 0.4}},
                                      {"click 1044\nset 1005 0.3", {0.3, 0.1}}}) {
        Rig rig(Sheet{.size = {0.2, 0.1}}.Build());
        rig.Play(std::string("click 1044\n") + edits + "\nclick 1004");
        EXPECT_TRUE(Near(BoxOf(PointUvs(rig.Now())).Size(), size)) << edits;
    }
}

TEST(Transform, OneCornerMovesAloneAndCannotBeScaled)
{
    Rig rig(Sheet{}.Build());
    // Corner 30 is 7 * 4 + 2, the third corner of polygon 7. A lone corner has a box of no size,
    // so the size edit has nothing to scale.
    rig.Play("select corners 30\nset 1001 2\nset 1002 3\nset 1005 4");
    rig.Window(SUB_ID_EDITOR).Confirm();
    Mesh expected = rig.before;
    expected.uvw[7].c = {2, 3};
    EXPECT_TRUE(SameUvs(rig.Now(), expected));
}

TEST(Transform, UneditedFieldsChangeNoDigit)
{
    Rig rig(Sheet{.noise = 0.3}.Build());
    rig.Click(APPLY_TRANSFORM);
    EXPECT_TRUE(rig.Unchanged());
}

TEST(Transform, TheBoxIgnoresWhatATriangleLeftBehind)
{
    Rig rig(FromFaces({{{0, 0}, {1, 0}, {0, 1}}}));
    rig.Play("select polygons 0\nset 1001 10.5\nclick 1004\nselect none");
    EXPECT_EQ(rig.Value(POSITION_U), 10.5);
    // The triangle now spans 10 to 11 in u. Counting a fourth UV slot left near the origin would
    // stretch this to about 11.
    EXPECT_EQ(rig.Value(SIZE_U), 1.0);
}

TEST(Transform, WhatWouldOverflowIsNotCommitted)
{
    Rig rig(Sheet{}.Build());
    // Growing 0.6 to 1.7e308 takes a factor of about 2.8e308, past the largest double, about
    // 1.8e308.
    rig.Play("set 1005 1.7e308\nclick 1004");
    EXPECT_EQ(rig.document.Revision(), 0);
    EXPECT_NEAR(rig.Value(SIZE_U), 0.6, EXACT_ENOUGH);

    // These UVs are finite, but the areas of their polygons are not.
    rig.Play("set 1005 1e300\nset 1006 1e300\nclick 1004\nclick 1104\nclick 1011");
    // The one revision is the transform's; the clicks after it must add none.
    EXPECT_EQ(rig.document.Revision(), 1);
}

} // namespace
