// Generated meshes, for the tests and the benchmarks. UVs are the host's, with V growing downward.
#pragma once

#include "host/core/obj/obj_file.h"

#include <functional>

namespace fixture {

using host::Mesh;
using sdk::CPolygon;
using sdk::LVector;
using sdk::UVWStruct;

/// A block of quads. Point (i, j) has the number j * (columns + 1) + i, and quads go row by row.
struct Sheet {
    int columns = 6;
    int rows = 5;
    LVector origin{0.1, 0.1};
    LVector size{0.6, 0.5};
    double noise = 0.0; ///< How far UVs stray, in cells.
    double bulge = 0.0; ///< The height of the waves in 3D.
    unsigned seed = 1;

    Mesh Build() const;
    /// Where a point would lie without noise.
    LVector At(int i, int j) const
    {
        return origin + (size ^ LVector(double(i) / columns, double(j) / rows));
    }
};

/// A flat mesh of triangles and quads given by their UVs. Corners at one place share a point.
Mesh FromFaces(const std::vector<std::vector<LVector>>& faces);

Mesh Joined(Mesh first, const Mesh& second);
/// With the polygons in another order, each starting at another corner.
Mesh Shuffled(Mesh mesh, unsigned seed);
/// With these quads cut in two; the second halves come last.
Mesh Split(Mesh mesh, const std::vector<int>& quads);
Mesh Without(Mesh mesh, std::vector<int> polygons);
/// With one polygon wound the other way.
Mesh Reversed(Mesh mesh, int polygon);
/// With a reversed copy of every polygon, on the same points.
Mesh WithBacks(Mesh mesh);
/// With every UV replaced; the function gets the polygon's number too.
Mesh Mapped(Mesh mesh, const std::function<LVector(LVector uv, int polygon)>& map);

/// The text of an OBJ file that loads as this mesh.
std::string ToObj(const Mesh& mesh);
/// The text that saving a file with these UVs gives.
std::string SavedText(const host::ObjFile& file, const std::vector<UVWStruct>& uvw);

/// Each object point's UV, for a mesh without seams.
std::vector<LVector> PointUvs(const Mesh& mesh);
double SignedUvArea(const UVWStruct& record, const CPolygon& polygon);

struct Quality {
    double stretch = 0.0; ///< The mean of largest over smallest scale, by 3D area; 1 is perfect.
    int turnedOver = 0;   ///< Triangles of negative UV area.
};
Quality MeasureQuality(const Mesh& mesh);

} // namespace fixture
