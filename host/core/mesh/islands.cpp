/*
 * Numbers the distinct UV vertices of a set of polygons, then groups the polygons whose edges
 * share those numbers. FindIslands works on the topology that FindUvVertices returns, so a seam
 * needs no test of its own: differing UVs have already given its two sides different vertices.
 */
#include "host/core/mesh/islands.h"

#include "host/core/mesh/adjacency.h"
#include "host/core/mesh/disjoint_sets.h"
#include "host/core/mesh/weld.h"

namespace host {

using namespace sdk;

UvTopology FindUvVertices(std::span<const CPolygon> polygons, std::span<const UVWStruct> uvw)
{
    // Corners are numbered straight through the polygons: with four slots each, corner 6 is slot 2
    // of polygon 1.
    const std::vector<int> vertices = GroupCorners(CORNER_SLOTS * CountOf(polygons), [&](int corner) {
        const CPolygon& polygon = polygons[corner / CORNER_SLOTS];
        const int slot = polygon.UsedSlot(corner % CORNER_SLOTS);
        return std::pair(polygon[slot], uvw[corner / CORNER_SLOTS][slot]);
    });
    UvTopology topology{std::vector<CPolygon>(polygons.size())};
    for (int corner = 0; corner < CountOf(vertices); ++corner) {
        topology.polygons[corner / CORNER_SLOTS][corner % CORNER_SLOTS] = vertices[corner];
        topology.vertexCount = std::max(topology.vertexCount, vertices[corner] + 1);
    }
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
            // Joining the first polygon is enough, since the other one on this edge meets it in
            // its own turn.
            if (first != NO_INDEX)
                islands.Join(i, first);
        }
    }
    return islands.Lists();
}

} // namespace host
