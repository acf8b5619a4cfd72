/*
 * Runs the built module inside a host on a mesh given as OBJ text. The constructor loads the
 * module, runs its command and connects this program's copy of the SDK to the same host. Gestures
 * and settings then become script lines that go through Play, while results are read back from the
 * document, the gadgets and the drawn frame.
 */
#include "tests/support/rig.h"

#include "host/core/system/files.h"
#include "host/core/system/text.h"

#include <sstream>

namespace fixture {

// Members are built in the order they are declared, so the document exists before Now copies its
// first state, and the screen before the host that takes it.
Rig::Rig(std::string objText)
    : document(host::ParseObj(std::move(objText), "mesh")), before(Now()), host(document, noScreen)
{
    host.LoadModule(host::BundledModulePath());
    host.RunCommand();
    // This program has its own copy of the SDK, with which a test makes arguments for the module.
    ConnectModule({API_VERSION, &host}, "");
}

Mesh Rig::Now()
{
    const PolygonObject& object = document.GetObject();
    return {{object.GetPointR(), object.GetPointR() + object.GetPointCount()},
            {document.Polygons().begin(), document.Polygons().end()},
            {document.Uvs().begin(), document.Uvs().end()}};
}

std::string Rig::Play(const std::string& script)
{
    std::ostringstream printed;
    host::Player(host, printed).Play(script, "script");
    return printed.str();
}

void Rig::Set(int id, double value)
{
    std::string line = "set " + std::to_string(id) + ' ';
    host::AppendReal(line, value);
    Play(line);
}

void Rig::Drag(const std::vector<Pixel>& pixels, const std::string& keys)
{
    std::string line = "drag " + keys;
    for (const Pixel pixel : pixels)
        line += ' ' + std::to_string(pixel.x) + ',' + std::to_string(pixel.y);
    Play(line);
}

void Rig::DragUvs(const std::vector<LVector>& uvs, const std::string& keys)
{
    std::vector<Pixel> pixels(uvs.size());
    std::transform(uvs.begin(), uvs.end(), pixels.begin(), [this](const LVector& uv) { return PixelOf(uv); });
    Drag(pixels, keys);
}

void Rig::Apply(int tool)
{
    Click(tool);
    Click(APPLY_TOOL);
}

std::vector<double> Rig::WeightsOf(const std::vector<Pixel>& stroke)
{
    // Cut off from the editor, the view keeps the gesture's data.
    Window(SUB_ID_VIEW).Focus();
    Plugin().view.editor = nullptr;
    Drag(stroke);
    Plugin().view.editor = &Editor();
    std::vector<double> weights;
    for (const LVector& uv : PointUvs(Now()))
        weights.push_back(Canvas().weights.at(Canvas().pixelIndex.FirstAt(PixelOf(uv))));
    Click(VIEW_REFRESH);
    return weights;
}

int Rig::Message() const
{
    const std::string& text = Gadget(MESSAGE_LINE).request.text;
    if (text.empty())
        return MSG_NONE;
    const std::string table =
        host::ReadFile(host::BundledModulePath().replace_filename("res") / "strings.txt");
    // Steps back from the text to the start of its line and reads the number there. On the first
    // line rfind gives npos, and adding one wraps to 0.
    return std::stoi(table.substr(table.rfind('\n', table.find(text)) + 1));
}

unsigned Rig::ColourAt(Pixel pixel) const
{
    const host::Bitmap& frame = Window(SUB_ID_VIEW).GetArea()->Frame();
    // Rows lie one after another; the mask drops the top byte.
    return frame.Pixels()[pixel.y * frame.GetBw() + pixel.x] & 0xffffffU;
}

} // namespace fixture
