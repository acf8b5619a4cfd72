// Unfolding, which the host computes.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

namespace uvzarel {
namespace {

// One flag pins both the border and the neighbours.
BaseContainer UnfoldSettings(bool pin)
{
    BaseContainer settings;
    settings.SetLong(UNFOLD_RUNS, 1);
    settings.SetBool(UNFOLD_PIN_BORDER, pin);
    settings.SetBool(UNFOLD_PIN_NEIGHBOURS, pin);
    settings.SetBool(UNFOLD_PIN_SELECTION, false);
    settings.SetBool(UNFOLD_CUT_EDGES, false);
    settings.SetLong(UNFOLD_METHOD, UNFOLD_METHOD_ANGLES);
    return settings;
}

} // namespace

// The host unfolds at full strength straight into `uvw`; each corner is then blended back toward
// its old place. Returns 0 if the weights don't match the points or the host command fails.
int UVZarelDial::CommandeUV(int pointCount, double strength, const std::vector<int>& polygonToMesh,
                            const CPolygon* polygons, int useBrush)
{
    const std::vector<double>& weights = viewCanvas->weights;
    // The weights are indexed by point number further down, so there must be one for each point.
    // This is required even when the brush is off.
    if (pointCount != CountOf(weights))
        return 0;
    const std::vector<UVWStruct> backup(uvw, uvw + uvHandle->GetPolyCount());
    if (!CallUVCommand(uvHandle->GetPoint(), uvHandle->GetPointCount(), uvHandle->GetPoly(), CountOf(backup),
                       uvw, workPolySel, uvPointSel, uvHandle->GetBaseObject(), MODE_UV_POLYGONS,
                       UV_COMMAND_UNFOLD, UnfoldSettings(BoolOf(*this, PIN_BORDER))))
        return 0;

    // The share of the unfolding that a corner keeps. With the brush, a weight of 0.5 at strength
    // 0.8 gives 0.4, and an unselected corner gets 0, which puts it back. The weight is found by
    // way of the mesh polygon, since the weights belong to points, not to UV corners.
    const auto shareOf = [&](int polygon, int slot) {
        if (!useBrush)
            return strength;
        const bool selected = uvPointSel->IsSelected(cornerIndex(polygon, slot));
        return selected ? weights[polygons[polygonToMesh[polygon]][slot]] * strength : 0.0;
    };
    for (int polygon = 0; polygon < CountOf(backup); ++polygon)
        for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
            // Blending a value with itself would round it.
            LVector& corner = uvw[polygon][slot];
            if (corner != backup[polygon][slot])
                corner = Blend(backup[polygon][slot], corner, shareOf(polygon, slot));
        }
    return 1;
}

} // namespace uvzarel
