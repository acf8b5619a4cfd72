#include "host/core/mesh/unfold.h"

#include "host/core/mesh/flatten.h"
#include "host/core/mesh/islands.h"
#include "host/core/mesh/weld.h"

namespace host {
namespace {

using namespace sdk;

/// The selected polygons, numbered from 0.
struct Selected {
    std::vector<int> records;
    std::vector<CPolygon> polygons;
    UvTopology topology;
};

Selected Gather(std::span<const CPolygon> polygons, std::span<const UVWStruct> uvw,
                const BaseSelect& selection)
{
    Selected selected;
    std::vector<UVWStruct> corners;
    ForEachSelected(selection, CountOf(polygons), [&](int polygon) {
        selected.records.push_back(polygon);
        selected.polygons.push_back(polygons[polygon]);
        corners.push_back(uvw[polygon]);
    });
    selected.topology = FindUvVertices(selected.polygons, corners);
    return selected;
}

/// The slots of a polygon's two triangles. A quad is cut from its first corner, unless that
/// diagonal runs outside it.
std::array<Triangle, 2> Split(std::span<const LVector> points, const CPolygon& f)
{
    constexpr double FOLDED_BACK = -0.9;
    const auto agreement = [&](int p, int q, int r, int s) {
        const LVector diagonal = points[r] - points[p];
        return Dot(Normalized(Cross(points[q] - points[p], diagonal)),
                   Normalized(Cross(diagonal, points[s] - points[p])));
    };
    if (agreement(f.a, f.b, f.c, f.d) < FOLDED_BACK && agreement(f.b, f.c, f.d, f.a) > 0.0)
        return {{{1, 2, 3}, {1, 3, 0}}};
    return {{{0, 1, 2}, {0, 2, 3}}};
}

/// The polygons less those that repeat another's vertices, as the back of a two-sided face does. With
/// them the surface would seem to have no border there.
std::vector<int> WithoutDoubles(std::span<const int> polygons, const UvTopology& topology)
{
    std::vector<std::pair<std::array<int, CORNER_SLOTS>, int>> byVertices;
    byVertices.reserve(polygons.size());
    for (const int polygon : polygons) {
        const CPolygon& f = topology.polygons[polygon];
        std::array vertices{f.a, f.b, f.c, f.IsTriangle() ? NO_INDEX : f.d};
        std::sort(vertices.begin(), vertices.end());
        byVertices.emplace_back(vertices, polygon);
    }
    std::sort(byVertices.begin(), byVertices.end());
    std::vector<int> kept;
    for (std::size_t i = 0; i < byVertices.size(); ++i)
        if (i == 0 || byVertices[i].first != byVertices[i - 1].first)
            kept.push_back(byVertices[i].second);
    return kept;
}

/// Scales, turns and moves a layout onto the old one. False when either has no area.
bool Align(Layout& layout, const Surface& old)
{
    const auto centre = [](const Layout& points) {
        return std::accumulate(points.begin(), points.end(), PlanePoint()) / double(points.size());
    };
    // What the outline encloses, so that small folds count once; but an island that is folded in half
    // encloses nothing, and then it is the area of one layer.
    const auto area = [&](const Layout& points) {
        double enclosed = 0.0;
        double allLayers = 0.0;
        for (const Triangle& triangle : old.triangles) {
            enclosed += SignedArea(points, triangle);
            allLayers += std::abs(SignedArea(points, triangle));
        }
        return std::max(enclosed, allLayers / 2);
    };
    const PlanePoint from = centre(layout);
    const PlanePoint to = centre(old.layout);
    PlanePoint correlation;
    for (int vertex = 0; vertex < CountOf(layout); ++vertex)
        correlation += (old.layout[vertex] - to) * conj(layout[vertex] - from);

    const double scale = std::sqrt(area(old.layout) / area(layout));
    if (!std::isnormal(scale) || !std::isfinite(abs(correlation)))
        return false;
    const PlanePoint similarity = std::polar(scale, arg(correlation));
    for (PlanePoint& point : layout)
        point = (point - from) * similarity + to;
    return true;
}

/// Unfolds the islands of one selection, one at a time.
class IslandUnfolder {
public:
    IslandUnfolder(std::span<const LVector> objectPoints, const Selected& selection,
                   std::span<UVWStruct> records)
        : points(objectPoints), selected(selection), uvw(records),
          localVertices(selection.topology.vertexCount, NO_INDEX)
    {
    }

    bool Unfold(std::span<const int> island, bool pinBorder)
    {
        Build(island);
        std::optional<Layout> layout = surface.triangles.empty() ? std::nullopt : Flatten(surface, pinBorder);
        const bool solved = layout && (pinBorder || Align(*layout, surface));
        if (solved && !pinBorder)
            KeepCutsOpen(*layout);
        if (solved)
            Write(island, *layout);
        // Islands that touch at a point share that vertex's number.
        for (const int polygon : island)
            for (int slot = 0; slot < CORNER_SLOTS; ++slot)
                LocalVertex(polygon, slot) = NO_INDEX;
        return solved;
    }

private:
    int& LocalVertex(int polygon, int slot)
    {
        return localVertices[selected.topology.polygons[polygon][slot]];
    }

    void Build(std::span<const int> island)
    {
        surface = {};
        vertexPoints.clear();
        for (const int polygon : WithoutDoubles(island, selected.topology)) {
            const CPolygon& f = selected.topology.polygons[polygon];
            for (const auto& [i, j, k] : Split(points, selected.polygons[polygon]))
                if (f[i] != f[j] && f[j] != f[k] && f[k] != f[i])
                    surface.triangles.push_back(
                        {AddVertex(polygon, i), AddVertex(polygon, j), AddVertex(polygon, k)});
        }
    }

    int AddVertex(int polygon, int slot)
    {
        int& vertex = LocalVertex(polygon, slot);
        if (vertex == NO_INDEX) {
            vertex = CountOf(vertexPoints);
            const LVector& uv = uvw[selected.records[polygon]][slot];
            vertexPoints.push_back(selected.polygons[polygon][slot]);
            surface.positions.push_back(points[vertexPoints.back()]);
            surface.layout.emplace_back(uv.x, uv.y);
        }
        return vertex;
    }

    /// Where the surface is flat, the two lips of a cut come to lie on each other and would weld shut.
    /// Each is drawn back into its own triangles by a distance far too small to see.
    void KeepCutsOpen(Layout& layout) const
    {
        constexpr double GAP = 1000 * UV_TOLERANCE;
        constexpr double LARGEST_SHARE = 1e-3;
        std::vector<LVector> places;
        places.reserve(layout.size());
        for (int vertex = 0; vertex < CountOf(layout); ++vertex)
            places.emplace_back(layout[vertex].real(), layout[vertex].imag(), vertexPoints[vertex]);
        const std::vector<int> placeOf = MergePoints(places, GAP);
        std::vector<int> occupants(places.size());
        for (const int place : placeOf)
            ++occupants[place];

        Layout inward(layout.size());
        for (const Triangle& t : surface.triangles)
            for (const int vertex : t)
                if (occupants[placeOf[vertex]] > 1)
                    inward[vertex] += (layout[t[0]] + layout[t[1]] + layout[t[2]]) / 3.0 - layout[vertex];
        for (int vertex = 0; vertex < CountOf(layout); ++vertex)
            if (inward[vertex] != 0.0)
                layout[vertex] += inward[vertex] * std::min(LARGEST_SHARE, GAP / abs(inward[vertex]));
    }

    void Write(std::span<const int> island, const Layout& layout)
    {
        for (const int polygon : island)
            for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
                const int vertex = LocalVertex(polygon, slot);
                if (vertex == NO_INDEX || layout[vertex] == surface.layout[vertex])
                    continue;
                LVector& uv = uvw[selected.records[polygon]][slot];
                uv = {layout[vertex].real(), layout[vertex].imag(), uv.z};
            }
    }

    std::span<const LVector> points;
    const Selected& selected;
    std::span<UVWStruct> uvw;
    std::vector<int> localVertices; ///< The surface's number for each UV vertex of the selection.
    Surface surface;
    std::vector<int> vertexPoints; ///< The object point of each of the surface's vertices.
};

} // namespace

bool Unfold(std::span<const LVector> points, std::span<const CPolygon> polygons, std::span<UVWStruct> uvw,
            const BaseSelect& selection, bool pinBorder)
{
    const Selected selected = Gather(polygons, uvw, selection);
    const IndexLists islands = FindIslands(selected.topology);
    IslandUnfolder unfolder(points, selected, uvw);
    bool anySolved = false;
    for (int island = 0; island < islands.Count(); ++island)
        anySolved = unfolder.Unfold(islands[island], pinBorder) || anySolved;
    return anySolved;
}

} // namespace host
