/*
 * Lends a module the document's UVs and creates the meshes, pictures and string tables it asks
 * for. The module borrows the one UV set, edits a working copy, commits records to the document
 * through SetUVW and hands the set back. The `borrowed` flag joins the calls that lend, take back
 * and reclaim the set, and a breach of that order is noted in `violations` instead of thrown. New
 * objects go out as raw pointers and are not tracked here.
 */
#include "host/core/mesh_services.h"

#include "host/core/mesh/adjacency.h"
#include "host/core/mesh/unfold.h"
#include "host/core/system/files.h"
#include "host/core/system/text.h"
#include "host/core/ui/bitmap.h"
#include "host/core/ui/curve.h"

#include <map>

namespace host {

using namespace sdk;

namespace {

/// Lines of an id and its text; empty lines and those that start with '#' are skipped.
class StringFile final : public StringTable {
public:
    explicit StringFile(const std::string& file)
    {
        const std::string contents = ReadFile(file);
        std::string_view rest = std::string_view(contents).substr(SignatureLength(contents));
        // Skipped lines count too, since `continue` still runs the increment, so an error names
        // the line's true place in the file.
        for (int number = 1; !rest.empty(); ++number) {
            std::string_view line = Trimmed(TakeUntil(rest, '\n'));
            if (line.empty() || line.front() == '#')
                continue;
            const std::optional<int> id = ParseInt(TakeUntil(line, ' '));
            if (!id)
                throw Error(file + ':' + std::to_string(number) + ": the line does not start with an id");
            // A repeated id keeps the text of its last line.
            texts[*id] = Trimmed(line);
        }
        if (texts.empty())
            throw Error(file + ": the file holds no strings");
    }

    String Find(int id) const override
    {
        const auto found = texts.find(id);
        return found == texts.end() ? String() : found->second;
    }

private:
    std::map<int, String> texts;
};

} // namespace

/// Lent out again and again, so that the working copy is allocated only once.
class MeshServices::UVSet final : public TempUVHandle {
public:
    explicit UVSet(Document& edited) : document(edited) {}

    // Drops what an earlier borrower left uncommitted. The buffer may move when the UV count
    // grows, so a pointer from an earlier GetUVW must not be kept.
    void Refresh() { working.assign(document.Uvs().begin(), document.Uvs().end()); }

    int GetMode() const override { return document.Mode(); }
    int GetPointCount() const override { return document.GetObject().GetPointCount(); }
    const LVector* GetPoint() const override { return document.GetObject().GetPointR(); }
    int GetPolyCount() const override { return document.GetObject().GetPolygonCount(); }
    const CPolygon* GetPoly() const override { return document.GetObject().GetPolygonR(); }
    UVWStruct* GetUVW() override { return working.data(); }
    BaseSelect* GetPolySel() override { return document.GetObject().GetPolygonS(); }
    BaseSelect* GetUVPointSel() override { return &document.CornerSelection(); }
    BaseObject* GetBaseObject() override { return &document.GetObject(); }

    bool SetUVW(const UVWStruct* records) override
    {
        document.Commit(records);
        return true;
    }

private:
    Document& document;
    std::vector<UVWStruct> working;
};

MeshServices::MeshServices(Document& edited) : document(edited), uvSet(std::make_unique<UVSet>(edited)) {}

// Defined here because the header only declares UVSet, and unique_ptr needs the complete type to
// delete it.
MeshServices::~MeshServices() = default;

TempUVHandle* MeshServices::GetActiveUVSet(BaseDocument* of)
{
    if (of != &document)
        return nullptr;
    // The exchange sets the flag and tells whether it was set already. A refused second loan
    // leaves it set and skips the refresh, so the first borrower keeps its edits and can still
    // release.
    if (std::exchange(borrowed, true)) {
        violations.emplace_back("the module borrowed the UV set twice");
        return nullptr;
    }
    uvSet->Refresh();
    return uvSet.get();
}

void MeshServices::FreeActiveUVSet(TempUVHandle* handle)
{
    // A wrong handle ends the test before the exchange, so the set that is really out stays marked
    // as borrowed.
    if (handle != uvSet.get() || !std::exchange(borrowed, false))
        violations.emplace_back("the module released a UV set that it had not borrowed");
}

void MeshServices::ReclaimUVSet()
{
    // Clearing the flag lets the next callback borrow again, so one forgotten release is one
    // violation.
    if (std::exchange(borrowed, false))
        violations.emplace_back("the module kept the UV set beyond its callback");
}

BaseSelect* MeshServices::AllocSelection()
{
    return new Selection;
}

BaseObject* MeshServices::AllocObject(int type)
{
    return type == OBJECT_SMOOTHING_DEFORMER ? new Object : nullptr;
}

PolygonObject* MeshServices::AllocMesh(int pointCount, int polygonCount)
{
    // A negative count would become a huge size, for which vector throws length_error and not the
    // bad_alloc caught below.
    if (pointCount < 0 || polygonCount < 0)
        return nullptr;
    try {
        return new Object(std::vector<LVector>(pointCount), std::vector<CPolygon>(polygonCount));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

NeighborData* MeshServices::AllocNeighbor(int pointCount, std::span<const CPolygon> polygons,
                                          const BaseSelect* selection)
{
    if (pointCount < 0 || !IndicesAreValid(polygons, pointCount))
        return nullptr;
    return new Adjacency(pointCount, polygons, selection);
}

void MeshServices::FreeArray(const int* array)
{
    delete[] array;
}

bool MeshServices::SendModelingCommand(int command, ModelingCommandData& data)
{
    return data.object && static_cast<Object*>(data.object)->RunModelingCommand(command, data);
}

bool MeshServices::CallUVCommand(int command, std::span<const LVector> points,
                                 std::span<const CPolygon> polygons, UVWStruct* uvw,
                                 const BaseSelect& polygonSelection, const BaseContainer& settings)
{
    // The order matters: the indices are checked before Unfold sees them. The bare `uvw` pointer
    // has no length, so the caller must supply one record for each polygon.
    return command == UV_COMMAND_UNFOLD && IndicesAreValid(polygons, CountOf(points)) &&
           Unfold(points, polygons, {uvw, polygons.size()}, polygonSelection,
                  settings.GetBool(UNFOLD_PIN_BORDER));
}

BaseBitmap* MeshServices::AllocBitmap()
{
    return new Bitmap;
}

GeClipMap* MeshServices::AllocClipMap()
{
    return new ClipMap;
}

SplineData* MeshServices::AllocSpline()
{
    return new Curve;
}

BaseBitmap* MeshServices::LoadPicture(const Filename& file)
{
    return LoadPng(file.GetString()).release();
}

StringTable* MeshServices::LoadStrings(const Filename& file)
{
    // StringFile reports a bad file by throwing from its constructor, so no half-read table gets
    // out. The reason is kept until the next failure; a later success does not clear it.
    try {
        return new StringFile(file.GetString());
    } catch (const Error& error) {
        stringsFailure = error.what();
        return nullptr;
    }
}

} // namespace host
