// The scalpel: at each point of the path, the corners on its two sides are pushed apart.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

#include <optional>

namespace uvzarel {
namespace {

/// How far each side moves, in UV units, with the gap slider at 100 %.
constexpr double WIDEST_OFFSET = 0.01;
constexpr int LONGEST_FAN = 100000;

/// A point of the path between its neighbours, which are NO_INDEX beyond an end.
struct Joint {
    int prev;
    int cur;
    int next;
};

/// A closed path repeats its first point at its end, but has only one joint there.
std::vector<Joint> JointsOf(const std::vector<int>& path)
{
    const int last = CountOf(path) - 1;
    const bool closed = path.front() == path.back();
    std::vector<Joint> joints;
    joints.push_back({closed ? path[last - 1] : NO_INDEX, path[0], path[1]});
    for (int i = 1; i < last; ++i)
        joints.push_back({path[i - 1], path[i], path[i + 1]});
    if (!closed)
        joints.push_back({path[last - 1], path[last], NO_INDEX});
    return joints;
}

/// Square to the path, toward its positive side. Zero where the path has no direction.
LVector NormalAt(const Joint& joint, const LVector* points)
{
    const auto normal = [points](int from, int to) {
        return from == NO_INDEX || to == NO_INDEX ? LVector() : Normalized(Turned(points[to] - points[from]));
    };
    return Normalized(normal(joint.prev, joint.cur) + normal(joint.cur, joint.next));
}

/// The polygons met turning around the joint from `start`, on the edge to prev, up to the edge to next
/// or a border. None when the walk goes round without meeting that edge.
std::optional<std::vector<int>> WalkFan(const Neighbor& adjacency, const CPolygon* polygons,
                                        const Joint& joint, int start)
{
    std::vector<int> fan;
    int last = joint.prev;
    for (int polygon = start; polygon != NO_INDEX;) {
        if ((polygon == start && !fan.empty()) || CountOf(fan) == LONGEST_FAN)
            return std::nullopt;
        fan.push_back(polygon);
        int across = NO_INDEX;
        for (int slot = 0; slot < CORNER_SLOTS && across == NO_INDEX; ++slot) {
            const int corner = polygons[polygon][slot];
            if (corner != last && corner != joint.cur)
                across = adjacency.GetNeighbor(joint.cur, corner, polygon);
            if (across != NO_INDEX)
                last = corner;
        }
        polygon = last == joint.next ? NO_INDEX : across;
    }
    return fan;
}

} // namespace

int UVZarelDial::BistouriGD(const Neighbor& /*adjacency*/, const CPolygon* polygons, const LVector* points,
                            int polygon, int a, int b)
{
    const auto sideOf = [&](const LVector& reference) {
        return Cross(Normalized(points[b] - points[a]), reference - points[a]).z > 0.0 ? 1 : 0;
    };
    if (polygon == NO_INDEX)
        return sideOf(LVector());
    for (int slot = 0; slot < CORNER_SLOTS; ++slot)
        if (const int corner = polygons[polygon][slot]; corner != a && corner != b)
            return sideOf(points[corner]);
    // The polygon has collapsed onto the edge.
    return 0;
}

int UVZarelDial::BistouriTour(const Neighbor& adjacency, const CPolygon* polygons, const LVector* points,
                              int prev, int cur, int next, std::vector<int>& positiveSide,
                              std::vector<int>& negativeSide)
{
    // At an end both fans run from the path's one edge back to it. Inside the layout each then holds
    // every polygon, the two moves cancel, and the cut stays closed there.
    const Joint joint{prev == NO_INDEX ? next : prev, cur, next == NO_INDEX ? prev : next};
    EdgePolygons sides(adjacency, joint.prev, cur);
    if (sides.Any() == NO_INDEX)
        return 0;
    const bool againstTravel = prev == NO_INDEX;
    if ((BistouriGD(adjacency, polygons, points, sides.first, joint.prev, cur) == 0) != againstTravel)
        std::swap(sides.first, sides.second);

    const auto positive = WalkFan(adjacency, polygons, joint, sides.first);
    const auto negative = WalkFan(adjacency, polygons, joint, sides.second);
    if (!positive || !negative)
        return 0;
    positiveSide.insert(positiveSide.end(), positive->begin(), positive->end());
    negativeSide.insert(negativeSide.end(), negative->begin(), negative->end());
    return 1;
}

int UVZarelDial::Bistouri(PolygonObject* mesh, const CPolygon* polygons, const LVector* points,
                          int polygonCount, const std::vector<int>& polygonMap)
{
    const std::vector<int>& path = viewCanvas->pickedPoints;
    const int pointCount = mesh->GetPointCount();
    const auto outside = [pointCount](int point) { return point < 0 || point >= pointCount; };
    if (path.size() < 2 || std::any_of(path.begin(), path.end(), outside))
        return 0;
    const double distance = RealOf(*this, SCALPEL_GAP) * WIDEST_OFFSET;
    Neighbor adjacency;
    adjacency.Init(pointCount, mesh->GetPolygonR(), polygonCount, nullptr);

    // All four slots: a triangle of the mesh may be a quad with two corners welded, whose d is real.
    const auto move = [&](const std::vector<int>& fan, int point, const LVector& offset) {
        for (const int f : fan)
            for (int slot = 0; slot < CORNER_SLOTS; ++slot)
                if (polygons[f][slot] == point)
                    uvw[polygonMap[f]][slot] += offset;
    };
    for (const Joint& joint : JointsOf(path)) {
        const LVector normal = NormalAt(joint, points);
        std::vector<int> positiveSide;
        std::vector<int> negativeSide;
        if (normal == LVector() || !BistouriTour(adjacency, polygons, points, joint.prev, joint.cur,
                                                 joint.next, positiveSide, negativeSide))
            continue;
        move(positiveSide, joint.cur, normal * distance);
        move(negativeSide, joint.cur, normal * -distance);
    }
    return 1;
}

} // namespace uvzarel
