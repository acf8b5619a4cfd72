// The grid: quads laid out as equal squares, each built on the corners that its neighbours have fixed.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

namespace uvzarel {
namespace {

constexpr int SQUARES_AT_A_POINT = 4;

bool CanBeGrid(std::span<const CPolygon> polygons, int pointCount)
{
    std::vector<int> uses(pointCount);
    for (const CPolygon& f : polygons)
        for (int slot = 0; slot < CORNER_SLOTS; ++slot)
            if (f.IsTriangle() || ++uses[f[slot]] > SQUARES_AT_A_POINT)
                return false;
    return true;
}

/// The connected pieces one after another, each breadth first from its lowest polygon.
std::vector<int> PlacementOrder(std::span<const CPolygon> polygons, int pointCount)
{
    Neighbor adjacency;
    adjacency.Init(pointCount, polygons.data(), CountOf(polygons), nullptr);
    std::vector<char> visited(polygons.size());
    std::vector<int> order;
    order.reserve(polygons.size());
    for (int seed = 0; seed < CountOf(polygons); ++seed)
        if (!visited[seed])
            FloodFill(adjacency, polygons.data(), seed, visited, order);
    return order;
}

class GridLayout {
public:
    GridLayout(std::span<const LVector> points, double squareSide)
        : positions(points.begin(), points.end()), placed(points.size()), side(squareSide)
    {
    }

    /// False when all four corners are placed already: the layout has closed on itself.
    bool Place(const CPolygon& f)
    {
        const int placedCount = placed[f.a] + placed[f.b] + placed[f.c] + placed[f.d];
        if (placedCount == 0)
            PlaceFromNothing(f);
        else if (placedCount == 2)
            PlaceOnEdge(f);
        else if (placedCount == 3)
            PlaceLastCorner(f);
        return placedCount < CORNER_SLOTS;
    }

    const std::vector<LVector>& Positions() const { return positions; }

private:
    static int Corner(const CPolygon& f, int slot) { return f[slot % CORNER_SLOTS]; }

    void Set(int point, const LVector& position)
    {
        positions[point] = position;
        placed[point] = 1;
    }

    /// A square at a, along the axis nearest to its edge from a to b.
    void PlaceFromNothing(const CPolygon& f)
    {
        const LVector a = positions[f.a];
        const LVector edge = positions[f.b] - a;
        const LVector b =
            a + (std::abs(edge.x) <= std::abs(edge.y) ? LVector(0.0, edge.y > 0.0 ? side : -side)
                                                      : LVector(edge.x > 0.0 ? side : -side, 0.0));
        const LVector across = Turned(b - a);
        Set(f.a, a);
        Set(f.b, b);
        Set(f.c, b + across);
        Set(f.d, a + across);
    }

    /// A square on the placed edge. Two placed corners on a diagonal give nothing to build on.
    void PlaceOnEdge(const CPolygon& f)
    {
        for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
            if (!placed[Corner(f, slot)] || !placed[Corner(f, slot + 1)])
                continue;
            const LVector from = positions[Corner(f, slot)];
            const LVector to = positions[Corner(f, slot + 1)];
            const LVector across = Turned(to - from);
            Set(Corner(f, slot + 2), to + across);
            Set(Corner(f, slot + 3), from + across);
            return;
        }
    }

    /// The parallelogram's fourth corner.
    void PlaceLastCorner(const CPolygon& f)
    {
        for (int slot = 0; slot < CORNER_SLOTS; ++slot)
            if (!placed[f[slot]])
                Set(f[slot], positions[Corner(f, slot + 1)] - positions[Corner(f, slot + 2)] +
                                 positions[Corner(f, slot + 3)]);
    }

    std::vector<LVector> positions;
    std::vector<char> placed;
    double side;
};

} // namespace

int UVZarelDial::Quadriller(PolygonObject* mesh)
{
    const std::span points(mesh->GetPointW(), mesh->GetPointCount());
    const std::span polygons(mesh->GetPolygonR(), mesh->GetPolygonCount());
    if (!CanBeGrid(polygons, CountOf(points)))
        return 0;
    const double side = polygons.empty() ? 0.0 : Length(points[polygons[0].b] - points[polygons[0].a]);
    if (side == 0.0)
        return 0;

    GridLayout layout(points, side);
    for (const int polygon : PlacementOrder(polygons, CountOf(points)))
        if (!layout.Place(polygons[polygon]))
            return 0;
    std::copy(layout.Positions().begin(), layout.Positions().end(), points.begin());
    return 1;
}

} // namespace uvzarel
