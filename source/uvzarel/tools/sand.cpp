// Sanding: the vertex rule of Catmull-Clark subdivision, without subdividing.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

namespace uvzarel {
namespace {

/// The points that share a polygon with one point. Reused from point to point, to spare allocations.
struct Surroundings {
    // Becomes n in the vertex rule: the number of polygons around the point, not of its
    // neighbours.
    int polygonCount = 0;
    std::vector<int> corners;
    std::vector<int> alongEdges;
    std::vector<int> diagonal;

    void Gather(const Neighbor& adjacency, const CPolygon* polygons, int point)
    {
        const PointPolygons around(adjacency, point);
        polygonCount = around.Count();
        corners.clear();
        for (const int polygon : around)
            for (int slot = 0; slot < CORNER_SLOTS; ++slot)
                if (polygons[polygon][slot] != point)
                    corners.push_back(polygons[polygon][slot]);
        // A corner shared by two polygons around the point is collected twice, and so is the
        // repeated last corner of a triangle. Without this step such corners would count double in
        // the means.
        std::sort(corners.begin(), corners.end());
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());

        alongEdges.clear();
        diagonal.clear();
        // A corner that forms no polygon edge with the point merely lies across a polygon from it.
        for (const int other : corners)
            (EdgePolygons(adjacency, point, other).Any() == NO_INDEX ? diagonal : alongEdges)
                .push_back(other);
    }
};

} // namespace

// The indices must not be empty, as the sum is divided by their count; the caller tests both lists
// first.
LVector UVZarelDial::CatmullClarkMoyenne(const LVector* points, const std::vector<int>& indices)
{
    LVector sum;
    for (const int index : indices)
        sum += points[index];
    return sum / CountOf(indices);
}

int UVZarelDial::CatmullClark(PolygonObject* mesh, LVector* points, int pointCount, int polygonCount,
                              double strength, int useBrush)
{
    const CPolygon* const polygons = mesh->GetPolygonR();
    Neighbor adjacency;
    adjacency.Init(pointCount, polygons, polygonCount, nullptr);

    // Means are read from this copy, so a point already moved does not influence the ones after
    // it.
    const std::vector<LVector> before(points, points + pointCount);
    Surroundings around;
    for (int point = 0; point < pointCount; ++point) {
        around.Gather(adjacency, polygons, point);
        if (around.alongEdges.empty())
            continue;
        const int n = around.polygonCount;
        LVector target = CatmullClarkMoyenne(before.data(), around.alongEdges);
        // With n = 4 the diagonal mean weighs 1/4, the edge mean 2/4 and the point itself 1/4;
        // with n = 3 the point drops out. Below 3 its weight would be negative, so the plain edge
        // mean stays, as it does among triangles, which have no diagonals.
        if (!around.diagonal.empty() && n > 2)
            target = (CatmullClarkMoyenne(before.data(), around.diagonal) + target * 2.0 +
                      before[point] * (n - 3)) /
                     n;
        points[point] =
            Blend(before[point], target, useBrush ? viewCanvas->weights[point] * strength : strength);
    }
    return 1;
}

} // namespace uvzarel
