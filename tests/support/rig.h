// The built module, running in the real host on a generated mesh.
#pragma once

#include "host/replay/player.h"
#include "source/uvzarel/command.h"
#include "tests/support/meshes.h"

namespace fixture {

using namespace uvzarel;

/// A host that can be told to deny its services.
class StintingHost final : public host::Host {
public:
    using Host::Host;

    TempUVHandle* GetActiveUVSet(BaseDocument* of) override
    {
        return denyUvSet ? nullptr : Host::GetActiveUVSet(of);
    }
    BaseObject* AllocObject(int type) override { return denyDeformer ? nullptr : Host::AllocObject(type); }
    PolygonObject* AllocMesh(int pointCount, int polygonCount) override
    {
        return denyMesh ? nullptr : Host::AllocMesh(pointCount, polygonCount);
    }
    bool HasCustomGui(int type) const override { return !denyCustomGuis && Host::HasCustomGui(type); }

    bool denyUvSet = false;
    bool denyDeformer = false;
    bool denyMesh = false;
    bool denyCustomGuis = false;
};

/// Both windows are open, and the canvas is 512 pixels square. Only one rig can exist at a time.
class Rig {
public:
    explicit Rig(const Mesh& mesh) : Rig(ToObj(mesh)) {}
    explicit Rig(std::string objText);

    /// Plays script lines and gives what they print. Throws for a bad line or a broken rule of the host.
    std::string Play(const std::string& script);
    void Click(int id) { Play("click " + std::to_string(id)); }
    void Set(int id, double value);
    void Drag(const std::vector<Pixel>& pixels, const std::string& keys = "");
    /// Drags through the pixels at which these UVs are shown.
    void DragUvs(const std::vector<LVector>& uvs, const std::string& keys = "");
    /// Chooses a tool and presses its Apply button.
    void Apply(int tool);
    /// The paint that a stroke lays on each object point, found without running a tool.
    std::vector<double> WeightsOf(const std::vector<Pixel>& stroke);

    ListViewTest& Plugin() { return static_cast<ListViewTest&>(*host.Command()); }
    UVZarelDial& Editor() { return Plugin().editor; }
    Dessin& Canvas() { return Plugin().view.canvas; }
    host::Window& Window(int subId) const { return *host.Windows().at(subId); }
    host::Gadget& Gadget(int id) const { return *Window(SUB_ID_EDITOR).Find(id); }
    double Value(int id) const { return Gadget(id).value; }
    /// The id of the text on the message line.
    int Message() const;
    /// The colour of a pixel of the canvas as drawn, as 0xRRGGBB.
    unsigned ColourAt(Pixel pixel) const;
    Pixel PixelOf(const LVector& uv) { return Pixel::Of(Canvas().UVversPX(uv * UV_MESH_SCALE)); }

    /// The document as it is.
    Mesh Now();
    bool Unchanged() { return Now().uvw == before.uvw; }

    host::Document document;
    const Mesh before;
    host::FrontEnd noScreen;
    StintingHost host;
};

} // namespace fixture
