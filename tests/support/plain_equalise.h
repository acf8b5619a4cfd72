// Equalising as one would first write it: the tests' reference and the benchmarks' yardstick.
#pragma once

#include "host/sdk/geometry.h"

#include <vector>

namespace fixture {

/// The new points. Empty `shapes` asks for equal areas; otherwise they are the points in 3D.
std::vector<sdk::LVector> PlainEqualise(const std::vector<sdk::LVector>& points,
                                        const std::vector<sdk::CPolygon>& polygons,
                                        const std::vector<sdk::LVector>& shapes, double strength,
                                        const std::vector<double>& weights);

} // namespace fixture
