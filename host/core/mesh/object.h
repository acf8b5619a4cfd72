/*
 * Holds the points and polygons of a mesh together with the settings that let the same type act as
 * a deformer. A mesh has at most one deformer and the two point at each other, so both sides have
 * to change together, as `InsertUnder` and `Unlink` see to. The centre and radius come from a
 * stored box and not from the points themselves.
 */
#pragma once

#include "host/core/mesh/selection.h"

namespace host {

/// A mesh, or a deformer: an object without points whose settings say what it does to its parent.
class Object final : public sdk::PolygonObject {
public:
    Object() = default;
    Object(std::vector<sdk::LVector> meshPoints, std::vector<sdk::CPolygon> meshPolygons);
    ~Object() override;

    bool Message(int type, void* data) override;
    sdk::BaseContainer* GetDataInstance() override { return &settings; }
    void InsertUnder(sdk::BaseObject* newParent) override;
    sdk::LVector GetMp() const override { return box.Centre(); }
    sdk::LVector GetRad() const override { return box.Size() * 0.5; }
    int GetPointCount() const override { return static_cast<int>(points.size()); }
    const sdk::LVector* GetPointR() const override { return points.data(); }
    // Writing through this pointer leaves `box` as it was until OBJECT_CHANGED is sent.
    sdk::LVector* GetPointW() override { return points.data(); }
    int GetPolygonCount() const override { return static_cast<int>(polygons.size()); }
    const sdk::CPolygon* GetPolygonR() const override { return polygons.data(); }
    sdk::CPolygon* GetPolygonW() override { return polygons.data(); }
    sdk::BaseSelect* GetPolygonS() override { return &polygonSelection; }

    /// Runs MODELING_WELD or MODELING_COLLAPSE on this object.
    bool RunModelingCommand(int command, sdk::ModelingCommandData& data);

private:
    void Unlink();

    std::vector<sdk::LVector> points;
    std::vector<sdk::CPolygon> polygons;
    Selection polygonSelection;
    sdk::BaseContainer settings;
    sdk::Box box;
    // Neither link owns its target. While `parent` is set, `parent->deformer` is this object.
    Object* parent = nullptr;
    Object* deformer = nullptr;
};

} // namespace host
