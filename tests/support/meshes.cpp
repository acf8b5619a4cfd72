/*
 * Builds small meshes from a grid or from lists of faces, alters them, and turns them into text or
 * measurements. The polygons and their UV records are parallel lists, so whatever adds, drops or
 * moves an entry does the same to both. The altering functions take a mesh by value and return the
 * changed one, which lets calls be nested. Random numbers come from a seeded generator, so a mesh
 * is the same at each run. A triangle is stored with its third corner repeated in the fourth slot,
 * and the functions that reorder corners keep it so.
 */
#include "tests/support/meshes.h"

#include "host/core/system/text.h"
#include "host/sdk/index_lists.h"

#include <algorithm>
#include <complex>
#include <numbers>
#include <random>

namespace fixture {

using sdk::CORNER_SLOTS;
using sdk::CountOf;

namespace {

/// Gives a polygon the corners of these slots of its own, a triangle's c twice.
void Reorder(Mesh& mesh, int polygon, const CPolygon& slots)
{
    // Copies are needed because the loop overwrites slots that it has still to read.
    const CPolygon points = mesh.polygons[polygon];
    const UVWStruct uvs = mesh.uvw[polygon];
    for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
        mesh.polygons[polygon][slot] = points[slots[slot]];
        mesh.uvw[polygon][slot] = uvs[slots[slot]];
    }
}

/// With a copy of one polygon at the end.
Mesh Doubled(Mesh mesh, int polygon)
{
    mesh.polygons.push_back(mesh.polygons[polygon]);
    mesh.uvw.push_back(mesh.uvw[polygon]);
    return mesh;
}

void AppendLine(std::string& text, const char* keyword, std::initializer_list<double> values)
{
    text += keyword;
    for (const double value : values)
        host::AppendReal(text += ' ', value);
    text += '\n';
}

} // namespace

Mesh Sheet::Build() const
{
    // Numbers are drawn point by point, u before v, so another loop order would give other meshes
    // for the same seed and shift the figures that tests expect.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> stray(-noise, noise);
    Mesh mesh;
    std::vector<LVector> uvs;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            // Whole waves fit the sheet in both directions, and the sine leaves the first and last
            // columns flat.
            const double wave =
                std::sin(2 * std::numbers::pi * i / columns) * std::cos(2 * std::numbers::pi * j / rows);
            mesh.points.push_back(At(i, j) + LVector(0.0, 0.0, bulge * wave));
            // Only the UV strays; the 3D point keeps its regular place. Dividing by the counts
            // makes noise a share of a cell: 0.2 with 6 columns over 0.6 moves u by at most 0.02.
            // The brackets matter, as ^ binds more loosely than +.
            uvs.push_back(At(i, j) + (size ^ LVector{stray(random) / columns, stray(random) / rows}));
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // With 6 columns, quad 8 has i = 1 and j = 1 and gets the corners 8, 9, 16 and 15.
            const int a = j * (columns + 1) + i;
            const CPolygon f{a, a + 1, a + columns + 2, a + columns + 1};
            mesh.polygons.push_back(f);
            mesh.uvw.push_back({uvs[f.a], uvs[f.b], uvs[f.c], uvs[f.d]});
        }
    return mesh;
}

Mesh FromFaces(const std::vector<std::vector<LVector>>& faces)
{
    Mesh mesh;
    for (const std::vector<LVector>& face : faces) {
        // A face has three or four corners. With three, the last one also fills slot d, which
        // makes it a triangle.
        mesh.uvw.push_back({face[0], face[1], face[2], face.back()});
        CPolygon& polygon = mesh.polygons.emplace_back();
        for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
            const LVector& uv = mesh.uvw.back()[slot];
            // Corners must be exactly equal to share a point. When none is found the index equals
            // the point count, which is right once the corner has been pushed.
            polygon[slot] =
                static_cast<int>(std::find(mesh.points.begin(), mesh.points.end(), uv) - mesh.points.begin());
            if (polygon[slot] == CountOf(mesh.points))
                mesh.points.push_back(uv);
        }
    }
    return mesh;
}

Mesh Joined(Mesh first, const Mesh& second)
{
    // Must be read before the points grow. Points of the two meshes stay separate even where they
    // coincide.
    const int base = CountOf(first.points);
    first.points.insert(first.points.end(), second.points.begin(), second.points.end());
    first.uvw.insert(first.uvw.end(), second.uvw.begin(), second.uvw.end());
    for (const CPolygon& f : second.polygons)
        first.polygons.push_back({f.a + base, f.b + base, f.c + base, f.d + base});
    return first;
}

Mesh Shuffled(Mesh mesh, unsigned seed)
{
    std::mt19937 random(seed);
    for (int i = 0; i < CountOf(mesh.polygons); ++i) {
        const int count = mesh.polygons[i].CornerCount();
        const int first = static_cast<int>(random() % count);
        // For a triangle starting at 1 this gives 1, 2, 0, 0, so the last corner is still the
        // repeated one; a quad gives 1, 2, 3, 0.
        Reorder(mesh, i, {first, (first + 1) % count, (first + 2) % count, (first + count - 1) % count});
        // Swaps only with itself or an earlier polygon, so those further on are still untouched
        // and each is turned exactly once.
        const auto other = random() % (i + 1);
        std::swap(mesh.polygons[i], mesh.polygons[other]);
        std::swap(mesh.uvw[i], mesh.uvw[other]);
    }
    return mesh;
}

Mesh Split(Mesh mesh, const std::vector<int>& quads)
{
    for (const int quad : quads) {
        // Half abc stays under the old number and acd goes to the end, so the remaining numbers in
        // `quads` stay valid. Cutting 0, 8 and 20 of 42 quads puts the second halves at 42, 43 and
        // 44.
        mesh = Doubled(std::move(mesh), quad);
        Reorder(mesh, quad, {0, 1, 2, 2});
        Reorder(mesh, CountOf(mesh.polygons) - 1, {0, 2, 3, 3});
    }
    return mesh;
}

Mesh Without(Mesh mesh, std::vector<int> polygons)
{
    // Erasing from the highest number down keeps the lower ones valid. Points are left in place
    // even when no polygon uses them any more.
    std::sort(polygons.rbegin(), polygons.rend());
    for (const int polygon : polygons) {
        mesh.polygons.erase(mesh.polygons.begin() + polygon);
        mesh.uvw.erase(mesh.uvw.begin() + polygon);
    }
    return mesh;
}

Mesh Reversed(Mesh mesh, int polygon)
{
    // Corner a stays first, and a triangle still repeats its last corner.
    Reorder(mesh, polygon, mesh.polygons[polygon].IsTriangle() ? CPolygon{0, 2, 1, 1} : CPolygon{0, 3, 2, 1});
    return mesh;
}

Mesh WithBacks(Mesh mesh)
{
    // The count is fixed before the mesh grows, so backs get no backs of their own, and polygon i
    // has its back at count + i.
    for (int i = 0, count = CountOf(mesh.polygons); i < count; ++i)
        mesh = Reversed(Doubled(std::move(mesh), i), count + i);
    return mesh;
}

Mesh Mapped(Mesh mesh, const std::function<LVector(LVector, int)>& map)
{
    for (int i = 0; i < CountOf(mesh.uvw); ++i)
        for (int slot = 0; slot < CORNER_SLOTS; ++slot)
            mesh.uvw[i][slot] = map(mesh.uvw[i][slot], i);
    return mesh;
}

std::string ToObj(const Mesh& mesh)
{
    std::string text;
    for (const LVector& p : mesh.points)
        AppendLine(text, "v", {p.x, p.y, p.z});
    // Each point has a line of its own; a corner across a seam gets another.
    const std::vector<LVector> usual = PointUvs(mesh);
    for (const LVector& uv : usual)
        AppendLine(text, "vt", {uv.x, 1.0 - uv.y});
    // Faces are gathered apart because their loop still adds vt lines to the text; they follow
    // once all of those are written.
    std::string faces;
    // OBJ numbers vt lines from 1 in order of appearance, so a point's own line is its number plus
    // 1 and the first extra line is one past the point count.
    int lineCount = CountOf(usual);
    for (int i = 0; i < CountOf(mesh.polygons); ++i) {
        const CPolygon& f = mesh.polygons[i];
        faces += 'f';
        for (int k = f.CornerCount(); k > 0; --k) {
            // Writes the corners backwards from a: 0, 3, 2, 1 for a quad and 0, 2, 1 for a
            // triangle.
            const int slot = k % f.CornerCount();
            const LVector& uv = mesh.uvw[i][slot];
            if (uv != usual[f[slot]])
                AppendLine(text, "vt", {uv.x, 1.0 - uv.y});
            faces += ' ' + std::to_string(f[slot] + 1) + '/' +
                     std::to_string(uv != usual[f[slot]] ? ++lineCount : f[slot] + 1);
        }
        faces += '\n';
    }
    return text + faces;
}

std::string SavedText(const host::ObjFile& file, const std::vector<UVWStruct>& uvw)
{
    std::string text;
    host::WriteObj(file, uvw, [&text](std::string_view piece) { text += piece; });
    return text;
}

// Where corners of a point disagree, the last one read wins. Points that no polygon uses keep a
// default vector.
std::vector<LVector> PointUvs(const Mesh& mesh)
{
    std::vector<LVector> uvs(mesh.points.size());
    for (int i = 0; i < CountOf(mesh.polygons); ++i)
        for (int slot = 0; slot < mesh.polygons[i].CornerCount(); ++slot)
            uvs[mesh.polygons[i][slot]] = mesh.uvw[i][slot];
    return uvs;
}

double SignedUvArea(const UVWStruct& record, const CPolygon& polygon)
{
    // Half the cross product of the diagonals: the unit square gives (1, 1) x (-1, 1) = 2, so 1.
    // With d on c the same formula gives a triangle's area.
    return 0.5 * Cross(record.c - record.a, record[polygon.UsedSlot(3)] - record.b).z;
}

Quality MeasureQuality(const Mesh& mesh)
{
    using namespace std::complex_literals;
    Quality quality;
    double total = 0.0;
    for (int i = 0; i < CountOf(mesh.polygons); ++i) {
        const CPolygon& f = mesh.polygons[i];
        const auto uv = [&](int slot) { return std::complex(mesh.uvw[i][slot].x, mesh.uvw[i][slot].y); };
        // Cuts each polygon into triangles around corner a, so a quad can add two to the count of
        // those turned over.
        for (int k = 1; k + 1 < f.CornerCount(); ++k) {
            const LVector base = mesh.points[f[k]] - mesh.points[f.a];
            const LVector side = mesh.points[f[k + 1]] - mesh.points[f.a];
            const double area = Length(Cross(base, side));
            const auto alongBase = (uv(k) - uv(0)) / Length(base);
            // Together with `alongBase`, this is how the UV moves per unit along the base and at
            // right angles to it. `area` is twice the triangle's, so dividing it by the base
            // length gives the height.
            const auto across =
                (uv(k + 1) - uv(0) - alongBase * Dot(Normalized(base), side)) * Length(base) / area;
            // Half the sum of these two lengths is the map's largest scale and half their
            // difference the smallest. Scales of 2 and 1 give 3 and 1, so a stretch of 4 / 2 = 2.
            // Mirroring outweighs keeping exactly when the triangle is turned over.
            const double keeping = abs(alongBase - 1i * across);
            const double mirroring = abs(alongBase + 1i * across);
            quality.stretch += area * (keeping + mirroring) / std::abs(keeping - mirroring);
            quality.turnedOver += mirroring > keeping ? 1 : 0;
            total += area;
        }
    }
    quality.stretch /= total;
    return quality;
}

} // namespace fixture
