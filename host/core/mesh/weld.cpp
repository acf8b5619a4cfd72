#include "host/core/mesh/weld.h"

#include "host/sdk/index_lists.h"
#include "host/sdk/mesh.h"

#include <array>
#include <bit>
#include <cstdint>

namespace host {
namespace {

using sdk::LVector;
using sdk::NO_INDEX;

/// The kept points, hashed by the cell of a fine grid in which they lie. They are further apart than
/// the tolerance, so a cell holds a bounded number of them however many points are merged.
class PointGrid {
public:
    PointGrid(const std::vector<LVector>& keptPoints, double mergeTolerance)
        : points(keptPoints), tolerance(mergeTolerance), cellsPerUnit(1.0 / (CELL_SIZE * mergeTolerance)),
          entries(std::bit_ceil(keptPoints.size() / 2 + 2))
    {
    }

    std::uint32_t HashOf(const LVector& p) const { return Hash(Cell(p.x), Cell(p.y), Cell(p.z)); }

    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&entries[hash & Mask()]); }

    /// The first kept point within the tolerance of p, or NO_INDEX.
    int Find(const LVector& p, std::uint32_t hash) const
    {
        // Most points repeat a kept one exactly, and no other kept point can be near to that.
        const int inOwnCell = FindInCell(p, hash, NO_INDEX);
        if (inOwnCell != NO_INDEX && points[inOwnCell] == p)
            return inOwnCell;

        const double reach = tolerance * 1.001;
        const Cells low{Cell(p.x - reach), Cell(p.y - reach), Cell(p.z - reach)};
        const Cells high{Cell(p.x + reach), Cell(p.y + reach), Cell(p.z + reach)};
        if (low == high)
            return inOwnCell;
        int found = NO_INDEX;
        for (std::int64_t x = low[0]; x <= high[0]; ++x)
            for (std::int64_t y = low[1]; y <= high[1]; ++y)
                for (std::int64_t z = low[2]; z <= high[2]; ++z)
                    found = FindInCell(p, Hash(x, y, z), found);
        return found;
    }

    void Insert(int point, std::uint32_t hash)
    {
        if (++used * 3 > entries.size() * 2) {
            const std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(entries.size() * 2));
            for (const Entry& entry : old)
                if (entry.point != NO_INDEX)
                    Place(entry);
        }
        Place({hash, point});
    }

private:
    /// In tolerances: wide enough that most points need to search their own cell only.
    static constexpr double CELL_SIZE = 16.0;

    using Cells = std::array<std::int64_t, 3>;

    struct Entry {
        std::uint32_t hash = 0;
        int point = NO_INDEX;
    };

    std::int64_t Cell(double coordinate) const
    {
        // Rounding puts zero, where a flat mesh has its z, in the middle of a cell. Far out,
        // neighbouring doubles are more than a cell apart, so each is a cell of its own.
        const double scaled = coordinate * cellsPerUnit;
        if (std::abs(scaled) < 0x1p60)
            return static_cast<std::int64_t>(scaled + std::copysign(0.5, scaled));
        return std::bit_cast<std::int64_t>(coordinate);
    }

    static std::uint32_t Hash(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        std::uint64_t hash = 0;
        for (const std::int64_t cell : {x, y, z}) {
            hash = (hash + static_cast<std::uint64_t>(cell)) * 0x9e3779b97f4a7c15;
            hash ^= hash >> 32;
        }
        return static_cast<std::uint32_t>(hash);
    }

    std::size_t Mask() const { return entries.size() - 1; }

    /// The lower of `found` and the cell's points near p.
    int FindInCell(const LVector& p, std::uint32_t hash, int found) const
    {
        for (std::size_t at = hash & Mask(); entries[at].point != NO_INDEX; at = (at + 1) & Mask()) {
            const Entry entry = entries[at];
            if (entry.hash == hash && (found == NO_INDEX || entry.point < found) &&
                SquaredLength(points[entry.point] - p) <= tolerance * tolerance)
                found = entry.point;
        }
        return found;
    }

    void Place(const Entry& entry)
    {
        std::size_t at = entry.hash & Mask();
        while (entries[at].point != NO_INDEX)
            at = (at + 1) & Mask();
        entries[at] = entry;
    }

    const std::vector<LVector>& points;
    double tolerance;
    double cellsPerUnit;
    std::vector<Entry> entries;
    std::size_t used = 0;
};

} // namespace

std::vector<int> MergePoints(std::vector<LVector>& points, double tolerance)
{
    // The table of a large mesh is far bigger than the cache, so a batch's entries are fetched together.
    constexpr int BATCH = 64;
    std::array<std::uint32_t, BATCH> hashes{};

    const int count = sdk::CountOf(points);
    PointGrid grid(points, tolerance);
    std::vector<int> newIndices(count);
    int kept = 0;
    for (int begin = 0; begin < count; begin += BATCH) {
        const int end = std::min(begin + BATCH, count);
        for (int i = begin; i < end; ++i) {
            hashes[i - begin] = grid.HashOf(points[i]);
            grid.Prefetch(hashes[i - begin]);
        }
        for (int i = begin; i < end; ++i) {
            const LVector p = points[i];
            const bool finite = IsFinite(p);
            newIndices[i] = finite ? grid.Find(p, hashes[i - begin]) : NO_INDEX;
            if (newIndices[i] != NO_INDEX)
                continue;
            if (finite)
                grid.Insert(kept, hashes[i - begin]);
            points[kept] = p;
            newIndices[i] = kept++;
        }
    }
    points.resize(kept);
    return newIndices;
}

void Weld(std::vector<LVector>& points, std::span<sdk::CPolygon> polygons)
{
    const std::vector<int> newIndices = MergePoints(points, WELD_TOLERANCE);
    points.shrink_to_fit();
    for (sdk::CPolygon& f : polygons)
        f = {newIndices[f.a], newIndices[f.b], newIndices[f.c], newIndices[f.d]};
}

} // namespace host
