/*
 * Keeps one mesh with its UVs and selection between reading an OBJ file and writing it back. Load
 * hands the parsed parts to the constructor, and Save puts UV records back through the kept
 * `file`. After loading, the UVs change only in Commit, which raises the revision. Select reads a
 * text list and finishes the new selection apart before it touches the document's own.
 */
#include "host/core/document.h"

#include "host/core/mesh/islands.h"
#include "host/core/system/files.h"
#include "host/core/system/text.h"

namespace host {
namespace {

using namespace sdk;

void ParseList(std::string_view list, int count, const std::string& noun, BaseSelect& numbers)
{
    // The loop would let both of these through: an empty list never enters it, and the comma of
    // "5," is gone once the 5 is taken.
    if (list.empty() || list.ends_with(','))
        throw Error(Quoted(list) + " is not a list like 0-17,40");
    while (!list.empty()) {
        const std::string_view item = Trimmed(TakeUntil(list, ','));
        const std::size_t dash = item.find('-');
        const std::optional<int> first = ParseInt(item.substr(0, dash));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : ParseInt(item.substr(dash + 1));
        if (!first || !last || *first > *last)
            throw Error(Quoted(item) + " is not a number or a rising range like 0-17");
        if (*last >= count)
            throw Error(noun + ' ' + std::to_string(*last) + " is out of range: the last is " +
                        std::to_string(count - 1));
        numbers.SelectAll(*first, *last + 1);
    }
}

} // namespace

Document::Document(ParsedObj parsed)
    : file(std::move(parsed.file)), object(std::move(parsed.mesh.points), std::move(parsed.mesh.polygons)),
      uvw(std::move(parsed.mesh.uvw))
{
}

Document Document::Load(const std::filesystem::path& path)
{
    return Document(ParseObj(ReadFile(path), path.string()));
}

void Document::Save(const std::filesystem::path& path, std::span<const UVWStruct> records) const
{
    ReplaceFile(path, [&](const TextSink& sink) { WriteObj(file, records, sink); });
}

std::span<const CPolygon> Document::Polygons() const
{
    // There is one UV record for each polygon, so their number serves as the polygon count.
    return {object.GetPolygonR(), uvw.size()};
}

void Document::Commit(const UVWStruct* records)
{
    // `records` must hold at least as many entries as the document has polygons.
    std::copy_n(records, uvw.size(), uvw.begin());
    ++revision;
}

IndexLists Document::Islands() const
{
    return FindIslands(FindUvVertices(Polygons(), uvw));
}

void Document::SelectNone()
{
    mode = MODE_UV_POLYGONS;
    object.GetPolygonS()->DeselectAll();
    corners.DeselectAll();
}

void Document::Select(SelectionKind kind, std::string_view list)
{
    Selection numbers;
    Selection chosen;
    switch (kind) {
    case SelectionKind::Polygons:
        ParseList(list, CountOf(uvw), "polygon", chosen);
        break;
    case SelectionKind::Corners:
        ParseList(list, CORNER_SLOTS * CountOf(uvw), "corner", numbers);
        ForEachSelected(numbers, CORNER_SLOTS * CountOf(uvw),
                        [&](int corner) { chosen.Select(file.SlotOfCorner(corner)); });
        break;
    case SelectionKind::Islands:
        const IndexLists islands = Islands();
        ParseList(list, islands.Count(), "island", numbers);
        ForEachSelected(numbers, islands.Count(), [&](int island) {
            for (const int polygon : islands[island])
                chosen.Select(polygon);
        });
        break;
    }
    // This comes after all parsing, so a bad list has thrown by now. It also resets the mode to
    // polygons, so the corner mode has to be set after it.
    SelectNone();
    if (kind == SelectionKind::Corners)
        mode = MODE_UV_POINTS;
    chosen.CopyTo(kind == SelectionKind::Corners ? &corners : object.GetPolygonS());
}

} // namespace host
