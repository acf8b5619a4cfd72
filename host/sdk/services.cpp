// The module's end of the service table.
#include "host/sdk/services.h"

namespace sdk {
namespace {

// Borrowed from the service table and never deleted here. It is null outside the span from
// ConnectModule to DisconnectModule, and the forwarding functions below dereference it without a
// test, so they may run only within that span.
Services* host = nullptr;
Filename moduleFile;

} // namespace

// The strings come from the host, so the module frees them before it calls DisconnectModule.
GeResource resource;

void ConnectModule(const ServiceTable& table, const char* modulePath)
{
    host = table.services;
    // The path is copied, so the loader's C string need not outlive this call.
    moduleFile = Filename(modulePath);
}

void DisconnectModule()
{
    host = nullptr;
    moduleFile = Filename();
}

BaseDocument* GetActiveDocument()
{
    return host->GetActiveDocument();
}

TempUVHandle* GetActiveUVSet(BaseDocument* document, int /*flags*/)
{
    return host->GetActiveUVSet(document);
}

void FreeActiveUVSet(TempUVHandle* handle)
{
    host->FreeActiveUVSet(handle);
}

void EventAdd(int /*flags*/)
{
    host->EventAdd();
}

BaseSelect* BaseSelect::Alloc()
{
    return host->AllocSelection();
}

BaseObject* BaseObject::Alloc(int type)
{
    return host->AllocObject(type);
}

PolygonObject* PolygonObject::Alloc(int pointCount, int polygonCount)
{
    return host->AllocMesh(pointCount, polygonCount);
}

void _GeFree(int** array)
{
    // The caller's pointer is cleared as the array is handed over, so it cannot be used or freed
    // again through that variable.
    host->FreeArray(std::exchange(*array, nullptr));
}

void _GeFree(BaseSelect** clone)
{
    BaseSelect::Free(*clone);
}

bool Neighbor::Init(int pointCount, const CPolygon* polygons, int polygonCount, const BaseSelect* selection)
{
    Flush();
    // `data` takes ownership of the host's answer. If that is null, Init fails and the queries
    // below answer NO_INDEX or an empty list.
    data.reset(host->AllocNeighbor(pointCount, std::span(polygons, polygonCount), selection));
    return data != nullptr;
}

void Neighbor::GetEdgePolys(int a, int b, int* first, int* second) const
{
    *first = *second = NO_INDEX;
    if (data)
        data->GetEdgePolys(a, b, first, second);
}

// Fetches both polygons of the edge and returns the one that is not `polygon`. On an edge shared
// by 4 and 7, asking with 4 gives 7 and asking with 7 gives 4. A polygon that is not on the edge
// gives NO_INDEX.
int Neighbor::GetNeighbor(int a, int b, int polygon) const
{
    int first = NO_INDEX;
    int second = NO_INDEX;
    GetEdgePolys(a, b, &first, &second);
    if (first == polygon)
        return second;
    return second == polygon ? first : NO_INDEX;
}

void Neighbor::GetPointPolys(int point, int** polygons, int* count) const
{
    *polygons = nullptr;
    *count = 0;
    if (data)
        data->GetPointPolys(point, polygons, count);
}

bool SendModelingCommand(int command, ModelingCommandData& data)
{
    return host->SendModelingCommand(command, data);
}

bool CallUVCommand(const LVector* points, int pointCount, const CPolygon* polygons, int polygonCount,
                   UVWStruct* uvw, const BaseSelect* polygonSelection, const BaseSelect* /*uvPointSelection*/,
                   BaseObject* /*object*/, int mode, int command, const BaseContainer& settings)
{
    // The host knows only the polygon mode, so other modes fail here. The test of the selection
    // must come before the dereference in the call.
    return mode == MODE_UV_POLYGONS && polygonSelection &&
           host->CallUVCommand(command, std::span(points, pointCount), std::span(polygons, polygonCount), uvw,
                               *polygonSelection, settings);
}

BaseBitmap* BaseBitmap::Alloc()
{
    return host->AllocBitmap();
}

GeClipMap* GeClipMap::Alloc()
{
    return host->AllocClipMap();
}

GeData::GeData(int type) : spline(type == DATA_TYPE_SPLINE ? host->AllocSpline() : nullptr) {}

SplineData* GeData::GetCustomDataType(int type) const
{
    // Compares the type asked for, not the one stored. A value built with another type still gives
    // null, because its `spline` was never allocated.
    return type == DATA_TYPE_SPLINE ? spline.get() : nullptr;
}

bool GeResource::Init()
{
    // Without a host the old strings are dropped and Init fails instead of dereferencing null.
    strings.reset(host ? host->LoadStrings(ResourceFile("strings.txt")) : nullptr);
    return strings != nullptr;
}

String GeLoadString(int id)
{
    return resource.GetString(id);
}

Filename GeGetPluginPath()
{
    return moduleFile.GetDirectory();
}

Filename ResourceFile(const String& name)
{
    // A module at /plugins/uv/module.so finds strings.txt at /plugins/uv/res/strings.txt. A module
    // path without a separator gives ./res/strings.txt.
    return GeGetPluginPath() + Filename("res") + Filename(name);
}

AutoBitmap::AutoBitmap(const String& name) : Owned<BaseBitmap>(host->LoadPicture(ResourceFile(name))) {}

bool RegisterCommandPlugin(int /*id*/, const String& name, int /*flags*/, const BaseBitmap* icon,
                           const String& /*help*/, CommandData* command)
{
    return host->RegisterCommand(name, icon, command);
}

bool GeDialog::Open(int /*type*/, int /*pluginId*/, int x, int y, int width, int height, int subId)
{
    return host->OpenWindow(*this, subId, {x, y, width, height});
}

bool GeDialog::RestoreLayout(int /*pluginId*/, int subId, void* data)
{
    // The cast is unchecked: `data` must point to a SavedLayout and must not be null.
    return host->OpenWindow(*this, subId, static_cast<const SavedLayout*>(data)->placement);
}

} // namespace sdk
