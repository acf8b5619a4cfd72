#pragma once

#include "host/sdk/geometry.h"
#include "host/sdk/index_lists.h"

#include <span>
#include <vector>

namespace host {

/// How near the points of a mesh must be to weld. Not zero, because a UV that went to canvas units
/// and back may be one rounding step from its twin.
constexpr double WELD_TOLERANCE = 1e-6;

/// The same nearness in UV units.
constexpr double UV_TOLERANCE = 1e-9;

/// Merges each point into the first kept point within `tolerance` of it, in linear time. The kept
/// points stay in `points`, in order; the result is every old point's new index. A point that is
/// not finite merges with none.
std::vector<int> MergePoints(std::vector<sdk::LVector>& points, double tolerance);

/// Numbers the corners, in order of first appearance, so that those of one object point whose UVs lie
/// together share a number. `describe(corner)` gives a corner's point and its UV.
template <class Describe>
std::vector<int> GroupCorners(int cornerCount, Describe describe)
{
    // With the point's index as z, only corners of one point can merge. Most repeat the one before
    // exactly, and are left out from the start.
    std::vector<sdk::LVector> places;
    std::vector<int> lastPlaceOfPoint;
    std::vector<int> groups(cornerCount);
    for (int corner = 0; corner < cornerCount; ++corner) {
        const auto [point, uv] = describe(corner);
        const sdk::LVector place(uv.x, uv.y, point);
        if (point >= sdk::CountOf(lastPlaceOfPoint))
            lastPlaceOfPoint.resize(point + 1);
        if (places.empty() || places[lastPlaceOfPoint[point]] != place) {
            lastPlaceOfPoint[point] = sdk::CountOf(places);
            places.push_back(place);
        }
        groups[corner] = lastPlaceOfPoint[point];
    }
    const std::vector<int> merged = MergePoints(places, UV_TOLERANCE);
    for (int& group : groups)
        group = merged[group];
    return groups;
}

/// Merges the mesh's equal points. The polygons and their slots stay, however degenerate.
void Weld(std::vector<sdk::LVector>& points, std::span<sdk::CPolygon> polygons);

} // namespace host
