#pragma once

#include "host/core/mesh/object.h"
#include "host/core/obj/obj_file.h"
#include "host/sdk/codes.h"
#include "host/sdk/index_lists.h"

#include <filesystem>

namespace host {

enum class SelectionKind { Polygons, Islands, Corners };

/// The one mesh that is edited, with its UVs and what is selected of them.
class Document final : public sdk::BaseDocument {
public:
    /// In polygon mode, with nothing selected.
    explicit Document(ParsedObj parsed);

    /// Loading and saving throw Error on failure.
    static Document Load(const std::filesystem::path& path);
    void Save(const std::filesystem::path& path) const { Save(path, uvw); }
    /// With other UVs. This reads nothing that changes, so any thread may call it.
    void Save(const std::filesystem::path& path, std::span<const sdk::UVWStruct> records) const;

    Object& GetObject() { return object; }
    std::span<const sdk::CPolygon> Polygons() const;
    std::span<const sdk::UVWStruct> Uvs() const { return uvw; }
    void Commit(const sdk::UVWStruct* records);
    /// Goes up with each commit.
    int Revision() const { return revision; }

    /// The polygons of each UV island, in the order of their first polygons.
    sdk::IndexLists Islands() const;

    int Mode() const { return mode; }
    sdk::BaseSelect& CornerSelection() { return corners; }
    void SelectNone();
    /// Sets the mode and the selection from a list like "0-17,40". A bad list throws Error and changes
    /// nothing.
    void Select(SelectionKind kind, std::string_view list);

private:
    ObjFile file;
    Object object;
    std::vector<sdk::UVWStruct> uvw;
    Selection corners;
    int mode = sdk::MODE_UV_POLYGONS;
    int revision = 0;
};

} // namespace host
