#pragma once

#include "host/sdk/geometry.h"

#include <span>

namespace host {

/// Averages the points of a mesh in the xy plane with their neighbours, by a strength from 0 to 1.
/// Each island keeps its place, its size and the corners of its outline, and no polygon turns over.
void Smooth(std::span<sdk::LVector> points, std::span<const sdk::CPolygon> polygons, double strength,
            int passes);

} // namespace host
