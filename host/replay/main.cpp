// The front end without a screen: runs the module on a mesh and plays a script.
#include "host/core/system/command_line.h"
#include "host/core/system/files.h"
#include "host/replay/player.h"

namespace {

void Replay(host::Document& document, const std::string& script)
{
    const std::string lines = host::ReadFile(script);
    host::FrontEnd noScreen;
    host::Host host(document, noScreen);
    host.LoadModule(host::BundledModulePath());
    host.RunCommand();
    host::Player(host, std::cout).Play(lines, script);
    std::cout.flush();
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): declaring the options throws only for a mistake in this file.
int main(int argc, char** argv)
{
    std::string mesh;
    std::string script;
    std::string output;
    CLI::App app("Runs UV Zarel on a mesh without a screen, as a script tells it to.", "uvzarel-replay");
    app.add_option("mesh", mesh, "The Wavefront OBJ file to edit")->required()->type_name("MESH.obj");
    app.add_option("script", script, "One action a line")->required()->type_name("SCRIPT");
    app.add_option("-o,--output", output, "Where to save the result")->required()->type_name("OUT.obj");

    return host::RunProgram(app, argc, argv, [&] {
        host::Document document = host::Document::Load(mesh);
        Replay(document, script);
        document.Save(output);
        return EXIT_SUCCESS;
    });
}
