// The connectivity of a UV layout.
#pragma once

#include "host/sdk/geometry.h"
#include "host/sdk/index_lists.h"

namespace host {

/// Polygons over UV vertices: the corners of one object point whose UVs lie together are one vertex.
struct UvTopology {
    std::vector<sdk::CPolygon> polygons;
    int vertexCount = 0;
};

/// Vertices are numbered in order of first appearance.
UvTopology FindUvVertices(std::span<const sdk::CPolygon> polygons, std::span<const sdk::UVWStruct> uvw);

/// The polygons joined by object edges whose UVs agree on both sides, in the order of their first polygons.
sdk::IndexLists FindIslands(const UvTopology& topology);

} // namespace host
