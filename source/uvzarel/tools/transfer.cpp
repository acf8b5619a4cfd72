// The layout transfer: one region of the selection takes over the UVs of another of the same topology.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

#include <optional>

namespace uvzarel {
namespace {

constexpr int FEWEST_OBJECT_POINTS = 8;

/// Why the transfer cannot go on. A seam in just one region can cause some of these; the transfer is
/// then tried again on the object, which has no seams.
struct Refusal {
    int message = MSG_NONE;
    bool seamsMayCause = false;
};
using Outcome = std::optional<Refusal>;

/// The mesh whose connectivity counts: the `uvMesh`, or the object within the selection.
struct Topology {
    Topology(const PolygonObject& mesh, const CPolygon* meshPolygons, const BaseSelect* objectSelection)
        : polygons(meshPolygons), pointCount(mesh.GetPointCount()), polygonCount(mesh.GetPolygonCount()),
          selection(objectSelection)
    {
    }

    bool IsObject() const { return selection != nullptr; }

    Neighbor Adjacency(const BaseSelect* within) const
    {
        Neighbor adjacency;
        adjacency.Init(pointCount, polygons, polygonCount, within);
        return adjacency;
    }

    const CPolygon* polygons;
    int pointCount;
    int polygonCount;
    const BaseSelect* selection;
};

/// Where a region's walk begins.
struct StartEdge {
    int from = NO_INDEX;
    int to = NO_INDEX;
    int hint = NO_INDEX; ///< The polygon to begin with, where the edge has two.
};

struct Region {
    std::vector<int> ids;
    std::vector<CPolygon> polygons;
    int pointCount = 0;
    LVector centre;        ///< In mesh units.
    Neighbor ownAdjacency; ///< On the retry, when the two regions may touch on the object.
    std::vector<int> order;
    std::vector<int> cornerOrder;

    bool Holds(int polygon) const { return std::find(ids.begin(), ids.end(), polygon) != ids.end(); }
};

struct BorderLoop {
    std::vector<int> points;
    std::vector<int> borderSignature;
};

/// The lowest s for which `wanted` equals `loop` read from entry s onward, round the end.
std::optional<int> FindShift(const std::vector<int>& loop, const std::vector<int>& wanted)
{
    std::vector<int> twice = loop;
    twice.insert(twice.end(), loop.begin(), loop.end());
    const auto found = std::search(twice.begin(), twice.end(), wanted.begin(), wanted.end());
    return found == twice.end() ? std::nullopt : std::optional(static_cast<int>(found - twice.begin()));
}

/// The mirroring and the move that take a source corner to its place, in UV units.
class Placement {
public:
    Placement(const GeDialog& dialog, const Region& target, const Region& source)
        : offset((target.centre - source.centre) * UV_PER_MESH_UNIT)
    {
        const int mirror = LongOf(dialog, TRANSFER_MIRROR);
        if (mirror == MIRROR_U) {
            scale.x = -1.0;
            pivot.x = source.centre.x * UV_PER_MESH_UNIT;
        } else if (mirror == MIRROR_V) {
            scale.y = -1.0;
            pivot.y = source.centre.y * UV_PER_MESH_UNIT;
        }
        const int place = LongOf(dialog, TRANSFER_PLACE);
        if (place == PLACE_U_ONLY || place == PLACE_STAY)
            offset.y = 0.0;
        if (place == PLACE_V_ONLY || place == PLACE_STAY)
            offset.x = 0.0;
    }

    LVector operator()(const LVector& corner) const { return ((corner - pivot) ^ scale) + pivot + offset; }

private:
    LVector offset;
    LVector pivot;
    LVector scale{1.0, 1.0, 1.0};
};

struct Inputs {
    PolygonObject& object;
    const PolygonObject& uvMesh;
    Topology inUvs;
    Topology ofRegions; ///< In which the regions are found.
    Topology active;    ///< In which they are matched. It differs from that on the retry only.
    const std::vector<int>& polygonMap;
    UVWStruct* uvw;
    bool retry;
};

class Transfer {
public:
    Transfer(UVZarelDial& dialog, const Dessin& gestures, const Inputs& given)
        : editor(dialog), canvas(gestures), in(given), active(given.active),
          automatic(BoolOf(dialog, TRANSFER_AUTO))
    {
    }

    /// Rewrites the target's records, or changes nothing and says why.
    Outcome Run()
    {
        if (!automatic && CountOf(canvas.pickedPoints) != PAIR_PICK_COUNT)
            return Refusal{MSG_PICK_FOUR_POINTS};
        if (const Outcome refusal = FindRegions())
            return refusal;
        if (target.pointCount != source.pointCount)
            return Refusal{MSG_POINT_COUNTS, true};
        if (const Outcome refusal = automatic ? MatchByBorders() : MatchByPicks())
            return refusal;
        if (!ValencesAgree() || !CornersAgree())
            return Refusal{MSG_ORDER_MISMATCH};
        Copy(Placement(editor, target, source));
        return std::nullopt;
    }

private:
    UVWStruct& RecordOf(int polygon) const
    {
        return in.uvw[active.IsObject() ? polygon : in.polygonMap[polygon]];
    }
    int FromUvMesh(int polygon) const { return active.IsObject() ? in.polygonMap[polygon] : polygon; }
    const Neighbor& AdjacencyOf(const Region& region) const
    {
        return in.retry ? region.ownAdjacency : adjacency;
    }

    // ---- The regions ----

    /// Until the target is chosen, `target` is simply the region with the lowest polygon.
    Outcome FindRegions()
    {
        const Topology& topology = in.ofRegions;
        adjacency = topology.Adjacency(topology.selection);
        std::vector<char> visited = VisitedOutside(topology.selection, topology.polygonCount);
        const Refusal notTwo{topology.IsObject() ? MSG_TWO_PIECES : MSG_TWO_UV_REGIONS};
        for (int seed = 0; seed < topology.polygonCount; ++seed) {
            if (visited[seed])
                continue;
            if (!source.ids.empty())
                return notTwo;
            FloodFill(adjacency, topology.polygons, seed, visited,
                      target.ids.empty() ? target.ids : source.ids);
        }
        if (source.ids.empty())
            return notTwo;
        if (target.ids.size() != source.ids.size())
            return Refusal{MSG_POLYGON_COUNTS};

        for (Region* region : {&target, &source}) {
            if (in.retry)
                MoveOntoObject(*region);
            Measure(*region);
        }
        return std::nullopt;
    }

    void MoveOntoObject(Region& region) const
    {
        BaseSelect* scratch = in.object.GetPolygonS()->GetClone();
        scratch->DeselectAll();
        for (int& id : region.ids) {
            id = in.polygonMap[id];
            scratch->Select(id);
        }
        region.ownAdjacency = active.Adjacency(scratch);
        _GeFree(&scratch);
    }

    void Measure(Region& region) const
    {
        constexpr double ROUGH_THIRD = 0.33333;
        std::vector<char> used(active.pointCount);
        LVector sum;
        region.polygons.reserve(region.ids.size());
        for (const int id : region.ids) {
            const CPolygon& f = region.polygons.emplace_back(active.polygons[id]);
            used[f.a] = used[f.b] = used[f.c] = used[f.d] = 1;
            const UVWStruct& uv = RecordOf(id);
            sum += f.IsTriangle() ? (uv.a + uv.b + uv.c) * ROUGH_THIRD : (uv.a + uv.b + uv.c + uv.d) * 0.25;
        }
        region.pointCount = static_cast<int>(std::count(used.begin(), used.end(), 1));
        region.centre = sum / static_cast<float>(region.ids.size()) * UV_MESH_SCALE;
        region.centre.z = 0.0;
    }

    void ChooseTargetNear(const LVector& position)
    {
        if (!(SquaredLength(position - target.centre) < SquaredLength(position - source.centre)))
            std::swap(target, source);
    }

    // ---- Matching ----

    bool Walk(Region& region, const StartEdge& start) const
    {
        return editor.TransfererOrdre(AdjacencyOf(region), active.selection, start.from, start.to,
                                      active.polygonCount, active.polygons, region.order, region.cornerOrder,
                                      start.hint, active.IsObject());
    }

    Outcome WalkBoth(const StartEdge& sourceStart, const StartEdge& targetStart)
    {
        return Walk(source, sourceStart) && Walk(target, targetStart) ? Outcome() : Refusal{MSG_MATCH_FAILED};
    }

    bool WalkBorder(const Region& region, BorderLoop& loop) const
    {
        return editor.TransfererCont(AdjacencyOf(region), active.pointCount, CountOf(region.ids),
                                     region.polygons, region.pointCount, region.ids, loop.points,
                                     loop.borderSignature);
    }

    /// Starts the two walks where the signatures of the border loops line up.
    Outcome MatchByBorders()
    {
        ChooseTargetNear(canvas.dragEnd);
        BorderLoop onTarget;
        BorderLoop onSource;
        if (!WalkBorder(target, onTarget) || !WalkBorder(source, onSource))
            return Refusal{MSG_MATCH_FAILED};
        const int n = CountOf(onTarget.points);
        if (n != CountOf(onSource.points) || n < 2)
            return Refusal{MSG_MATCH_FAILED};

        const auto walkFrom = [&](int first, int second) {
            return WalkBoth(
                {onSource.points[0], onSource.points[1]},
                {onTarget.points[editor.modulo(first, n)], onTarget.points[editor.modulo(second, n)]});
        };
        if (const auto shift = FindShift(onTarget.borderSignature, onSource.borderSignature))
            return walkFrom(*shift, *shift + 1);
        std::reverse(onSource.borderSignature.begin(), onSource.borderSignature.end());
        if (const auto shift = FindShift(onTarget.borderSignature, onSource.borderSignature))
            return walkFrom(*shift - 1, *shift - 2);
        return Refusal{MSG_MATCH_FAILED, true};
    }

    /// An edge picked on the canvas, in the numbers of the `uvMesh`.
    struct Pick {
        int from;
        int to;
        EdgePolygons polygons;
        int side; ///< The polygon on the side that the user marked; NO_INDEX when there is no such edge.
    };

    Pick ReadPick(const Neighbor& picking, int firstEntry, const LVector& sideMark) const
    {
        const int from = canvas.pickedPoints[firstEntry];
        const int to = canvas.pickedPoints[firstEntry + 1];
        const EdgePolygons polygons(picking, from, to);
        const auto distance = [&](int polygon) {
            return SquaredLength(sideMark - CentreOf(in.uvMesh.GetPointR(), in.inUvs.polygons[polygon]));
        };
        if (polygons.first == NO_INDEX || polygons.second == NO_INDEX)
            return {from, to, polygons, polygons.Any()};
        return {from, to, polygons,
                distance(polygons.first) < distance(polygons.second) ? polygons.first : polygons.second};
    }

    /// The pick in the active topology. Its points reach the object through the slots of one polygon.
    StartEdge StartOf(const Pick& pick, int through) const
    {
        const auto convert = [&](int point) {
            for (int slot = 0; slot < CORNER_SLOTS; ++slot)
                if (in.inUvs.polygons[through][slot] == point)
                    return active.polygons[FromUvMesh(through)][slot];
            return point;
        };
        const bool twoSided = pick.polygons.first != NO_INDEX && pick.polygons.second != NO_INDEX;
        return {convert(pick.from), convert(pick.to), twoSided ? FromUvMesh(pick.side) : NO_INDEX};
    }

    /// Starts the two walks on the picked edges: the first is the source's, the second the target's.
    Outcome MatchByPicks()
    {
        Neighbor picking = in.inUvs.Adjacency(nullptr);
        const Pick first = ReadPick(picking, 0, canvas.edgeSideHintA);
        const Pick second = ReadPick(picking, 2, canvas.edgeSideHintB);
        picking.Flush();
        if (first.side == NO_INDEX || second.side == NO_INDEX)
            return Refusal{MSG_MATCH_FAILED};

        // The end of a long region can lie nearer to the other's centre, so the picks decide where they can.
        const bool secondInTarget = target.Holds(FromUvMesh(second.side));
        const bool inOneRegion = secondInTarget == target.Holds(FromUvMesh(first.side));
        if (inOneRegion)
            ChooseTargetNear(canvas.dragStart);
        else if (!secondInTarget)
            std::swap(target, source);
        if (const Outcome refusal =
                WalkBoth(StartOf(first, first.polygons.Any()), StartOf(second, second.side)))
            return refusal;
        // A walk never crosses its own start edge. If that spans the target, the copy would tear it in two.
        return inOneRegion || target.order.size() >= target.ids.size() ? Outcome()
                                                                       : Refusal{MSG_ORDER_MISMATCH};
    }

    // ---- Checking and copying ----

    bool ValencesAgree() const
    {
        return target.order.size() == source.order.size() &&
               editor.TransfererVerif(adjacency, target.ownAdjacency, source.ownAdjacency,
                                      CountOf(target.order), active.polygons, target.order, source.order,
                                      in.retry);
    }

    /// A wrong match can have the right valences, but its copy would tear the target apart.
    bool CornersAgree() const
    {
        std::vector<int> partners(active.pointCount, NO_INDEX);
        for (int i = 0; i < CountOf(target.order); ++i) {
            const CPolygon& to = active.polygons[target.order[i]];
            const CPolygon& from = active.polygons[source.order[i]];
            if (to.CornerCount() != from.CornerCount())
                return false;
            for (int k = 0; k < to.CornerCount(); ++k) {
                const int sourcePoint = from[source.cornerOrder[cornerIndex(i, k)]];
                int& partner = partners[to[target.cornerOrder[cornerIndex(i, k)]]];
                if (partner != NO_INDEX && partner != sourcePoint)
                    return false;
                partner = sourcePoint;
            }
        }
        return true;
    }

    void Copy(const Placement& place) const
    {
        // Both picks may lie in one region, so everything is read before anything is written.
        std::vector<UVWStruct> snapshot;
        snapshot.reserve(source.order.size());
        for (const int polygon : source.order)
            snapshot.push_back(RecordOf(polygon));
        for (int i = 0; i < CountOf(target.order); ++i) {
            const CPolygon& f = active.polygons[target.order[i]];
            UVWStruct& record = RecordOf(target.order[i]);
            for (int k = 0; k < f.CornerCount(); ++k)
                record[target.cornerOrder[cornerIndex(i, k)]] =
                    place(snapshot[i][source.cornerOrder[cornerIndex(i, k)]]);
            // The triangle may be a quad with two corners welded, whose d is a real corner.
            if (f.IsTriangle())
                record.d = record.c;
        }
    }

    UVZarelDial& editor;
    const Dessin& canvas;
    const Inputs& in;
    const Topology& active;
    bool automatic;
    Neighbor adjacency; ///< Of the topology in which the regions were found.
    Region target;
    Region source;
};

} // namespace

int UVZarelDial::Transferer(PolygonObject* object, PolygonObject* uvMesh, const CPolygon* objectPolygons,
                            const CPolygon* retryPolygons, const CPolygon* uvPolygons,
                            const std::vector<int>& polygonMap, int retry)
{
    if (workPolySel->GetCount() < 2 || object->GetPolygonCount() < 2 ||
        object->GetPointCount() < FEWEST_OBJECT_POINTS)
        return 0;
    const Topology inUvs(*uvMesh, uvPolygons, nullptr);
    const bool byUvs = LongOf(*this, TRANSFER_TOPOLOGY) == TOPOLOGY_UV;
    const Topology ofRegions = byUvs ? inUvs : Topology(*object, objectPolygons, workPolySel);
    const Topology active = retry ? Topology(*object, retryPolygons, workPolySel) : ofRegions;
    const Inputs inputs{*object, *uvMesh, inUvs, ofRegions, active, polygonMap, uvw, retry != 0};

    const Outcome refusal = Transfer(*this, *viewCanvas, inputs).Run();
    if (!refusal)
        return 1;
    if (refusal->seamsMayCause && !active.IsObject())
        return Transferer(object, uvMesh, retryPolygons, retryPolygons, uvPolygons, polygonMap, 1);
    Alerte(refusal->message);
    return 0;
}

} // namespace uvzarel
