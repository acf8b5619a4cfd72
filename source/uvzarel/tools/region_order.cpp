// Putting the polygons of two regions of equal topology into corresponding orders.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

namespace uvzarel {
namespace {

// Describes regions by how their polygons join, without reading any positions, so that two alike
// regions can be paired index by index however they are numbered. TransfererCont walks a region's
// border and gives each point on it a signature, by which border points of two regions can be
// compared. TransfererOrdre starts from one edge and lists polygons breadth first, each with its
// corners in ring order, so corresponding start edges give parallel lists. TransfererVerif then
// checks two such lists against each other.
struct Edge {
    int from;
    int to;
};

/// The polygon's slots from the edge's start, the long way round to its end. NO_INDEX pads a triangle.
std::array<int, CORNER_SLOTS> RingFrom(const CPolygon& f, const Edge& entry)
{
    const int count = f.CornerCount();
    int first = 0;
    while (first < count - 1 && f[first] != entry.from)
        ++first;
    // Stepping by count - 1 modulo count walks backwards. In a quad with points 10, 11, 12, 13,
    // entry 11 to 12 gives slots 1, 0, 3, 2, and entry 11 to 10 gives 1, 2, 3, 0. The ring follows
    // the edge and not the winding, so regions wound opposite ways still correspond.
    const int step = f.After(first) == entry.to ? count - 1 : 1;
    std::array<int, CORNER_SLOTS> slots{NO_INDEX, NO_INDEX, NO_INDEX, NO_INDEX};
    for (int k = 0; k < count; ++k)
        slots[k] = (first + k * step) % count;
    return slots;
}

/// A number for each point that depends only on the topology around it. The sums soon pass 32 bits,
/// and are meant to wrap; unsigned arithmetic does so without overflowing.
std::vector<std::uint32_t> Signatures(int pointCount, std::span<const CPolygon> polygons)
{
    constexpr int PASSES = 20;
    constexpr std::uint32_t TRIANGLE_WEIGHT = 5;
    constexpr std::uint32_t QUAD_WEIGHT = 1;

    std::vector<std::uint32_t> sums(pointCount);
    const auto addToCorners = [&sums](const CPolygon& f, std::uint32_t amount) {
        sums[f.a] += amount;
        sums[f.b] += amount;
        sums[f.c] += amount;
        if (!f.IsTriangle())
            sums[f.d] += amount;
    };
    for (const CPolygon& f : polygons)
        addToCorners(f, f.IsTriangle() ? TRIANGLE_WEIGHT : QUAD_WEIGHT);
    std::vector<std::uint32_t> weights;
    for (int pass = 0; pass < PASSES; ++pass) {
        // Each pass reads a copy, so the result does not depend on the order of the polygons. In a
        // lone quad the corners start at 1, the sum is 4, and each corner gains 2 to become 3.
        weights = sums;
        for (const CPolygon& f : polygons) {
            const std::uint32_t sum =
                weights[f.a] + weights[f.b] + weights[f.c] + (f.IsTriangle() ? 0 : weights[f.d]);
            // Halved as a signed number: a wrapped sum of 0xFFFFFFFD counts as -3 and adds -1,
            // where an unsigned division would add 0x7FFFFFFE.
            addToCorners(f, static_cast<std::uint32_t>(static_cast<std::int32_t>(sum) / 2));
        }
    }
    return sums;
}

// `ids` gives each polygon's index in `adjacency`, which differs from its place in `polygons`.
std::vector<Edge> BorderEdges(const Neighbor& adjacency, std::span<const CPolygon> polygons,
                              const std::vector<int>& ids)
{
    std::vector<Edge> border;
    for (int i = 0; i < CountOf(polygons); ++i) {
        const CPolygon& f = polygons[i];
        // This order decides where the loop starts and which way it runs.
        const std::array<Edge, CORNER_SLOTS> edges{{{f.a, f.b}, {f.b, f.c}, {f.d, f.a}, {f.c, f.d}}};
        for (const Edge& edge : std::span(edges).first(f.CornerCount()))
            if (adjacency.GetNeighbor(edge.from, edge.to, ids[i]) == NO_INDEX)
                border.push_back(edge);
    }
    return border;
}

// Counts the polygons around each corner and adds them up; a quad that touches no other gives 4.
int ValenceSum(const Neighbor& adjacency, const CPolygon& f)
{
    int sum = 0;
    for (int slot = 0; slot < f.CornerCount(); ++slot)
        sum += PointPolygons(adjacency, f[slot]).Count();
    return sum;
}

} // namespace

// For a positive n the result lies in 0 to n - 1, also for a negative a: -1 and 5 give 4, where %
// alone gives -1.
int UVZarelDial::modulo(int a, int n)
{
    const int remainder = a % n;
    return remainder < 0 ? remainder + n : remainder;
}

// `order` has to come in empty, since entries[i] is the edge through which order[i] was reached.
// `cornerOrder` grows by CORNER_SLOTS per polygon, so polygon i's corners start at i *
// CORNER_SLOTS even after triangles. Returns 0, with nothing appended, when no polygon lies on the
// start edge.
int UVZarelDial::TransfererOrdre(const Neighbor& adjacency, const BaseSelect* selection, int edgeStart,
                                 int edgeEnd, int polygonCount, const CPolygon* polygons,
                                 std::vector<int>& order, std::vector<int>& cornerOrder, int hint,
                                 int useSelection)
{
    const EdgePolygons sides(adjacency, edgeStart, edgeEnd);
    if (sides.Any() == NO_INDEX)
        return 0;
    // The hint matters only when it names the edge's second polygon; any other value falls back to
    // the first one present.
    const int start = hint != NO_INDEX && hint == sides.second ? hint : sides.Any();

    std::vector<char> visited = VisitedOutside(useSelection ? selection : nullptr, polygonCount);
    visited[start] = 1;
    order.push_back(start);
    std::vector<Edge> entries{{edgeStart, edgeEnd}};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CPolygon& f = polygons[order[i]];
        const std::array<int, CORNER_SLOTS> ring = RingFrom(f, entries[i]);
        cornerOrder.insert(cornerOrder.end(), ring.begin(), ring.end());
        // Stops before the pair that closes the ring, because that is the entry edge: a quad has
        // three exits, a triangle two.
        for (int k = 0; k + 1 < f.CornerCount(); ++k) {
            const Edge exit{f[ring[k]], f[ring[k + 1]]};
            const int across = adjacency.GetNeighbor(exit.from, exit.to, order[i]);
            if (across != NO_INDEX && !std::exchange(visited[across], 1)) {
                order.push_back(across);
                entries.push_back(exit);
            }
        }
    }
    return 1;
}

// Follows a single border, the one through the last border edge found, so other borders of the
// region, such as holes, are not listed. loop[i] and borderSignature[i] belong together, and the
// start point is not repeated at the end.
int UVZarelDial::TransfererCont(const Neighbor& adjacency, int pointCount, int regionCount,
                                const std::vector<CPolygon>& regionPolygons, int stepLimit,
                                const std::vector<int>& regionIds, std::vector<int>& loop,
                                std::vector<int>& borderSignature)
{
    const std::span<const CPolygon> polygons = std::span(regionPolygons).first(regionCount);
    const std::vector<Edge> border = BorderEdges(adjacency, polygons, regionIds);
    IndexLists alongBorder;
    alongBorder.Build(pointCount, [&border](auto append) {
        for (const Edge& edge : border) {
            append(edge.from, edge.to);
            append(edge.to, edge.from);
        }
    });
    const auto hasLooseEnd = [&](const Edge& edge) {
        return alongBorder[edge.from].size() == 1 || alongBorder[edge.to].size() == 1;
    };
    // Past this test each border point has at least two ways, which the reads of ways[1] below
    // rely on.
    if (border.empty() || std::any_of(border.begin(), border.end(), hasLooseEnd))
        return 0;

    const std::vector<std::uint32_t> signatures = Signatures(pointCount, polygons);
    const auto visit = [&](int point) {
        loop.push_back(point);
        borderSignature.push_back(static_cast<std::int32_t>(signatures[point]));
    };
    const int start = border.back().from;
    visit(start);
    Edge step{start, alongBorder[start][0]};
    // stepLimit bounds the walk, so `loop` gets at most stepLimit + 1 points.
    for (int steps = 0; steps < stepLimit && step.to != start; ++steps) {
        visit(step.to);
        const std::span<const int> ways = alongBorder[step.to];
        step = {step.to, ways[0] == step.from ? ways[1] : ways[0]};
    }
    return 1;
}

// Entry i of one order is compared with entry i of the other. Only sums are compared, so corners
// with 1, 1, 2, 2 polygons match corners with 1, 2, 1, 2.
int UVZarelDial::TransfererVerif(const Neighbor& adjacency, const Neighbor& targetAdjacency,
                                 const Neighbor& sourceAdjacency, int count, const CPolygon* polygons,
                                 const std::vector<int>& targetOrder, const std::vector<int>& sourceOrder,
                                 int useRegionAdjacency)
{
    const Neighbor& aroundTarget = useRegionAdjacency ? targetAdjacency : adjacency;
    const Neighbor& aroundSource = useRegionAdjacency ? sourceAdjacency : adjacency;
    for (int i = 0; i < count; ++i)
        if (ValenceSum(aroundTarget, polygons[targetOrder[i]]) !=
            ValenceSum(aroundSource, polygons[sourceOrder[i]]))
            return 0;
    return 1;
}

} // namespace uvzarel
