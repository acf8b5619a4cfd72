// A Wavefront OBJ file, kept whole so that saving changes nothing but its UVs.
//
// The host's V grows downward, so v is 1 minus the file's v. That alone would mirror every polygon,
// so the corners after the first are taken in reverse as well. A `vt` line's third value stays in the
// file: the host's w is 0.
#pragma once

#include "host/core/system/text.h"
#include "host/sdk/geometry.h"

#include <span>
#include <string>
#include <vector>

namespace host {

struct Mesh {
    std::vector<sdk::LVector> points;
    std::vector<sdk::CPolygon> polygons;
    std::vector<sdk::UVWStruct> uvw;
};

struct ObjFile {
    /// A `vt` statement.
    struct Texture {
        std::size_t offset = 0;
        sdk::LVector value; ///< As the file has it.

        sdk::LVector HostUv() const { return {value.x, 1.0 - value.y}; }
    };

    /// One "v/vt" of an element, as indices from 0. Only a face's corner is sure to have a texture.
    struct Corner {
        int point = 0;
        int texture = 0;
    };

    /// An `f` statement, or another that has no polygons but may use `vt` lines too.
    struct Element {
        std::size_t offset = 0;
        int texturesBefore = 0;
        int firstCorner = 0;
        int cornerCount = 0;
        int firstPolygon = 0;
        int polygonCount = 0;
    };

    /// Whether two entries of `corners` are one point at one UV.
    bool Coincide(int first, int second) const
    {
        return corners[first].point == corners[second].point &&
               textures[corners[first].texture].HostUv() == textures[corners[second].texture].HostUv();
    }

    /// The `cornerIndex` of a corner that is counted from its face's first, which a turned quad has in
    /// another slot than a.
    int SlotOfCorner(int corner) const;

    std::string text;
    std::vector<Texture> textures;
    std::vector<Corner> corners;
    std::vector<Element> elements;
    /// For each polygon, its slots' entries in `corners`. A face of five or more corners is several
    /// triangles. A quad that would pass for a triangle, with one point in c and d, is turned.
    std::vector<sdk::CPolygon> polygonCorners;
};

struct ParsedObj {
    ObjFile file;
    Mesh mesh;
};

/// Throws an Error of the form "name:line: reason" for a file that cannot be edited.
ParsedObj ParseObj(std::string text, const std::string& name);

/// Writes the file's text with these UVs, one record for each polygon.
void WriteObj(const ObjFile& file, std::span<const sdk::UVWStruct> uvw, const TextSink& sink);

} // namespace host
