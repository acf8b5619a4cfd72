/*
 * Evens out the areas of polygons by moving their points once. Each polygon first proposes places
 * for its own corners, scaled about its centre towards the wanted share of the area. Then it
 * shifts the proposals of the others away from it if it grows and towards it if it shrinks, which
 * compares each polygon with every other. A point finally lands at the mean of what its polygons
 * propose. Areas are taken relative to their average, so the wanted ones may come from shapes of
 * quite another size.
 */
#include "tests/support/plain_equalise.h"

#include "host/sdk/index_lists.h"

namespace fixture {

using namespace sdk;

namespace {

/// Each polygon's area over the average, triangles counting double.
std::vector<double> RelativeAreas(const std::vector<LVector>& p, const std::vector<CPolygon>& polygons)
{
    std::vector<double> areas;
    for (const CPolygon& f : polygons) {
        const double abc = Length(Cross(p[f.b] - p[f.a], p[f.c] - p[f.a]));
        // The cross product is twice a triangle's area. Quads halve the sum and triangles do not,
        // so half of a unit square counts 1, just like the whole square.
        areas.push_back(f.IsTriangle() ? abc : (abc + Length(Cross(p[f.c] - p[f.a], p[f.d] - p[f.a]))) / 2);
    }
    const double average = std::accumulate(areas.begin(), areas.end(), 0.0) / CountOf(areas);
    for (double& area : areas)
        area /= average;
    return areas;
}

} // namespace

std::vector<LVector> PlainEqualise(const std::vector<LVector>& points, const std::vector<CPolygon>& polygons,
                                   const std::vector<LVector>& shapes, double strength,
                                   const std::vector<double>& weights)
{
    const int count = CountOf(polygons);
    const std::vector<double> areas = RelativeAreas(points, polygons);
    const std::vector<double> wanted =
        shapes.empty() ? std::vector(count, 1.0) : RelativeAreas(shapes, polygons);
    const auto weight = [&](int point) { return weights.empty() ? 1.0 : weights[point]; };

    std::vector<LVector> centres(count);
    std::vector<UVWStruct> targets(count);
    std::vector<double> shifts(count);
    for (int i = 0; i < count; ++i) {
        const CPolygon& f = polygons[i];
        for (int k = 0; k < f.CornerCount(); ++k)
            centres[i] += points[f[k]] / f.CornerCount();
        // The root turns an area ratio into a length ratio: a quarter of the wanted area gives
        // sqrt(4) - 1 = 1, which doubles the corner's distance from the centre at full strength
        // and weight.
        const double excess = std::sqrt(wanted[i] / areas[i]) - 1.0;
        for (int k = 0; k < CORNER_SLOTS; ++k)
            targets[i][k] = points[f[k]] + (points[f[k]] - centres[i]) * (excess * strength * weight(f[k]));
        // Negative for a polygon that grows, as the push below points towards polygon i. Strength
        // counts twice here, as the target already holds it.
        shifts[i] =
            std::copysign(Length(points[f.a] - targets[i].a), -excess) * strength / (shapes.empty() ? 8 : 16);
    }
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            const LVector push = Normalized(centres[i] - centres[j]) * shifts[i];
            for (int k = 0; k < CORNER_SLOTS; ++k)
                targets[j][k] += weights.empty() ? push : push * weights[polygons[j][k]];
        }

    std::vector<LVector> result(points.size());
    std::vector<int> uses(points.size());
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < polygons[i].CornerCount(); ++k) {
            result[polygons[i][k]] += targets[i][k];
            ++uses[polygons[i][k]];
        }
    for (int point = 0; point < CountOf(points); ++point)
        result[point] = result[point] / uses[point];
    return result;
}

} // namespace fixture
