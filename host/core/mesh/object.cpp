/*
 * Keeps the two-way link between a mesh and its deformer, measures the bounding box when told of a
 * change, and runs the weld and collapse commands. Welding works on the object in place.
 * Collapsing leaves it alone and hands out a new object, smoothed if a deformer is linked.
 */
#include "host/core/mesh/object.h"

#include "host/core/mesh/adjacency.h"
#include "host/core/mesh/smoothing.h"
#include "host/core/mesh/weld.h"
#include "host/sdk/codes.h"

namespace host {

using namespace sdk;

Object::Object(std::vector<LVector> meshPoints, std::vector<CPolygon> meshPolygons)
    : points(std::move(meshPoints)), polygons(std::move(meshPolygons))
{
}

Object::~Object()
{
    // Either neighbour may outlive this object, so both must drop their pointers to it; neither is
    // deleted.
    Unlink();
    if (deformer)
        deformer->Unlink();
}

void Object::Unlink()
{
    if (parent)
        std::exchange(parent, nullptr)->deformer = nullptr;
}

void Object::InsertUnder(BaseObject* newParent)
{
    // Must come first: if this already hung under `newParent`, the unlinking below would null
    // `parent` just before its last use.
    Unlink();
    parent = static_cast<Object*>(newParent);
    if (parent->deformer)
        parent->deformer->Unlink();
    parent->deformer = this;
}

bool Object::Message(int type, void* /*data*/)
{
    if (type != OBJECT_CHANGED)
        return false;
    Box measured;
    for (const LVector& point : points)
        measured.Add(point);
    box = measured;
    return true;
}

bool Object::RunModelingCommand(int command, ModelingCommandData& data)
{
    if (!IndicesAreValid(polygons, GetPointCount()))
        return false;
    if (command == MODELING_WELD) {
        if (data.settings.GetBool(WELD_MERGE_POINTS))
            Weld(points, polygons);
        return true;
    }
    if (command != MODELING_COLLAPSE)
        return false;
    // The copy takes no settings, selection or links, and its box stays unmeasured until it
    // receives OBJECT_CHANGED.
    auto collapsed = std::make_unique<Object>(points, polygons);
    if (deformer)
        Smooth(collapsed->points, polygons, deformer->settings.GetReal(SMOOTHING_STRENGTH),
               deformer->settings.GetLong(SMOOTHING_PASSES));
    data.result.objects.push_back(collapsed.release());
    return true;
}

} // namespace host
