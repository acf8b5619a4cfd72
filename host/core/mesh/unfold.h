#pragma once

#include "host/sdk/mesh.h"

#include <span>

namespace host {

/// Unfolds each UV island of the selected polygons so that its angles are those of the object.
/// With `pinBorder` the islands' borders stay; without, each keeps its centre, area, handedness and
/// best-fitting rotation. An island that cannot be solved stays as it is; false when none could be.
bool Unfold(std::span<const sdk::LVector> points, std::span<const sdk::CPolygon> polygons,
            std::span<sdk::UVWStruct> uvw, const sdk::BaseSelect& selection, bool pinBorder);

} // namespace host
