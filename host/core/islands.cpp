/*
 * Splits a UV map into islands, groups of polygons connected through shared UV edges. Corners of
 * the same object point with matching UVs first become one vertex, and the resulting topology then
 * feeds an edge lookup whose answers drive a union of polygon indices.
 */
#include "host/core/islands.h"

#include "host/core/adjacency.h"
#include "host/core/disjoint_sets.h"
#include "host/core/weld.h"

namespace host {

using namespace sdk;

UvTopology FindUvVertices(std::span<const CPolygon> polygons, std::span<const UVWStruct> uvw)
{
    // With the object point's index as z, only corners of one point can merge.
    std::vector<LVector> corners;
    corners.reserve(CORNER_SLOTS * polygons.size());
    // The order of appending has to match cornerIndex, which looks the merged numbers up again
    // below.
    for (int i = 0; i < CountOf(polygons); ++i)
        for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
            const LVector& uv = uvw[i][polygons[i].UsedSlot(slot)];
            corners.emplace_back(uv.x, uv.y, polygons[i][slot]);
        }
    const std::vector<int> vertices = MergePoints(corners, UV_TOLERANCE);

    UvTopology topology{std::vector<CPolygon>(polygons.size()), CountOf(corners)};
    for (int i = 0; i < CountOf(polygons); ++i)
        for (int slot = 0; slot < CORNER_SLOTS; ++slot)
            topology.polygons[i][slot] = vertices[cornerIndex(i, slot)];
    return topology;
}

IndexLists FindIslands(const UvTopology& topology)
{
    const Adjacency adjacency(topology.vertexCount, topology.polygons);
    DisjointSets islands(CountOf(topology.polygons));
    for (int i = 0; i < CountOf(topology.polygons); ++i) {
        const CPolygon& polygon = topology.polygons[i];
        for (int slot = 0; slot < polygon.CornerCount(); ++slot) {
            int first = NO_INDEX;
            int second = NO_INDEX;
            adjacency.GetEdgePolys(polygon[slot], polygon.After(slot), &first, &second);
            // The lowest polygon on the edge is enough, even where more than two meet: if 2, 5 and
            // 7 share it, each query gives 2, so 5 and 7 both join 2.
            if (first != NO_INDEX)
                islands.Join(i, first);
        }
    }
    return islands.Lists();
}

} // namespace host
