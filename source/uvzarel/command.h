#pragma once

#include "host/sdk/plugin.h"
#include "source/uvzarel/editor/editor.h"
#include "source/uvzarel/view.h"

namespace uvzarel {

/// The plug-in's one command. It owns both windows and links them to each other.
class ListViewTest : public CommandData {
public:
    ListViewTest();
    ~ListViewTest() override;

    /// Opens both windows.
    bool Execute(BaseDocument* document) override;
    int GetState(BaseDocument* document) override;
    /// Restores the window whose sub id is the first int of `data`.
    bool RestoreLayout(void* data) override;

    UVZarelDial editor;
    UVZarelVue view;
};

/// Creates the command and hands it to the host. 0 when the host did not take it.
int InscrireUVZarel();

} // namespace uvzarel
