/*
 * Turns the text of an OBJ file into a mesh and a record of which corners each polygon came from.
 * ObjReader first walks the statements, collecting points, UVs and elements, and sets aside
 * indices that point further down. Once all counts are final it checks those, and only then builds
 * polygons, because that step looks up points and UVs by index. EarClipper cuts up the faces that
 * have too many corners for one polygon. The mesh's polygons, its UV records and `polygonCorners`
 * grow together, so one index serves all three.
 */
#include "host/core/obj/obj_file.h"
#include "host/core/obj/obj_scanner.h"
#include "host/sdk/index_lists.h"
#include "host/sdk/mesh.h"

#include <array>

namespace host {
namespace {

using namespace sdk;

/// Cuts a face into triangles by clipping its ears. A convex face becomes a fan from its first corner.
class EarClipper {
public:
    explicit EarClipper(std::vector<LVector> cornerPositions) : positions(std::move(cornerPositions))
    {
        // Sums the fan's cross products. Triangles that a concave outline turns the other way
        // subtract, so the sum still points to the side from which the whole face winds forward.
        // It is not of unit length; only the signs of products with it are used.
        for (int i = 2; i < CountOf(positions); ++i)
            normal += Cross(positions[i - 1] - positions[0], positions[i] - positions[0]);
        ring.resize(positions.size());
        std::iota(ring.rbegin(), ring.rend(), 0);
    }

    /// Calls `emit` with the corner numbers of each triangle, wound as the face is.
    template <class Emit>
    void Clip(Emit emit)
    {
        while (ring.size() >= 3) {
            const int ear = FindEar();
            emit(At(ear - 1), At(ear), At(ear + 1));
            // Places count from the ring's back. With five corners the ring is 4 3 2 1 0, so ear 1
            // erases index 3, which is corner 1, and moves only corner 0. The remainder maps a
            // place equal to the ring's size to place 0.
            ring.erase(ring.end() - 1 - ear % CountOf(ring));
        }
    }

private:
    /// Searching is cubic at worst, so larger faces are taken to be convex.
    static constexpr int LARGEST_SEARCHED = 256;

    int At(int place) const { return ring[ring.size() - 1 - place % ring.size()]; }

    // Positive if a, b, c turn as the face does, zero if they lie on one line.
    double Turn(int a, int b, int c) const
    {
        return Dot(Cross(positions[b] - positions[a], positions[c] - positions[a]), normal);
    }

    // An ear turns strictly forward and has no other remaining corner inside it or on its edge.
    // Corners are told apart by number, so one at the same position as a, b or c still blocks it.
    bool IsEar(int a, int b, int c) const
    {
        return Turn(a, b, c) > 0.0 && std::none_of(ring.begin(), ring.end(), [&](int p) {
                   return p != a && p != b && p != c && Turn(a, b, p) >= 0.0 && Turn(b, c, p) >= 0.0 &&
                          Turn(c, a, p) >= 0.0;
               });
    }

    int FindEar() const
    {
        if (ring.size() > 3 && positions.size() <= LARGEST_SEARCHED)
            for (int place = 1; place <= CountOf(ring); ++place)
                if (IsEar(At(place - 1), At(place), At(place + 1)))
                    return place;
        // Also reached when no ear is found, as in a face without area. Clipping goes on
        // regardless, so n corners give n - 2 triangles, the number that ReadElement has counted.
        return 1;
    }

    std::vector<LVector> positions;
    LVector normal;
    std::vector<int> ring; ///< The corners left, last first, so that clipping a fan moves little.
};

// Holds references to the result and the name, and its scanner views `file.text`, so that text
// must be in place before construction and stay unchanged while reading.
class ObjReader {
public:
    ObjReader(ParsedObj& result, const std::string& fileName)
        : file(result.file), mesh(result.mesh), name(fileName), scanner(file.text, SignatureLength(file.text))
    {
    }

    void Read()
    {
        for (; !scanner.AtEnd(); scanner.NextLine()) {
            statement = scanner.Offset();
            const std::string_view keyword = scanner.Word();
            if (keyword == "v") {
                mesh.points.push_back(ReadVector(3));
            } else if (keyword == "vt") {
                file.textures.push_back({statement, ReadVector(1)});
            } else if (keyword == "vn") {
                // The values are checked and dropped; only the count is needed, to judge normal
                // indices.
                ReadVector(3);
                ++normalCount;
            } else if (const std::optional<int> numberCount = NumbersBeforeCorners(keyword)) {
                for (int i = 0; i < *numberCount; ++i)
                    ReadNumber(scanner.Word());
                ReadElement(keyword == "f");
            }
        }
        // Must come before BuildPolygons, which uses the stored indices without a check of its
        // own.
        CheckForwardReferences();
        BuildPolygons();
        if (mesh.polygons.empty())
            Fail(file.text.empty() ? "the file is empty" : "the file has no faces");
    }

private:
    enum class Kind { Point, Texture, Normal };

    /// An index to a statement further down, which can only be checked at the end.
    struct ForwardReference {
        std::size_t statement = 0;
        Kind kind = Kind::Point;
        int index = 0;
    };

    static std::string IndexName(Kind kind)
    {
        constexpr std::array NAMES{"v index", "vt index", "vn index"};
        return NAMES[static_cast<int>(kind)];
    }

    [[noreturn]] void Fail(const std::string& reason) const
    {
        // Lines are counted only on failure. In `v 0 0 0` followed by `f 1`, the second statement
        // starts at offset 8, so one line start after the first is counted and the result is 2.
        int line = 1;
        ObjScanner lines(file.text, 0);
        for (lines.NextLine(); !lines.AtEnd() && lines.Offset() <= statement; lines.NextLine())
            ++line;
        throw Error(name + ':' + std::to_string(line) + ": " + reason);
    }

    [[noreturn]] void FailRange(Kind kind, int index) const
    {
        Fail(IndexName(kind) + ' ' + std::to_string(index) + " is out of range");
    }

    double ReadNumber(std::string_view word) const
    {
        const std::optional<double> value = ParseReal(word);
        if (!value)
            Fail(word.empty() ? "a number is missing" : Quoted(word) + " is not a finite number");
        return *value;
    }

    LVector ReadVector(int leastCount)
    {
        std::array<double, 3> values{};
        int count = 0;
        // With too few numbers the loop goes on with an empty word, which ReadNumber rejects.
        // Numbers beyond the third must be valid too, but are not stored.
        for (std::string_view word = scanner.Word(); !word.empty() || count < leastCount;
             word = scanner.Word(), ++count) {
            const double value = ReadNumber(word);
            if (count < CountOf(values))
                values[count] = value;
        }
        return {values[0], values[1], values[2]};
    }

    int CountSoFar(Kind kind) const
    {
        if (kind == Kind::Point)
            return CountOf(mesh.points);
        return kind == Kind::Texture ? CountOf(file.textures) : normalCount;
    }

    // Gives an index from 0. After five points, 2 gives 1, -1 gives 4 and -6 fails at once, while
    // 7 gives 6 and waits for the final check.
    int ReadIndex(std::string_view word, Kind kind)
    {
        const std::optional<int> index = ParseInt(word);
        if (!index)
            Fail(Quoted(word) + " is not a valid " + IndexName(kind));
        const int count = CountSoFar(kind);
        if (*index == 0 || *index < -count)
            FailRange(kind, *index);
        if (*index > count)
            forwardReferences.push_back({statement, kind, *index});
        return *index > 0 ? *index - 1 : count + *index;
    }

    void ReadElement(bool isFace)
    {
        ObjFile::Element element{statement, CountOf(file.textures), CountOf(file.corners)};
        for (std::string_view word = scanner.Word(); !word.empty(); word = scanner.Word()) {
            const ObjReference reference(word);
            const int point = ReadIndex(reference.point, Kind::Point);
            if (isFace && reference.texture.empty())
                Fail("the face has no UVs");
            const int texture =
                reference.texture.empty() ? NO_INDEX : ReadIndex(reference.texture, Kind::Texture);
            if (!reference.normal.empty())
                ReadIndex(reference.normal, Kind::Normal);
            file.corners.push_back({point, texture});
            ++element.cornerCount;
        }
        if (isFace && element.cornerCount < 3)
            Fail("the face has fewer than three corners");
        if (isFace)
            element.polygonCount = element.cornerCount <= CORNER_SLOTS ? 1 : element.cornerCount - 2;
        // The exchange yields the total before this element. BuildPolygons must therefore add
        // polygons in the order of the elements.
        element.firstPolygon = std::exchange(polygonCount, polygonCount + element.polygonCount);
        file.elements.push_back(element);
    }

    void CheckForwardReferences()
    {
        for (const ForwardReference& reference : forwardReferences)
            if (reference.index > CountSoFar(reference.kind)) {
                // Makes Fail blame the line of the reference instead of the last one read.
                statement = reference.statement;
                FailRange(reference.kind, reference.index);
            }
    }

    void BuildPolygons()
    {
        file.polygonCorners.reserve(polygonCount);
        mesh.polygons.reserve(polygonCount);
        mesh.uvw.reserve(polygonCount);
        for (const ObjFile::Element& element : file.elements) {
            const int first = element.firstCorner;
            // Corners 7 8 9 become 7 9 8 8, the repeated slot marking a triangle; corners 7 8 9 10
            // become 7 10 9 8.
            if (element.polygonCount > 1)
                SplitFace(element);
            else if (element.polygonCount == 1 && element.cornerCount == 3)
                AddPolygon({first, first + 2, first + 1, first + 1});
            else if (element.polygonCount == 1)
                AddQuad({first, first + 3, first + 2, first + 1});
        }
    }

    /// A polygon whose c is its d is a triangle, and its fourth UV would never be edited.
    void AddQuad(CPolygon corners)
    {
        const auto hidesCorner = [&] {
            return file.corners[corners.c].point == file.corners[corners.d].point &&
                   !file.Coincide(corners.c, corners.d);
        };
        // If only c and d share a point, one turn to b c d a separates them. Four turns restore
        // the first order, so the loop ends there.
        for (int turns = 0; turns < CORNER_SLOTS && hidesCorner(); ++turns)
            corners = {corners.b, corners.c, corners.d, corners.a};
        AddPolygon(corners);
        // No turn helps a quad that is one point four times.
        if (hidesCorner()) {
            // A copy of the point gives d an index of its own, so the polygon counts as a quad.
            // Appending it leaves earlier indices valid.
            mesh.points.push_back(mesh.points[mesh.polygons.back().d]);
            mesh.polygons.back().d = CountOf(mesh.points) - 1;
        }
    }

    void SplitFace(const ObjFile::Element& face)
    {
        const int first = face.firstCorner;
        std::vector<LVector> positions(face.cornerCount);
        for (int i = 0; i < face.cornerCount; ++i)
            positions[i] = mesh.points[file.corners[first + i].point];
        // In a convex face of five whose first corner is 10, the triangles are stored as 10 12 11
        // 11, 10 13 12 12 and 10 14 13 13.
        EarClipper(std::move(positions)).Clip([&](int a, int b, int c) {
            AddPolygon({first + a, first + c, first + b, first + b});
        });
    }

    void AddPolygon(const CPolygon& corners)
    {
        file.polygonCorners.push_back(corners);
        CPolygon& polygon = mesh.polygons.emplace_back();
        UVWStruct& record = mesh.uvw.emplace_back();
        for (int slot = 0; slot < CORNER_SLOTS; ++slot) {
            const ObjFile::Corner corner = file.corners[corners[slot]];
            polygon[slot] = corner.point;
            record[slot] = file.textures[corner.texture].HostUv();
        }
    }

    ObjFile& file;
    Mesh& mesh;
    const std::string& name;
    ObjScanner scanner;
    std::size_t statement = 0; ///< The offset of the statement that a failure blames.
    int normalCount = 0;
    int polygonCount = 0;
    std::vector<ForwardReference> forwardReferences;
};

} // namespace

int ObjFile::SlotOfCorner(int corner) const
{
    const int polygon = corner / CORNER_SLOTS;
    const CPolygon& entries = polygonCorners[polygon];
    // A face's first corner has its lowest entry, so that entry's slot shows how far AddQuad
    // turned the quad. Entries 11 10 9 8 give slot 3, and the corner counted as 1 is then in slot
    // 0. Triangles are never turned.
    int first = 0;
    for (int slot = 1; slot < CORNER_SLOTS && !entries.IsTriangle(); ++slot)
        if (entries[slot] < entries[first])
            first = slot;
    return cornerIndex(polygon, (corner + first) % CORNER_SLOTS);
}

ParsedObj ParseObj(std::string text, const std::string& name)
{
    ParsedObj result;
    result.file.text = std::move(text);
    ObjReader(result, name).Read();
    return result;
}

} // namespace host
