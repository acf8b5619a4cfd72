// Small geometry that several tools share.
#pragma once

#include "host/sdk/index_lists.h"
#include "host/sdk/mesh.h"

namespace uvzarel {

using namespace sdk;

/// A quarter turn from +x toward +y: to the right, as the canvas shows it.
constexpr LVector Turned(const LVector& v)
{
    return {-v.y, v.x};
}

/// Exactly `from` for a share of 0, and exactly `to` for 1.
constexpr LVector Blend(const LVector& from, const LVector& to, double share)
{
    return to * share + from * (1.0 - share);
}

/// 0 for an empty list.
inline double Mean(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / CountOf(values);
}

inline LVector CentreOf(const LVector* points, const CPolygon& f)
{
    const LVector sum = points[f.a] + points[f.b] + points[f.c];
    return f.IsTriangle() ? sum / 3.0 : (sum + points[f.d]) * 0.25;
}

/// The area by which polygons are equalised. A triangle counts double, so that it settles at half a quad.
inline double WeighedArea(const LVector* points, const CPolygon& f)
{
    const LVector diagonal = points[f.a] - points[f.c];
    const double first = Length(Cross(points[f.a] - points[f.b], diagonal));
    return f.IsTriangle() ? first : 0.5 * first + 0.5 * Length(Cross(diagonal, points[f.a] - points[f.d]));
}

/// The polygons that use a point, for the length of a scope.
class PointPolygons {
public:
    PointPolygons(const Neighbor& adjacency, int point) { adjacency.GetPointPolys(point, &polygons, &count); }
    PointPolygons(const PointPolygons&) = delete;
    PointPolygons& operator=(const PointPolygons&) = delete;
    ~PointPolygons() { _GeFree(&polygons); }

    int Count() const { return count; }
    const int* begin() const { return polygons; }
    const int* end() const { return polygons + count; }

private:
    int* polygons = nullptr;
    int count = 0;
};

/// The two polygons on an edge, NO_INDEX for a missing one.
struct EdgePolygons {
    EdgePolygons(const Neighbor& adjacency, int a, int b) { adjacency.GetEdgePolys(a, b, &first, &second); }

    /// The first that is present; NO_INDEX when there is no such edge.
    int Any() const { return first != NO_INDEX ? first : second; }

    int first = NO_INDEX;
    int second = NO_INDEX;
};

/// Appends `seed` and all that is joined to it to `order`, breadth first, and marks it as visited.
inline void FloodFill(const Neighbor& adjacency, const CPolygon* polygons, int seed,
                      std::vector<char>& visited, std::vector<int>& order)
{
    visited[seed] = 1;
    order.push_back(seed);
    for (std::size_t i = order.size() - 1; i < order.size(); ++i) {
        const CPolygon& f = polygons[order[i]];
        for (int slot = 0; slot < f.CornerCount(); ++slot) {
            const int across = adjacency.GetNeighbor(f[slot], f.After(slot), order[i]);
            if (across != NO_INDEX && !std::exchange(visited[across], 1))
                order.push_back(across);
        }
    }
}

/// Visited flags that keep a walk inside a selection; all clear without one.
inline std::vector<char> VisitedOutside(const BaseSelect* selection, int polygonCount)
{
    std::vector<char> visited(polygonCount, selection ? 1 : 0);
    if (selection)
        ForEachSelected(*selection, polygonCount, [&](int polygon) { visited[polygon] = 0; });
    return visited;
}

} // namespace uvzarel
