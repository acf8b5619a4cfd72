// Angle-based flattening finds the angles nearest to the surface's own that fit together in the plane.
// A least-squares conformal map turns them into positions, which are then polished for least stretch.
//
// Measuring a change of angles by the conformal distortion that it causes makes all three the same kind
// of problem: one complex unknown for each vertex, and one `Row` for each triangle.
#include "host/core/mesh/flatten.h"

#include "host/core/mesh/disjoint_sets.h"
#include "host/sdk/mesh.h"

#include <Eigen/SparseCholesky>
#include <numbers>

namespace host {
namespace {

using namespace sdk;
using std::numbers::pi;

using Angles = std::array<double, 3>;

/// Slivers and collapsed triangles are opened to this, which keeps the systems solvable.
constexpr double SMALLEST_ANGLE = 1e-3;

constexpr int Next(int corner)
{
    return (corner + 1) % 3;
}

constexpr int Previous(int corner)
{
    return (corner + 2) % 3;
}

// ---- Connectivity ----

/// Side k of triangle t, number 3t + k, runs from corner k to the next.
struct Sides {
    const std::vector<Triangle>& triangles;

    int Count() const { return 3 * CountOf(triangles); }
    int From(int side) const { return triangles[side / 3][side % 3]; }
    int To(int side) const { return triangles[side / 3][Next(side % 3)]; }
};

/// For each side, the one other side on its edge; NO_INDEX on a border and where more than two meet.
std::vector<int> PairSides(const Sides& sides)
{
    std::vector<std::pair<std::int64_t, int>> byEdge;
    byEdge.reserve(sides.Count());
    for (int side = 0; side < sides.Count(); ++side) {
        const std::int64_t low = std::min(sides.From(side), sides.To(side));
        byEdge.emplace_back(low << 32 | std::max(sides.From(side), sides.To(side)), side);
    }
    std::sort(byEdge.begin(), byEdge.end());

    std::vector<int> twins(byEdge.size(), NO_INDEX);
    for (auto begin = byEdge.begin(); begin != byEdge.end();) {
        const auto end =
            std::find_if(begin, byEdge.end(), [&](auto entry) { return entry.first != begin->first; });
        if (end - begin == 2) {
            twins[begin[0].second] = begin[1].second;
            twins[begin[1].second] = begin[0].second;
        }
        begin = end;
    }
    return twins;
}

/// Winds neighbours alike, in the sense that gives the present layout a positive area.
void WindConsistently(Surface& surface)
{
    const Sides sides{surface.triangles};
    const std::vector<int> twins = PairSides(sides);
    std::vector<int> senses(surface.triangles.size());
    for (int seed = 0; seed < CountOf(senses); ++seed) {
        if (senses[seed] != 0)
            continue;
        senses[seed] = 1;
        std::vector<int> patch{seed};
        double area = 0.0;
        for (std::size_t i = 0; i < patch.size(); ++i) {
            const int t = patch[i];
            area += senses[t] * SignedArea(surface.layout, surface.triangles[t]);
            for (int side = 3 * t; side < 3 * t + 3; ++side) {
                const int twin = twins[side];
                if (twin == NO_INDEX || senses[twin / 3] != 0)
                    continue;
                senses[twin / 3] = sides.From(side) == sides.To(twin) ? senses[t] : -senses[t];
                patch.push_back(twin / 3);
            }
        }
        for (const int t : patch)
            senses[t] *= area < 0.0 ? -1 : 1;
    }
    for (int t = 0; t < CountOf(senses); ++t)
        if (senses[t] < 0)
            std::swap(surface.triangles[t][1], surface.triangles[t][2]);
}

/// The edges that do not lie between two triangles of one winding.
struct Border {
    std::vector<int> sidesAt; ///< For each vertex; 0 inside the surface.
    /// The vertices of the loop that spans the layout; none when the surface is closed or lies on one spot.
    std::vector<int> outline;
    std::vector<std::vector<int>> holes; ///< The other loops that are simple.
};

Border FindBorder(const Surface& surface)
{
    const Sides sides{surface.triangles};
    const std::vector<int> twins = PairSides(sides);
    Border border{std::vector<int>(surface.layout.size()), {}, {}};
    DisjointSets joined(CountOf(surface.layout));
    for (int side = 0; side < sides.Count(); ++side) {
        if (twins[side] != NO_INDEX && sides.From(side) == sides.To(twins[side]))
            continue;
        ++border.sidesAt[sides.From(side)];
        ++border.sidesAt[sides.To(side)];
        joined.Join(sides.From(side), sides.To(side));
    }

    const IndexLists loops = joined.Lists();
    double widest = 0.0;
    for (int i = 0; i < loops.Count(); ++i) {
        if (loops[i].size() < 2)
            continue;
        std::vector<int> loop(loops[i].begin(), loops[i].end());
        Box box;
        for (const int vertex : loop)
            box.Add({surface.layout[vertex].real(), surface.layout[vertex].imag()});
        if (const double width = Length(box.Size()); width > widest) {
            widest = width;
            loop.swap(border.outline);
        }
        if (!loop.empty() &&
            std::all_of(loop.begin(), loop.end(), [&](int v) { return border.sidesAt[v] == 2; }))
            border.holes.push_back(std::move(loop));
    }
    return border;
}

// ---- The shapes of the triangles ----

Angles MeasureAngles(const Surface& surface, const Triangle& triangle)
{
    Angles angles{};
    for (int k = 0; k < 3; ++k) {
        const LVector& corner = surface.positions[triangle[k]];
        const LVector toNext = Normalized(surface.positions[triangle[Next(k)]] - corner);
        const LVector toPrevious = Normalized(surface.positions[triangle[Previous(k)]] - corner);
        // An edge without length counts as standing at right angles to the other.
        const double angle = std::acos(std::clamp(Dot(toNext, toPrevious), -1.0, 1.0));
        angles[k] = angle > SMALLEST_ANGLE ? angle : SMALLEST_ANGLE;
    }
    const double sum = angles[0] + angles[1] + angles[2];
    for (double& angle : angles)
        angle *= pi / sum;
    return angles;
}

/// Each triangle's area over the mean area, but never so little that a triangle would not count.
std::vector<double> MeasureImportance(const Surface& surface)
{
    constexpr double LEAST_IMPORTANCE = 1e-2;
    std::vector<double> areas;
    areas.reserve(surface.triangles.size());
    for (const Triangle& t : surface.triangles)
        areas.push_back(Length(Cross(surface.positions[t[1]] - surface.positions[t[0]],
                                     surface.positions[t[2]] - surface.positions[t[0]])));
    const double mean = std::accumulate(areas.begin(), areas.end(), 0.0) / CountOf(areas);
    for (double& area : areas)
        area = std::max(LEAST_IMPORTANCE, area / mean);
    return areas;
}

/// What the surface's triangles should look like, and how much each matters.
struct Ideal {
    std::vector<Angles> angles;
    std::vector<double> importance;
};

using Corners = Eigen::Vector3cd;

Corners CornersOf(const Layout& layout, const Triangle& triangle)
{
    return {layout[triangle[0]], layout[triangle[1]], layout[triangle[2]]};
}

/// A triangle with these angles, whose sides are the sines of the angles opposite.
Corners CornersOf(const Angles& angles)
{
    return {0.0, std::sin(angles[2]), std::polar(std::sin(angles[1]), angles[0])};
}

/// A triangle's sides, each under the corner opposite. Its product with three corners is zero exactly
/// when they are similar to the triangle and of its handedness.
using Row = Eigen::RowVector3cd;

Row SidesOf(const Corners& corners)
{
    return {corners[2] - corners[1], corners[0] - corners[2], corners[1] - corners[0]};
}

/// The sum of the rows' squares, over the vertices that have an unknown: a cotangent Laplacian plus i
/// times the area form.
class ShapeSystem {
public:
    /// `vertexUnknowns` gives each vertex its unknown, which several may share, or NO_INDEX.
    ShapeSystem(const std::vector<Triangle>& surfaceTriangles, std::vector<int> vertexUnknowns)
        : triangles(surfaceTriangles), unknowns(std::move(vertexUnknowns)),
          size(*std::max_element(unknowns.begin(), unknowns.end()) + 1)
    {
    }

    int Size() const { return size; }
    int UnknownOf(int vertex) const { return unknowns[vertex]; }

    /// The solution for each vertex, 0 where it has no unknown.
    std::optional<Layout> Solve(const std::vector<Row>& rows, const Eigen::VectorXcd& rightSide)
    {
        Layout values(unknowns.size());
        if (size == 0)
            return values;
        const Eigen::SparseMatrix<PlanePoint> matrix = Assemble(rows);
        if (!std::exchange(analysed, true))
            solver.analyzePattern(matrix);
        solver.factorize(matrix);
        if (solver.info() != Eigen::Success)
            return std::nullopt;
        const Eigen::VectorXcd solution = solver.solve(rightSide);
        for (int vertex = 0; vertex < CountOf(values); ++vertex)
            if (unknowns[vertex] != NO_INDEX)
                values[vertex] = solution[unknowns[vertex]];
        return solution.allFinite() ? std::optional(std::move(values)) : std::nullopt;
    }

    /// The values whose products with the rows come nearest to the targets.
    std::optional<Layout> LeastSquares(const std::vector<Row>& rows, const std::vector<PlanePoint>& targets)
    {
        Eigen::VectorXcd rightSide = Eigen::VectorXcd::Zero(size);
        for (int t = 0; t < CountOf(triangles); ++t)
            for (int k = 0; k < 3; ++k)
                if (const int unknown = unknowns[triangles[t][k]]; unknown != NO_INDEX)
                    rightSide[unknown] += conj(rows[t][k]) * targets[t];
        return Solve(rows, rightSide);
    }

private:
    Eigen::SparseMatrix<PlanePoint> Assemble(const std::vector<Row>& rows) const
    {
        std::vector<Eigen::Triplet<PlanePoint>> lowerHalf;
        lowerHalf.reserve(6 * triangles.size());
        for (int t = 0; t < CountOf(triangles); ++t)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) {
                    const int row = unknowns[triangles[t][j]];
                    const int column = unknowns[triangles[t][k]];
                    if (column != NO_INDEX && row >= column)
                        lowerHalf.emplace_back(row, column, conj(rows[t][j]) * rows[t][k]);
                }
        Eigen::SparseMatrix<PlanePoint> matrix(size, size);
        matrix.setFromTriplets(lowerHalf.begin(), lowerHalf.end());
        return matrix;
    }

    const std::vector<Triangle>& triangles;
    std::vector<int> unknowns;
    int size;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<PlanePoint>> solver;
    bool analysed = false;
};

/// How often a step that makes things worse is halved before it is given up.
constexpr int MOST_HALVINGS = 8;

// ---- Angles that fit together ----

/// Around each inner vertex the angles have to make a full turn, and the ratios of the edge lengths
/// have to multiply to one. A hole is a vertex grown large, and is held to the same two conditions.
class AngleFitter {
public:
    AngleFitter(const Surface& surface, const Border& border)
        : triangles(surface.triangles), system(surface.triangles, NumberConditions(border, angleSums))
    {
    }

    /// Newton's method, each step the least distortion that meets the linearised conditions.
    std::vector<Angles> Fit(const Ideal& ideal)
    {
        constexpr int MOST_STEPS = 20;
        constexpr double CLOSE_ENOUGH = 1e-4;
        std::vector<Angles> angles = ideal.angles;
        Eigen::VectorXcd misfit = Misfit(angles);
        std::vector<Row> rows(angles.size());
        for (int step = 0; step < MOST_STEPS && system.Size() > 0; ++step) {
            // However fine the mesh, and so however small the misfit, it takes one step.
            if (step > 0 && misfit.cwiseAbs().maxCoeff() < CLOSE_ENOUGH)
                break;
            for (int t = 0; t < CountOf(rows); ++t)
                rows[t] = SidesOf(CornersOf(angles[t])) / std::sqrt(ideal.importance[t]);
            const std::optional<Layout> multipliers = system.Solve(rows, misfit);
            if (!multipliers || !Improve(angles, misfit, rows, *multipliers))
                break;
        }
        return angles;
    }

private:
    static std::vector<int> NumberConditions(const Border& border, std::vector<double>& sums)
    {
        std::vector<int> conditions(border.sidesAt.size(), NO_INDEX);
        for (int vertex = 0; vertex < CountOf(conditions); ++vertex)
            if (border.sidesAt[vertex] == 0) {
                conditions[vertex] = CountOf(sums);
                sums.push_back(2 * pi);
            }
        for (const std::vector<int>& hole : border.holes) {
            for (const int vertex : hole)
                conditions[vertex] = CountOf(sums);
            sums.push_back((CountOf(hole) + 2) * pi);
        }
        return conditions;
    }

    /// What each condition lacks: the angle as the real part, the logarithm of the ratio as the imaginary.
    Eigen::VectorXcd Misfit(const std::vector<Angles>& angles) const
    {
        Eigen::VectorXcd misfit =
            Eigen::Map<const Eigen::VectorXd>(angleSums.data(), system.Size()).cast<PlanePoint>();
        for (int t = 0; t < CountOf(triangles); ++t) {
            Angles logSines{};
            for (int k = 0; k < 3; ++k)
                logSines[k] = std::log(std::sin(angles[t][k]));
            for (int k = 0; k < 3; ++k)
                if (const int condition = system.UnknownOf(triangles[t][k]); condition != NO_INDEX)
                    misfit[condition] -= PlanePoint(angles[t][k], logSines[Next(k)] - logSines[Previous(k)]);
        }
        return misfit;
    }

    /// Takes as much of Newton's step as lessens the misfit. False when none of it does.
    bool Improve(std::vector<Angles>& angles, Eigen::VectorXcd& misfit, const std::vector<Row>& rows,
                 const Layout& multipliers) const
    {
        for (int halvings = 0; halvings <= MOST_HALVINGS; ++halvings) {
            std::vector<Angles> trial = angles;
            for (int t = 0; t < CountOf(trial); ++t) {
                const PlanePoint pull = rows[t] * CornersOf(multipliers, triangles[t]);
                Change(trial[t], (rows[t].adjoint() * pull).real() * std::ldexp(1.0, -halvings));
            }
            Eigen::VectorXcd trialMisfit = Misfit(trial);
            if (trialMisfit.squaredNorm() < misfit.squaredNorm()) {
                angles.swap(trial);
                misfit.swap(trialMisfit);
                return true;
            }
        }
        return false;
    }

    /// Stops short of using an angle up, which would turn the triangle over.
    static void Change(Angles& angles, const Eigen::Vector3d& change)
    {
        constexpr double LARGEST_LOSS = 0.7;
        double share = 1.0;
        for (int k = 0; k < 3; ++k)
            if (change[k] < 0.0)
                share = std::min(share, LARGEST_LOSS * (angles[k] - SMALLEST_ANGLE / 2) / -change[k]);
        for (int k = 0; k < 3; ++k)
            angles[k] += share * change[k];
    }

    const std::vector<Triangle>& triangles;
    std::vector<double> angleSums;
    ShapeSystem system;
};

// ---- Positions ----

/// Two vertices of the outline that lie far apart, to hold a free layout still.
std::vector<char> PinTwo(const Surface& surface, const Border& border)
{
    const auto farthestFrom = [&](int from) {
        return *std::max_element(border.outline.begin(), border.outline.end(), [&](int a, int b) {
            return norm(surface.layout[a] - surface.layout[from]) <
                   norm(surface.layout[b] - surface.layout[from]);
        });
    };
    std::vector<char> pinned(surface.layout.size());
    const int first = farthestFrom(border.outline.front());
    pinned[first] = pinned[farthestFrom(first)] = 1;
    return pinned;
}

std::vector<char> PinAll(const Border& border)
{
    std::vector<char> pinned;
    for (const int sides : border.sidesAt)
        pinned.push_back(sides > 0 ? 1 : 0);
    return pinned;
}

std::vector<int> NumberFreeVertices(const std::vector<char>& pinned)
{
    std::vector<int> unknowns(pinned.size());
    int count = 0;
    for (int vertex = 0; vertex < CountOf(pinned); ++vertex)
        unknowns[vertex] = pinned[vertex] ? NO_INDEX : count++;
    return unknowns;
}

Layout Moved(Layout layout, const Layout& moves, double share)
{
    for (int vertex = 0; vertex < CountOf(layout); ++vertex)
        layout[vertex] += moves[vertex] * share;
    return layout;
}

/// The stretch of a layout with folds.
constexpr double FOLDED = std::numeric_limits<double>::infinity();

/// Places the vertices that are not pinned.
class Positioner {
public:
    Positioner(const Surface& toPlace, const std::vector<char>& pinned)
        : surface(toPlace), system(toPlace.triangles, NumberFreeVertices(pinned)),
          rows(toPlace.triangles.size(), Row::Zero()), targets(toPlace.triangles.size())
    {
        for (int t = 0; t < CountOf(surface.triangles); ++t)
            if (const auto [a, b, c] = surface.triangles[t]; !pinned[a] || !pinned[b] || !pinned[c])
                movable.push_back(t);
    }

    /// The triangles that have turned over and could turn back.
    std::vector<int> Folds(const Layout& layout) const
    {
        std::vector<int> folds;
        std::copy_if(movable.begin(), movable.end(), std::back_inserter(folds),
                     [&](int t) { return SignedArea(layout, surface.triangles[t]) <= 0.0; });
        return folds;
    }

    /// The layout whose triangles are nearest to these angles. While it has folds it is solved again
    /// with those triangles made stiffer; the least folded one is the result.
    std::optional<Layout> ConformalMap(const std::vector<Angles>& angles)
    {
        constexpr int PATIENCE = 6;
        constexpr int MOST_ROUNDS = 30;
        constexpr double STIFFENING = 1.5;
        for (const int t : movable) {
            const auto [a, b, c] = angles[t];
            rows[t] = SidesOf(CornersOf(angles[t])) / std::sqrt(std::sin(a) * std::sin(b) * std::sin(c));
        }
        std::optional<Layout> best;
        std::size_t fewestFolds = SIZE_MAX;
        for (int round = 0, bestRound = 0;
             fewestFolds > 0 && round < std::min(MOST_ROUNDS, bestRound + PATIENCE); ++round) {
            for (const int t : movable)
                targets[t] = -rows[t] * CornersOf(surface.layout, surface.triangles[t]);
            const std::optional<Layout> moves = system.LeastSquares(rows, targets);
            if (!moves)
                break;
            Layout layout = Moved(surface.layout, *moves, 1.0);
            const std::vector<int> folds = Folds(layout);
            for (const int t : folds)
                rows[t] *= STIFFENING;
            if (folds.size() < fewestFolds) {
                fewestFolds = folds.size();
                best = std::move(layout);
                bestRound = round;
            }
        }
        return best;
    }

    /// Lowers the mean stretch of a layout without folds, by reweighted least squares, and keeps it without.
    /// Gives the stretch that is left.
    double Polish(Layout& layout, const Ideal& ideal)
    {
        constexpr int MOST_STEPS = 20;
        constexpr double UNNOTICEABLE_STRETCH = 1.01;
        constexpr double UNNOTICEABLE_GAIN = 3e-4;
        double stretch = MeanStretch(layout, ideal);
        for (int step = 0; step < MOST_STEPS && stretch > UNNOTICEABLE_STRETCH && stretch < FOLDED; ++step) {
            for (const int t : movable)
                AimAtIdeal(t, layout, ideal);
            const std::optional<Layout> moves = system.LeastSquares(rows, targets);
            const double before = stretch;
            for (int halvings = 0; moves && halvings <= MOST_HALVINGS && stretch == before; ++halvings) {
                Layout trial = Moved(layout, *moves, std::ldexp(1.0, -halvings));
                if (const double trialStretch = MeanStretch(trial, ideal); trialStretch < stretch) {
                    stretch = trialStretch;
                    layout = std::move(trial);
                }
            }
            if (before - stretch < UNNOTICEABLE_GAIN * stretch)
                break;
        }
        return stretch;
    }

    /// 1 when every triangle has its ideal shape.
    double MeanStretch(const Layout& layout, const Ideal& ideal) const
    {
        double sum = 0.0;
        double importance = 0.0;
        for (const int t : movable) {
            const double distortion = abs(Distortion(t, layout, ideal));
            if (!(distortion < 1.0))
                return FOLDED;
            sum += ideal.importance[t] * Stretch(distortion);
            importance += ideal.importance[t];
        }
        return sum / importance;
    }

private:
    /// The Beltrami coefficient of the map from the triangle as laid out to its ideal: 0 when they are
    /// similar, and at least 1 in size when the triangle has turned over.
    PlanePoint Distortion(int t, const Layout& layout, const Ideal& ideal) const
    {
        const Row sides = SidesOf(CornersOf(layout, surface.triangles[t]));
        const Corners wanted = CornersOf(ideal.angles[t]);
        return -PlanePoint(sides * wanted) / PlanePoint(sides.conjugate() * wanted);
    }

    /// The ratio of the largest to the smallest scale within a triangle.
    static double Stretch(double distortion) { return (1.0 + distortion) / (1.0 - distortion); }

    /// Asks for a move that undoes the triangle's distortion, as firmly as the stretch falls with it.
    void AimAtIdeal(int t, const Layout& layout, const Ideal& ideal)
    {
        // Without this, triangles that are right already could not be moved at all.
        constexpr double SLACK = 0.02;
        const PlanePoint distortion = Distortion(t, layout, ideal);
        const double size = abs(distortion);
        const double distance = std::atanh(size);
        const double weight = std::sqrt(ideal.importance[t] * Stretch(size) / std::max(distance, SLACK));
        const Triangle& triangle = surface.triangles[t];
        rows[t] = SidesOf(CornersOf(layout, triangle)) *
                  PlanePoint(0.0, weight / (4 * SignedArea(layout, triangle)));
        targets[t] = std::polar(weight * distance, arg(distortion));
    }

    const Surface& surface;
    ShapeSystem system;
    std::vector<int> movable; ///< The triangles with a vertex that is not pinned.
    std::vector<Row> rows;
    std::vector<PlanePoint> targets;
};

} // namespace

double SignedArea(const Layout& layout, const Triangle& triangle)
{
    const PlanePoint u = layout[triangle[1]] - layout[triangle[0]];
    const PlanePoint v = layout[triangle[2]] - layout[triangle[0]];
    return 0.5 * (u.real() * v.imag() - u.imag() * v.real());
}

std::optional<Layout> Flatten(Surface& surface, bool pinBorder)
{
    WindConsistently(surface);
    const Border border = FindBorder(surface);
    if (border.outline.empty())
        return std::nullopt;

    Ideal ideal{{}, MeasureImportance(surface)};
    for (const Triangle& triangle : surface.triangles)
        ideal.angles.push_back(MeasureAngles(surface, triangle));

    // A pinned border decides the layout's shape, so there the surface's own angles are the best aim.
    const std::vector<Angles> angles = pinBorder ? ideal.angles : AngleFitter(surface, border).Fit(ideal);
    Positioner positioner(surface, pinBorder ? PinAll(border) : PinTwo(surface, border));
    std::optional<Layout> layout = positioner.ConformalMap(angles);
    // Equal angles make a plain average of neighbours, which cannot fold inside a convex border.
    if (pinBorder && layout && !positioner.Folds(*layout).empty()) {
        auto averaged = positioner.ConformalMap(std::vector(angles.size(), Angles{pi / 3, pi / 3, pi / 3}));
        if (averaged && positioner.Folds(*averaged).size() < positioner.Folds(*layout).size())
            layout = std::move(averaged);
    }
    const double stretch = layout ? positioner.Polish(*layout, ideal) : FOLDED;
    // The result is never worse than what the artist had.
    if (positioner.MeanStretch(surface.layout, ideal) < stretch) {
        layout = surface.layout;
        positioner.Polish(*layout, ideal);
    }
    return layout;
}

} // namespace host
