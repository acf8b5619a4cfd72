#include "host/core/mesh/smoothing.h"

#include "host/core/mesh/adjacency.h"
#include "host/core/mesh/disjoint_sets.h"

namespace host {
namespace {

using namespace sdk;

/// How far toward its neighbours' mean a point goes in one pass. Any further, and the finest noise
/// changes sides instead of fading.
constexpr double FULL_STEP = 0.5;

/// No polygon is squeezed below this share of its area.
constexpr double LEAST_AREA_SHARE = 0.1;

double TwiceArea(std::span<const LVector> points, const CPolygon& f)
{
    return Cross(points[f.c] - points[f.a], points[f.d] - points[f.b]).z;
}

/// Whom each point is averaged with. Plain averaging would shrink an island from its outline inward,
/// so border points only follow the border, and the corners of the outline follow nobody.
struct Stencil {
    IndexLists partners;
    std::vector<char> onBorder;
    /// The border points that follow but may be corners: between triangles only their angle can tell.
    std::vector<int> doubtful;
};

struct Edge {
    int from = 0;
    int to = 0;
    bool onBorder = false;
};

std::vector<Edge> ListEdges(std::span<const CPolygon> polygons, const Adjacency& adjacency)
{
    std::vector<Edge> edges;
    edges.reserve(CORNER_SLOTS * polygons.size());
    for (int i = 0; i < CountOf(polygons); ++i) {
        const CPolygon& f = polygons[i];
        for (int slot = 0; slot < f.CornerCount(); ++slot) {
            int first = NO_INDEX;
            int second = NO_INDEX;
            adjacency.GetEdgePolys(f[slot], f.After(slot), &first, &second);
            if (first == i)
                edges.push_back({f[slot], f.After(slot), second == NO_INDEX});
        }
    }
    return edges;
}

/// What surrounds a point.
struct Star {
    int quads = 0;
    int triangles = 0;
    bool nextToInterior = false;

    /// Whether a border could run straight through it. Triangles without an interior are a split face
    /// or a trim, whose outline is all the shape that it has.
    bool MayBeStraight() const
    {
        constexpr int QUAD_ANGLE = 90;
        constexpr int TRIANGLE_ANGLE = 60;
        constexpr int STRAIGHT_ANGLE = 180;
        return std::abs(quads * QUAD_ANGLE + triangles * TRIANGLE_ANGLE - STRAIGHT_ANGLE) < QUAD_ANGLE &&
               (triangles == 0 || nextToInterior);
    }
};

Stencil BuildStencil(int pointCount, std::span<const CPolygon> polygons, const Adjacency& adjacency)
{
    const std::vector<Edge> edges = ListEdges(polygons, adjacency);
    Stencil stencil{{}, std::vector<char>(pointCount), {}};
    for (const Edge& edge : edges)
        if (edge.onBorder)
            stencil.onBorder[edge.from] = stencil.onBorder[edge.to] = 1;
    std::vector<Star> stars(pointCount);
    for (const CPolygon& f : polygons)
        for (int slot = 0; slot < f.CornerCount(); ++slot) {
            Star& star = stars[f[slot]];
            ++(f.IsTriangle() ? star.triangles : star.quads);
            star.nextToInterior = star.nextToInterior || !stencil.onBorder[f.After(slot)];
        }

    const auto follows = [&](int point, const Edge& edge) {
        return !stencil.onBorder[point] || (edge.onBorder && stars[point].MayBeStraight());
    };
    stencil.partners.Build(pointCount, [&](auto append) {
        for (const Edge& edge : edges) {
            if (follows(edge.from, edge))
                append(edge.from, edge.to);
            if (follows(edge.to, edge))
                append(edge.to, edge.from);
        }
    });
    for (int point = 0; point < pointCount; ++point)
        if (stencil.onBorder[point] && stars[point].triangles > 0 && stencil.partners[point].size() >= 2)
            stencil.doubtful.push_back(point);
    return stencil;
}

IndexLists PointsByIsland(int pointCount, std::span<const CPolygon> polygons)
{
    DisjointSets islands(pointCount);
    for (const CPolygon& f : polygons)
        for (const int point : {f.b, f.c, f.d})
            islands.Join(f.a, point);
    return islands.Lists();
}

/// Takes back the moves that would fold or crush a polygon, as averaging does near a concave border.
class FoldGuard {
public:
    FoldGuard(std::span<const LVector> points, std::span<const CPolygon> meshPolygons,
              const Adjacency& meshAdjacency, const IndexLists& islands)
        : polygons(meshPolygons), adjacency(meshAdjacency), leastAreas(meshPolygons.size())
    {
        std::vector<double> areaAtPoint(points.size());
        for (int i = 0; i < CountOf(polygons); ++i) {
            leastAreas[i] = LEAST_AREA_SHARE * TwiceArea(points, polygons[i]);
            areaAtPoint[polygons[i].a] += leastAreas[i];
        }
        // A polygon that lies against its island's sense is a fold already, and is free to turn back.
        std::vector<double> islandAreaAtPoint(points.size());
        for (int island = 0; island < islands.Count(); ++island) {
            double area = 0.0;
            for (const int point : islands[island])
                area += areaAtPoint[point];
            for (const int point : islands[island])
                islandAreaAtPoint[point] = area;
        }
        for (int i = 0; i < CountOf(polygons); ++i)
            if (leastAreas[i] * islandAreaAtPoint[polygons[i].a] < 0.0)
                leastAreas[i] = 0.0;
    }

    void Restrain(std::span<LVector> moved, std::span<const LVector> before) const
    {
        std::vector<int> suspects;
        const auto check = [&](int polygon) {
            const double least = leastAreas[polygon];
            if (TwiceArea(moved, polygons[polygon]) * least >= least * least)
                return;
            for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
                const int point = polygons[polygon][slot];
                if (moved[point] == before[point])
                    continue;
                moved[point] = before[point];
                const std::span<const int> around = adjacency.Around(point);
                suspects.insert(suspects.end(), around.begin(), around.end());
            }
        };
        for (int polygon = 0; polygon < CountOf(polygons); ++polygon)
            check(polygon);
        while (!suspects.empty()) {
            const int polygon = suspects.back();
            suspects.pop_back();
            check(polygon);
        }
    }

private:
    std::span<const CPolygon> polygons;
    const Adjacency& adjacency;
    std::vector<double> leastAreas; ///< Signed; 0 for a polygon that is not guarded.
};

void Average(std::span<const LVector> from, std::span<LVector> to, const Stencil& stencil, double step)
{
    constexpr double CORNER_COSINE = 0.4;
    for (int point = 0; point < CountOf(from); ++point) {
        LVector pull;
        for (const int partner : stencil.partners[point])
            pull += from[partner] - from[point];
        to[point] = from[point] + pull * step / CountOf(stencil.partners[point]);
    }
    // Judged anew in each pass: a spike of noise is blunted by its neighbours' moves, a true corner is not.
    for (const int point : stencil.doubtful) {
        const std::span<const int> ends = stencil.partners[point];
        if (Dot(Normalized(from[point] - from[ends[0]]), Normalized(from[ends[1]] - from[point])) <
            CORNER_COSINE)
            to[point] = from[point];
    }
}

struct Extent {
    LVector centre;
    double radius = 0.0;
};

Extent Measure(std::span<const LVector> points, std::span<const int> members)
{
    Extent extent;
    for (const int point : members)
        extent.centre += points[point];
    extent.centre = extent.centre / CountOf(members);
    for (const int point : members)
        extent.radius += SquaredLength(points[point] - extent.centre);
    extent.radius = std::sqrt(extent.radius / CountOf(members));
    return extent;
}

/// Writes an island's smoothed points, with the shrinking of a round outline undone.
void RestoreIsland(std::span<LVector> points, std::span<const LVector> smoothed, std::span<const int> island,
                   const std::vector<char>& onBorder)
{
    std::vector<int> outline;
    std::copy_if(island.begin(), island.end(), std::back_inserter(outline),
                 [&](int point) { return onBorder[point]; });
    const Extent before = Measure(points, outline.empty() ? island : outline);
    const Extent after = Measure(smoothed, outline.empty() ? island : outline);
    const double growth = before.radius / after.radius - 1.0;
    if (!std::isfinite(growth))
        return;
    for (const int point : island)
        points[point] =
            smoothed[point] + (smoothed[point] - after.centre) * growth + (before.centre - after.centre);
}

} // namespace

void Smooth(std::span<LVector> points, std::span<const CPolygon> polygons, double strength, int passes)
{
    if (!std::all_of(points.begin(), points.end(), IsFinite))
        return;
    const Adjacency adjacency(CountOf(points), polygons);
    const Stencil stencil = BuildStencil(CountOf(points), polygons, adjacency);
    const IndexLists islands = PointsByIsland(CountOf(points), polygons);
    const FoldGuard guard(points, polygons, adjacency, islands);

    std::vector<LVector> current(points.begin(), points.end());
    std::vector<LVector> next(points.size());
    for (int pass = 0; pass < passes; ++pass) {
        Average(current, next, stencil, FULL_STEP * strength);
        guard.Restrain(next, current);
        current.swap(next);
    }
    for (int island = 0; island < islands.Count(); ++island)
        RestoreIsland(points, current, islands[island], stencil.onBorder);
}

} // namespace host
