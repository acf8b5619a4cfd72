// Equalising: each polygon is scaled toward the area that it should have, and makes room for itself by
// pushing all the others.
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/tools/polygon_math.h"

#include <limits>

namespace uvzarel {
namespace {

/// An object whose polygons are smaller than this on average has no areas to go by.
constexpr double SMALLEST_AVERAGE_3D = 1e-05;
constexpr double PUSH_RATE = 0.125;
constexpr double PUSH_RATE_3D = 0.0625;

/// A polygon with at most this share of the average area has collapsed, and no factor would restore it.
constexpr double COLLAPSED_SHARE = 1e-9;

/// The factor by which each polygon's lengths would have to grow. Without `areas3D` all are to be equal.
std::vector<double> ScaleFactors(const LVector* points, std::span<const CPolygon> polygons,
                                 const std::vector<double>& areas3D, double avgArea3D)
{
    std::vector<double> areas;
    areas.reserve(polygons.size());
    for (const CPolygon& f : polygons)
        areas.push_back(WeighedArea(points, f));
    const double average = Mean(areas);

    std::vector<double> factors(polygons.size(), 1.0);
    for (std::size_t i = 0; i < factors.size(); ++i)
        if (areas[i] > COLLAPSED_SHARE * average)
            factors[i] =
                std::sqrt((areas3D.empty() ? average : areas3D[i] * (average / avgArea3D)) / areas[i]);
    return factors;
}

/// The polygons as sources of pushes, in flat arrays that the compiler can vectorise over.
struct Pushers {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> shift; ///< Positive for a polygon that shrinks, negative for one that grows.

    void Add(const LVector& centre, double polygonShift)
    {
        x.push_back(centre.x);
        y.push_back(centre.y);
        shift.push_back(polygonShift);
    }
};

/// Adds what each polygon and the one `gap` places later do to each other. No step of the loop depends
/// on another, since the pushes from later and from earlier polygons are kept apart.
void PushPairs(const Pushers& pushers, std::size_t gap, double* __restrict fromLaterX,
               double* __restrict fromLaterY, double* __restrict fromEarlierX,
               double* __restrict fromEarlierY)
{
    // Too small to change any real distance, but it makes the direction between equal centres zero.
    constexpr double TINY = std::numeric_limits<double>::min();
    for (std::size_t i = 0, j = gap; j < pushers.x.size(); ++i, ++j) {
        const double dx = pushers.x[j] - pushers.x[i];
        const double dy = pushers.y[j] - pushers.y[i];
        const double reciprocal = 1.0 / std::sqrt(dx * dx + dy * dy + TINY);
        const double unitX = dx * reciprocal;
        const double unitY = dy * reciprocal;
        fromLaterX[i] += unitX * pushers.shift[j];
        fromLaterY[i] += unitY * pushers.shift[j];
        fromEarlierX[j] -= unitX * pushers.shift[i];
        fromEarlierY[j] -= unitY * pushers.shift[i];
    }
}

/// The push on each polygon. Every other draws it toward itself by its own shift, however far away it is.
std::vector<LVector> SumPushes(const Pushers& pushers)
{
    const std::size_t count = pushers.x.size();
    std::vector<double> fromLaterX(count);
    std::vector<double> fromLaterY(count);
    std::vector<double> fromEarlierX(count);
    std::vector<double> fromEarlierY(count);
    for (std::size_t gap = 1; gap < count; ++gap)
        PushPairs(pushers, gap, fromLaterX.data(), fromLaterY.data(), fromEarlierX.data(),
                  fromEarlierY.data());

    std::vector<LVector> pushes(count);
    for (std::size_t i = 0; i < count; ++i)
        pushes[i] = {fromLaterX[i] + fromEarlierX[i], fromLaterY[i] + fromEarlierY[i]};
    return pushes;
}

} // namespace

void UVZarelDial::Egaliser(LVector* points, int pointCount, const CPolygon* polygons, int polygonCount,
                           double strength, std::vector<double> areas3D, double avgArea3D, int useBrush)
{
    const bool by3D = avgArea3D > SMALLEST_AVERAGE_3D;
    if (!by3D)
        areas3D.clear();
    const double pushStrength = strength * (by3D ? PUSH_RATE_3D : PUSH_RATE);
    const std::vector<double> factors =
        ScaleFactors(points, std::span(polygons, polygonCount), areas3D, avgArea3D);
    const auto weightOf = [&](int point) { return useBrush ? viewCanvas->weights[point] : 1.0; };

    // Each point goes to the mean of where its corners would go.
    std::vector<LVector> sums(pointCount);
    std::vector<int> cornerCounts(pointCount);
    Pushers pushers;
    for (int i = 0; i < polygonCount; ++i) {
        const LVector centre = CentreOf(points, polygons[i]);
        for (int slot = 0; slot < polygons[i].CornerCount(); ++slot) {
            const int point = polygons[i][slot];
            const double share = weightOf(point) * strength;
            const double growth = factors[i] * share + (1.0 - share);
            const LVector target = centre + (points[point] - centre) * growth;
            sums[point] += target;
            ++cornerCounts[point];
            if (slot == 0)
                pushers.Add(centre,
                            Length(points[point] - target) * (growth >= 1.0 ? -pushStrength : pushStrength));
        }
    }
    const std::vector<LVector> pushes = SumPushes(pushers);
    for (int i = 0; i < polygonCount; ++i)
        for (int slot = 0; slot < polygons[i].CornerCount(); ++slot)
            sums[polygons[i][slot]] += pushes[i] * weightOf(polygons[i][slot]);
    for (int point = 0; point < pointCount; ++point)
        if (cornerCounts[point] > 0)
            points[point] = sums[point] / cornerCounts[point];
}

} // namespace uvzarel
