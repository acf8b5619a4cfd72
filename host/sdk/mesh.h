// Selections, objects, adjacency, the edited UV set and the host's computations on them.
#pragma once

#include "host/sdk/geometry.h"
#include "host/sdk/values.h"

namespace sdk {

/// "No polygon" and "no point".
constexpr int NO_INDEX = -1;

/// A set of non-negative element numbers.
class BaseSelect : public Interface, public Freeable<BaseSelect> {
public:
    /// An empty selection, or null.
    static BaseSelect* Alloc();

    virtual void Select(int element) = 0;
    /// Selects `first` to `end` - 1.
    virtual void SelectAll(int first, int end) = 0;
    virtual void DeselectAll() = 0;
    virtual bool IsSelected(int element) const = 0;
    virtual int GetCount() const = 0;
    /// Run number `segment` of the ascending runs below `limit`, both ends included; false after the last.
    virtual bool GetRange(int segment, int limit, int* first, int* last) const = 0;
    virtual void CopyTo(BaseSelect* target) const = 0;
    /// A copy that the caller frees.
    virtual BaseSelect* GetClone() const = 0;
};

/// Calls `visit` with each selected element below `limit`, in ascending order.
template <class Visitor>
void ForEachSelected(const BaseSelect& selection, int limit, Visitor visit)
{
    int first = 0;
    int last = 0;
    for (int segment = 0; selection.GetRange(segment, limit, &first, &last); ++segment)
        for (int element = first; element <= last; ++element)
            visit(element);
}

/// Frees what the host handed out, and clears the pointer.
void _GeFree(int** array);
void _GeFree(BaseSelect** clone);

class C4DAtom : public Interface {
public:
    /// OBJECT_CHANGED brings an object's bounding box up to date with its points.
    virtual bool Message(int type, void* data) = 0;
};

class BaseObject : public C4DAtom, public Freeable<BaseObject> {
public:
    /// A new object, or null for a type that the host does not have.
    static BaseObject* Alloc(int type);

    virtual BaseContainer* GetDataInstance() = 0;
    /// Makes this the deformer of `parent`. Neither owns the other; freeing either ends the link.
    virtual void InsertUnder(BaseObject* parent) = 0;
    /// The centre of the points' bounding box at the last OBJECT_CHANGED.
    virtual LVector GetMp() const = 0;
    /// Half the size of that box.
    virtual LVector GetRad() const = 0;
};

class PointObject : public BaseObject {
public:
    virtual int GetPointCount() const = 0;
    virtual const LVector* GetPointR() const = 0;
    virtual LVector* GetPointW() = 0;
};

class PolygonObject : public PointObject, public Freeable<PolygonObject> {
public:
    /// A mesh of zeroed points and polygons, or null.
    static PolygonObject* Alloc(int pointCount, int polygonCount);
    using Freeable<PolygonObject>::Free;

    virtual int GetPolygonCount() const = 0;
    virtual const CPolygon* GetPolygonR() const = 0;
    virtual CPolygon* GetPolygonW() = 0;
    virtual BaseSelect* GetPolygonS() = 0;
};

/// The host's side of a `Neighbor`.
class NeighborData : public Interface {
public:
    virtual void GetEdgePolys(int a, int b, int* first, int* second) const = 0;
    virtual void GetPointPolys(int point, int** polygons, int* count) const = 0;
};

/// Which polygons meet at a point or an edge. Lists are ascending and hold each polygon once.
class Neighbor {
public:
    /// Replaces the data. With a selection only its polygons count. No argument is kept.
    bool Init(int pointCount, const CPolygon* polygons, int polygonCount, const BaseSelect* selection);
    void Flush() { data.reset(); }

    /// The first two polygons with the edge a-b, NO_INDEX for a missing one.
    void GetEdgePolys(int a, int b, int* first, int* second) const;
    /// The other of the edge's two polygons, or NO_INDEX.
    int GetNeighbor(int a, int b, int polygon) const;
    /// The polygons that use the point, in an array that the caller frees with `_GeFree`.
    void GetPointPolys(int point, int** polygons, int* count) const;

private:
    std::unique_ptr<NeighborData> data;
};

class BaseDocument : public Interface {};

/// The borrowed UV set. What it hands out is valid until `FreeActiveUVSet`.
class TempUVHandle : public Interface {
public:
    /// One of the MODE_ codes, or another for a mode in which UVs cannot be edited.
    virtual int GetMode() const = 0;
    virtual int GetPointCount() const = 0;
    virtual const LVector* GetPoint() const = 0;
    virtual int GetPolyCount() const = 0;
    virtual const CPolygon* GetPoly() const = 0;
    /// A working copy, one record per polygon. Only `SetUVW` changes the document.
    virtual UVWStruct* GetUVW() = 0;
    virtual bool SetUVW(const UVWStruct* records) = 0;
    virtual BaseSelect* GetPolySel() = 0;
    /// The host's live corner selection, by `cornerIndex`.
    virtual BaseSelect* GetUVPointSel() = 0;
    virtual BaseObject* GetBaseObject() = 0;
};

BaseDocument* GetActiveDocument();
/// Borrows the edited UV set, or gives null. Release it once, before the callback returns.
TempUVHandle* GetActiveUVSet(BaseDocument* document, int flags);
void FreeActiveUVSet(TempUVHandle* handle);
/// Queues CORE_DOCUMENT_CHANGED for every open dialog.
void EventAdd(int flags);

/// The objects that a modelling command made. They belong to the caller.
struct ModelingResult {
    std::vector<BaseObject*> objects;

    BaseObject* GetIndex(int index) const
    {
        return index >= 0 && index < std::ssize(objects) ? objects[index] : nullptr;
    }
};

struct ModelingCommandData {
    BaseDocument* document = nullptr;
    BaseObject* object = nullptr;
    BaseContainer settings;
    ModelingResult result;
};

/// MODELING_WELD merges the mesh's equal points in place and keeps polygon and slot order.
/// MODELING_COLLAPSE gives a new mesh with the deformer under the object applied.
bool SendModelingCommand(int command, ModelingCommandData& data);

/// UV_COMMAND_UNFOLD rewrites the records of the selected polygons. False when nothing could be solved.
bool CallUVCommand(const LVector* points, int pointCount, const CPolygon* polygons, int polygonCount,
                   UVWStruct* uvw, const BaseSelect* polygonSelection, const BaseSelect* uvPointSelection,
                   BaseObject* object, int mode, int command, const BaseContainer& settings);

} // namespace sdk
