/*
 * Answers which polygons touch a point or an edge, from per-point lists built once in the
 * constructor. The polygons are copied, so later changes to the caller's mesh do not show here. An
 * edge query scans the list of one end point and tests each polygon for the edge.
 */
#include "host/core/mesh/adjacency.h"

namespace host {
namespace {

using sdk::CPolygon;

bool HasEdge(const CPolygon& f, int p, int q)
{
    // Only neighbouring corners count, so a quad's diagonal is no edge. A triangle stored as 0, 1,
    // 2, 2 still has edge 2-0, through d and a.
    return (f.a == p && (f.b == q || f.d == q)) || (f.b == p && (f.c == q || f.a == q)) ||
           (f.c == p && (f.d == q || f.b == q)) || (f.d == p && (f.a == q || f.c == q));
}

} // namespace

bool IndicesAreValid(std::span<const CPolygon> polygons, int pointCount)
{
    return std::all_of(polygons.begin(), polygons.end(), [pointCount](const CPolygon& f) {
        return std::min({f.a, f.b, f.c, f.d}) >= 0 && std::max({f.a, f.b, f.c, f.d}) < pointCount;
    });
}

Adjacency::Adjacency(int pointCount, std::span<const CPolygon> meshPolygons, const sdk::BaseSelect* selection)
    : polygons(meshPolygons.begin(), meshPolygons.end())
{
    around.Build(pointCount, [&](auto append) {
        for (int i = 0; i < sdk::CountOf(polygons); ++i) {
            if (selection && !selection->IsSelected(i))
                continue;
            const CPolygon f = polygons[i];
            append(f.a, i);
            // A repeated corner is appended once; otherwise an edge query could return the same
            // polygon as both first and second.
            if (f.b != f.a)
                append(f.b, i);
            if (f.c != f.a && f.c != f.b)
                append(f.c, i);
            if (f.d != f.a && f.d != f.b && f.d != f.c)
                append(f.d, i);
        }
    });
}

std::span<const int> Adjacency::Around(int point) const
{
    return point >= 0 && point < around.Count() ? around[point] : std::span<const int>();
}

void Adjacency::GetEdgePolys(int a, int b, int* first, int* second) const
{
    *first = *second = sdk::NO_INDEX;
    if (a == b)
        return;
    // The shorter list keeps the queries cheap next to the hub of a large fan.
    const std::span<const int> atA = Around(a);
    const std::span<const int> atB = Around(b);
    for (const int polygon : atA.size() <= atB.size() ? atA : atB) {
        if (!HasEdge(polygons[polygon], a, b))
            continue;
        // The lists ascend, so the two lowest polygons are reported and further ones on the edge
        // are ignored.
        if (*first != sdk::NO_INDEX) {
            *second = polygon;
            return;
        }
        *first = polygon;
    }
}

void Adjacency::GetPointPolys(int point, int** list, int* count) const
{
    // The caller owns the array and must release it with delete[], even when the count is 0.
    const std::span<const int> found = Around(point);
    *list = new int[found.size()];
    *count = sdk::CountOf(found);
    std::copy(found.begin(), found.end(), *list);
}

} // namespace host
