#pragma once

#include "host/sdk/index_lists.h"
#include "host/sdk/mesh.h"

namespace host {

/// Whether every corner names one of `pointCount` points.
bool IndicesAreValid(std::span<const sdk::CPolygon> polygons, int pointCount);

/// The polygons around each point of a mesh whose indices are valid.
class Adjacency final : public sdk::NeighborData {
public:
    /// With a selection only its polygons count.
    Adjacency(int pointCount, std::span<const sdk::CPolygon> meshPolygons,
              const sdk::BaseSelect* selection = nullptr);

    /// Ascending, each polygon once; empty for an index out of range.
    std::span<const int> Around(int point) const;

    void GetEdgePolys(int a, int b, int* first, int* second) const override;
    /// The array is allocated with new[].
    void GetPointPolys(int point, int** list, int* count) const override;

private:
    std::vector<sdk::CPolygon> polygons;
    sdk::IndexLists around;
};

} // namespace host
