#pragma once

#include "host/sdk/geometry.h"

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

/// Merges the mesh's equal points. The polygons and their slots stay, however degenerate.
void Weld(std::vector<sdk::LVector>& points, std::span<sdk::CPolygon> polygons);

} // namespace host
