#pragma once

#include "host/core/document.h"
#include "host/sdk/services.h"

namespace host {

/// The services that need no window: the document's UV set, meshes, pictures and strings.
class MeshServices : public sdk::Services {
public:
    explicit MeshServices(Document& edited);
    ~MeshServices() override;

    Document* GetActiveDocument() override { return &document; }
    sdk::TempUVHandle* GetActiveUVSet(sdk::BaseDocument* of) override;
    void FreeActiveUVSet(sdk::TempUVHandle* handle) override;

    sdk::BaseSelect* AllocSelection() override;
    sdk::BaseObject* AllocObject(int type) override;
    sdk::PolygonObject* AllocMesh(int pointCount, int polygonCount) override;
    sdk::NeighborData* AllocNeighbor(int pointCount, std::span<const sdk::CPolygon> polygons,
                                     const sdk::BaseSelect* selection) override;
    void FreeArray(const int* array) override;
    bool SendModelingCommand(int command, sdk::ModelingCommandData& data) override;
    bool CallUVCommand(int command, std::span<const sdk::LVector> points,
                       std::span<const sdk::CPolygon> polygons, sdk::UVWStruct* uvw,
                       const sdk::BaseSelect& polygonSelection, const sdk::BaseContainer& settings) override;

    sdk::BaseBitmap* AllocBitmap() override;
    sdk::GeClipMap* AllocClipMap() override;
    sdk::SplineData* AllocSpline() override;
    sdk::BaseBitmap* LoadPicture(const sdk::Filename& file) override;
    sdk::StringTable* LoadStrings(const sdk::Filename& file) override;

    /// The rules that the module has broken, one line each.
    const std::vector<std::string>& Violations() const { return violations; }

protected:
    /// To call when a callback has returned: a UV set that is still out is a violation.
    void ReclaimUVSet();
    /// Why `LoadStrings` last failed.
    const std::string& StringsFailure() const { return stringsFailure; }

private:
    class UVSet;

    Document& document;
    std::unique_ptr<UVSet> uvSet;
    bool borrowed = false;
    std::vector<std::string> violations;
    std::string stringsFailure;
};

} // namespace host
