// The borrowed UV set, the selection's box, and the numeric transform.
#include "source/uvzarel/editor/editor.h"

namespace uvzarel {
namespace {

// Borrows the active UV set for one operation at a time, measures the box around the selected
// corners, and applies the position, size and angle typed into the fields. Initialise fills
// uvHandle, uvw and uvPointSel, turning a polygon selection into corners first; a Loan's
// destructor frees the set and nulls all three, so none of them may be kept past it. Recupere
// stores the box and shows it in the fields. Applique works on the difference between the fields
// and that stored box, around the pivot that RecupAxe derived from it, so Recupere has to come
// first.
constexpr LVector ONES{1.0, 1.0, 1.0};

void ShowPercent(GeDialog& dialog, int id, double value)
{
    dialog.SetPercent(id, value, -UNLIMITED_REAL, UNLIMITED_REAL, 1.0);
}

/// When just one size field was edited, makes the other follow it in the old ratio.
void LockRatio(GeDialog& dialog, LVector& size, double oldWidth, double oldHeight)
{
    // A selection of 40% by 20% has ratio 2, so typing a height of 30% makes the width 60%. An old
    // side of 0 gives no ratio, and 1 keeps the division below off zero.
    const double ratio = oldWidth != 0.0 && oldHeight != 0.0 ? oldWidth / oldHeight : 1.0;
    const bool widthEdited = size.x != oldWidth;
    const bool heightEdited = size.y != oldHeight;
    if (heightEdited && !widthEdited) {
        size.x = size.y * ratio;
        ShowPercent(dialog, SIZE_U, size.x);
    } else if (widthEdited && !heightEdited) {
        size.y = size.x / ratio;
        ShowPercent(dialog, SIZE_V, size.y);
    }
}

/// The factor from `old` to `wanted`. An axis without size cannot be scaled, so `wanted` is put back to 0.
double ScaleFactor(double old, double& wanted)
{
    if (old == 0.0)
        wanted = 0.0;
    // Equal sizes are caught first: 0 to 0 would otherwise be 0/0, and an untouched axis must give
    // exactly 1 for the test in Applique.
    return wanted == old ? 1.0 : wanted / old;
}

} // namespace

UVZarelDial::Loan::~Loan()
{
    if (editor.uvHandle)
        FreeActiveUVSet(editor.uvHandle);
    editor.uvHandle = nullptr;
    editor.uvPointSel = nullptr;
    editor.uvw = nullptr;
}

bool UVZarelDial::Loan::IsSound() const
{
    return std::all_of(editor.uvw, editor.uvw + editor.uvHandle->GetPolyCount(), [](const UVWStruct& record) {
        return IsFinite(record.a) && IsFinite(record.b) && IsFinite(record.c) && IsFinite(record.d);
    });
}

int UVZarelDial::Initialise(int selectAllIfEmpty)
{
    // Cleared first, so that each early return leaves the editor not ready.
    uvReady = 0;
    if (!VerifVue())
        return 0;
    document = GetActiveDocument();
    uvHandle = document ? GetActiveUVSet(document, UV_SET_EVERYTHING) : nullptr;
    uvw = uvHandle ? uvHandle->GetUVW() : nullptr;
    uvPointSel = nullptr;
    if (uvw) {
        editMode = uvHandle->GetMode();
        if (editMode == MODE_UV_POINTS || editMode == MODE_POINTS)
            uvPointSel = uvHandle->GetUVPointSel();
        else if (editMode == MODE_UV_POLYGONS || editMode == MODE_POLYGONS)
            uvPointSel = PolAPoint(uvHandle->GetPolySel());
    }
    if (!uvPointSel) {
        NettoieVue();
        return 0;
    }

    uvPointCount = CORNER_SLOTS * uvHandle->GetPolyCount();
    if (selectAllIfEmpty && uvPointSel->GetCount() == 0)
        uvPointSel->SelectAll(0, uvPointCount);
    polyObject = uvHandle->GetBaseObject();
    uvReady = 1;
    return 1;
}

// The set's own point selection serves as the result, so what it held before is lost. A triangle's
// unused slot stays unselected.
BaseSelect* UVZarelDial::PolAPoint(BaseSelect* polygonSelection)
{
    BaseSelect* const corners = uvHandle->GetUVPointSel();
    corners->DeselectAll();
    const CPolygon* const polygons = uvHandle->GetPoly();
    ForEachSelected(*polygonSelection, uvHandle->GetPolyCount(), [&](int polygon) {
        for (int slot = 0; slot < polygons[polygon].CornerCount(); ++slot)
            corners->Select(cornerIndex(polygon, slot));
    });
    return corners;
}

// One selected corner is enough to select its polygon: corner 6 belongs to polygon 6 / 4 = 1.
int UVZarelDial::PointAPol(BaseSelect* polygonSelection)
{
    polygonSelection->DeselectAll();
    ForEachSelected(*uvPointSel, uvPointCount,
                    [&](int corner) { polygonSelection->Select(corner / CORNER_SLOTS); });
    return 1;
}

void UVZarelDial::Recupere()
{
    {
        const Loan loan(*this);
        if (!loan)
            return;
        Box box;
        const CPolygon* const polygons = uvHandle->GetPoly();
        ForEachSelected(*uvPointSel, uvPointCount, [&](int corner) {
            // A triangle's d is left behind by several operations, so c stands in for it.
            const int polygon = corner / CORNER_SLOTS;
            box.Add(uvw[polygon][polygons[polygon].UsedSlot(corner % CORNER_SLOTS)]);
        });
        selMin = box.Min();
        selMax = box.Max();
        selSize = box.Size();
        selCenter = box.Centre();

        ShowPercent(*this, POSITION_U, selCenter.x);
        ShowPercent(*this, POSITION_V, selCenter.y);
        ShowPercent(*this, SIZE_U, selSize.x);
        ShowPercent(*this, SIZE_V, selSize.y);
        SetDegree(ROTATION_ANGLE, 0.0, -UNLIMITED_REAL, UNLIMITED_REAL, 1.0);
        lastWidth = selSize.x;
        lastHeight = selSize.y;
        RecupAxe();
    }
    // The braces above have ended the loan, so uvHandle is already null when this starts.
    Lisser(0, 0);
}

void UVZarelDial::RecupAxe()
{
    axisRatio = (LVector(RealOf(*this, AXIS_U), RealOf(*this, AXIS_V)) + ONES) * 0.5;
    // An axis field of -1 means selMin and 1 means selMax. In a box from 0.2 to 0.6, axis 0.5
    // gives ratio 0.75 and pivot 0.6 * 0.75 + 0.2 * 0.25 = 0.5.
    pivot = (selMax ^ axisRatio) + (selMin ^ (ONES - axisRatio));
    viewCanvas->pivot = pivot;
}

void UVZarelDial::Applique()
{
    const Loan loan(*this);
    if (!loan)
        return;
    const LVector position(RealOf(*this, POSITION_U), RealOf(*this, POSITION_V));
    LVector size(RealOf(*this, SIZE_U), RealOf(*this, SIZE_V));
    if (keepRatio)
        LockRatio(*this, size, lastWidth, lastHeight);
    lastWidth = size.x;
    lastHeight = size.y;

    const LVector offset = position - selCenter;
    const LVector scale(ScaleFactor(selSize.x, size.x), ScaleFactor(selSize.y, size.y),
                        ScaleFactor(selSize.z, size.z));
    const double angle = RealOf(*this, ROTATION_ANGLE);
    // Enter in any field comes here, and must not round a layout that it was not meant to change.
    if (offset == LVector() && scale == ONES && angle == 0.0)
        return;
    LMatrix rotation = HPBToMatrix({0.0, 0.0, -angle}, ROTATION_ORDER_STANDARD);
    rotation.off = -pivot;
    ForEachSelected(*uvPointSel, uvPointCount, [&](int index) {
        LVector& corner = uvw[index / CORNER_SLOTS][index % CORNER_SLOTS];
        corner = Calcule(corner, offset, pivot, scale - ONES, rotation);
    });
    // A coordinate that is not finite, even outside the selection, ends the call before Commit and
    // leaves selCenter and selSize as they were.
    if (!loan.IsSound())
        return;
    // The new baseline: the same position and size applied again give no offset and a factor of 1.
    selCenter = position;
    selSize = size;
    loan.Commit();
}

// Moves, then scales about `centre`, then turns. With corner 0.5, offset 0.1, centre 0.2 and
// factor 2, `moved` is 0.6 and `scaled` is 0.6 + 0.4 * 1 = 1.0. Passing the factor less one makes
// an unscaled axis add exactly nothing. rotation.off holds the negated pivot, so adding it brings
// the pivot to the origin and subtracting it puts it back.
LVector UVZarelDial::Calcule(const LVector& corner, const LVector& offset, const LVector& centre,
                             const LVector& scaleMinusOne, const LMatrix& rotation)
{
    const LVector moved = corner + offset;
    const LVector scaled = moved + ((moved - centre) ^ scaleMinusOne);
    return ((scaled + rotation.off) ^ rotation) - rotation.off;
}

} // namespace uvzarel
