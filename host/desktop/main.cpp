// The front end with a screen: runs the module on a mesh, in real windows.
#include "host/core/system/command_line.h"
#include "host/core/system/files.h"
#include "host/desktop/desktop.h"

#include <QApplication>

namespace {

using namespace host;
namespace fs = std::filesystem;

struct SelectionOption {
    const char* name;
    SelectionKind kind;
    const char* help;
};

// The one table behind both passes in main, which declares the options from it and then looks up
// which was given.
constexpr std::array<SelectionOption, 3> SELECTION_OPTIONS{{
    {"--polygons", SelectionKind::Polygons, "Edit only these polygons, given like 0-17,40"},
    {"--islands", SelectionKind::Islands, "Edit only these UV islands, as numbered at start-up"},
    {"--corners", SelectionKind::Corners, "Edit only these corners: 4 x polygon + corner"},
}};

/// Qt explains at length and then aborts when it cannot open a display. This says it in one line.
void ReportNoDisplay(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*message*/)
{
    // Lesser messages are dropped while this handler is installed.
    if (type != QtFatalMsg)
        return;
    std::cerr << "uvzarel-host: no display can be opened; uvzarel-replay works without one\n";
    // Qt aborts if a fatal handler returns, so this one must not. No destructors run.
    std::_Exit(EXIT_FAILURE);
}

// The numbers count from 0 in the order of Islands(). The ranges are the bounds of all the UV
// corners in an island.
void PrintIslands(const Document& document)
{
    const sdk::IndexLists islands = document.Islands();
    for (int island = 0; island < islands.Count(); ++island) {
        sdk::Box box;
        for (const int polygon : islands[island])
            for (int slot = 0; slot < document.Polygons()[polygon].CornerCount(); ++slot)
                box.Add(document.Uvs()[polygon][slot]);
        std::printf("island %d: %zu polygons, U %.4f to %.4f, V %.4f to %.4f\n", island,
                    islands[island].size(), box.Min().x, box.Max().x, box.Min().y, box.Max().y);
    }
}

/// A new file beside the mesh, which holds the mesh from the start.
fs::path CreateOutput(const Document& document, const fs::path& mesh)
{
    // For head.obj this asks for head-uvzarel.obj in the same folder. Only the returned path is
    // used from here on.
    fs::path output = ReserveFile(fs::path(mesh).replace_filename(mesh.stem().string() + "-uvzarel.obj"));
    document.Save(output);
    return output;
}

int Edit(Document& document, const fs::path& mesh, fs::path output, char** programName)
{
    // Tested first, so that a bad path fails before any window opens.
    if (!output.empty())
        CheckWritable(output);
    // Qt keeps a reference to this count, so it must outlive the application. One argument means
    // that Qt sees the program's name and none of the options.
    int qtArgumentCount = 1;
    qInstallMessageHandler(ReportNoDisplay);
    const QApplication application(qtArgumentCount, programName);
    // Only the constructor needs the short message; from here on Qt reports as usual.
    qInstallMessageHandler(nullptr);
    // QApplication adopts the user's locale, so this has to follow it. With a decimal comma,
    // printf would write 0,5 for 0.5.
    std::setlocale(LC_NUMERIC, "C");

    // Needs the application to exist, as it holds widgets. It comes before CreateOutput, so a
    // module that fails to load leaves no new file behind.
    Desktop desktop(document);
    if (output.empty())
        output = CreateOutput(document, mesh);
    PrintIslands(document);
    // Flushed, so that the path is visible while the windows are open.
    std::cout << "saving to " << output.string() << std::endl;
    return desktop.Run(output) ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): declaring the options throws only for a mistake in this file.
int main(int argc, char** argv)
{
    std::string mesh;
    std::string output;
    std::string list;
    CLI::App app("Edits the UVs of a mesh with UV Zarel. Each change is saved as it is made.",
                 "uvzarel-host");
    app.add_option("mesh", mesh, "The Wavefront OBJ file to edit")->required()->type_name("MESH.obj");
    app.add_option("-o,--output", output, "Where to save; by default a new file beside the mesh")
        ->type_name("OUT.obj");
    std::vector<CLI::Option*> selectors;
    for (const SelectionOption& selector : SELECTION_OPTIONS) {
        CLI::Option* const option = app.add_option(selector.name, list, selector.help)->type_name("LIST");
        // Excluding the earlier options covers each pair, as CLI11 applies it both ways. That is
        // what lets all three write to the same `list`.
        for (CLI::Option* other : selectors)
            option->excludes(other);
        selectors.push_back(option);
    }

    return RunProgram(app, argc, argv, [&] {
        Document document = Document::Load(mesh);
        // At most one option matches. With none, Select is not called.
        for (const SelectionOption& selector : SELECTION_OPTIONS)
            if (app.count(selector.name) > 0)
                document.Select(selector.kind, list);
        return Edit(document, mesh, output, argv);
    });
}
