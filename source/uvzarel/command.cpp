#include "source/uvzarel/command.h"

#include <new>

namespace uvzarel {
namespace {

constexpr WindowPlacement EDITOR_PLACE{100, 100, 305, 100};
constexpr WindowPlacement VIEW_PLACE{100, 420, 512, 512};

void OpenAt(GeDialog& dialog, const WindowPlacement& place, int subId)
{
    dialog.Open(DIALOG_NON_MODAL, PLUGIN_ID, place.x, place.y, place.width, place.height, subId);
}

} // namespace

ListViewTest::ListViewTest()
{
    editor.viewCanvas = &view.canvas;
    editor.viewDialog = &view;
    view.editor = &editor;
}

ListViewTest::~ListViewTest()
{
    editor.viewCanvas = nullptr;
    editor.viewDialog = nullptr;
    view.editor = nullptr;
}

bool ListViewTest::Execute(BaseDocument* /*document*/)
{
    // The view comes first, so that the editor can fetch the selection into it as it opens.
    OpenAt(view, VIEW_PLACE, SUB_ID_VIEW);
    OpenAt(editor, EDITOR_PLACE, SUB_ID_EDITOR);
    return true;
}

int ListViewTest::GetState(BaseDocument* /*document*/)
{
    return COMMAND_STATE_ENABLED;
}

bool ListViewTest::RestoreLayout(void* data)
{
    const int subId = *static_cast<const int*>(data);
    if (subId == SUB_ID_EDITOR)
        editor.RestoreLayout(PLUGIN_ID, subId, data);
    else if (subId == SUB_ID_VIEW)
        view.RestoreLayout(PLUGIN_ID, subId, data);
    return true;
}

int InscrireUVZarel()
{
    auto* const command = new (std::nothrow) ListViewTest;
    const AutoBitmap icon("zarel_uv.png");
    return RegisterCommandPlugin(PLUGIN_ID, GeLoadString(STR_PLUGIN_NAME), 0, icon.get(), "", command);
}

} // namespace uvzarel
