// Lays a triangle surface out in the plane with as little change to its angles as possible.
#pragma once

#include "host/sdk/geometry.h"

#include <array>
#include <complex>
#include <optional>
#include <vector>

namespace host {

using PlanePoint = std::complex<double>;

/// A place in the plane for each vertex.
using Layout = std::vector<PlanePoint>;

/// Three different vertices.
using Triangle = std::array<int, 3>;

/// A connected surface. Every vertex is in a triangle; the triangles may be wound either way.
struct Surface {
    std::vector<sdk::LVector> positions;
    Layout layout; ///< Where each vertex lies now.
    std::vector<Triangle> triangles;
};

/// A new layout of the same handedness, or none when the surface cannot be solved. With `pinBorder`
/// the border stays where it is; without, the layout's place, size and rotation are arbitrary.
/// The triangles are left wound alike, so that the area of the present layout is positive.
std::optional<Layout> Flatten(Surface& surface, bool pinBorder);

/// Positive for a triangle that runs from +x toward +y.
double SignedArea(const Layout& layout, const Triangle& triangle);

} // namespace host
