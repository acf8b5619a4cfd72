// The boundary between the host and a module. Both sides must be built for the same C++ runtime.
#pragma once

#include "host/sdk/dialog.h"
#include "host/sdk/plugin.h"

#include <span>

namespace sdk {

/// All that the host does for a module. Module code calls the functions of the other headers, which
/// carry the contracts and come here. What an Alloc or Load call returns belongs to the caller.
class Services : public Interface {
public:
    virtual BaseDocument* GetActiveDocument() = 0;
    virtual TempUVHandle* GetActiveUVSet(BaseDocument* document) = 0;
    virtual void FreeActiveUVSet(TempUVHandle* handle) = 0;
    virtual void EventAdd() = 0;

    virtual BaseSelect* AllocSelection() = 0;
    virtual BaseObject* AllocObject(int type) = 0;
    virtual PolygonObject* AllocMesh(int pointCount, int polygonCount) = 0;
    virtual NeighborData* AllocNeighbor(int pointCount, std::span<const CPolygon> polygons,
                                        const BaseSelect* selection) = 0;
    virtual void FreeArray(const int* array) = 0;
    virtual bool SendModelingCommand(int command, ModelingCommandData& data) = 0;
    virtual bool CallUVCommand(int command, std::span<const LVector> points,
                               std::span<const CPolygon> polygons, UVWStruct* uvw,
                               const BaseSelect& polygonSelection, const BaseContainer& settings) = 0;

    virtual BaseBitmap* AllocBitmap() = 0;
    virtual GeClipMap* AllocClipMap() = 0;
    virtual SplineData* AllocSpline() = 0;
    virtual BaseBitmap* LoadPicture(const Filename& file) = 0;
    virtual StringTable* LoadStrings(const Filename& file) = 0;

    virtual bool RegisterCommand(const String& name, const BaseBitmap* icon, CommandData* command) = 0;
    virtual bool OpenWindow(GeDialog& dialog, int subId, const WindowPlacement& placement) = 0;
};

/// The first argument of ACTION_START_UP. The third is the module's path, as a C string.
struct ServiceTable {
    int apiVersion = API_VERSION;
    Services* services = nullptr;
};

/// The type and the name of a module's one exported function.
using ModuleEntry = int (*)(int action, void* p1, void* p2, void* p3);
constexpr const char* MODULE_ENTRY_NAME = "c4d_main";

/// For the module's entry: keeps the table's services and a copy of the path, and drops them again.
void ConnectModule(const ServiceTable& table, const char* modulePath);
void DisconnectModule();

} // namespace sdk
