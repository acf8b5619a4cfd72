#pragma once

#include "host/sdk/dialog.h"
#include "source/uvzarel/canvas/canvas.h"

namespace uvzarel {

class UVZarelDial;

/// The view window: the canvas, above a bar with two buttons and the mesh's counts.
class UVZarelVue : public GeDialog {
public:
    bool CreateLayout() override;
    /// Serves the two buttons and CMD_VIEW_UNLOAD, and relays a finished gesture to the editor.
    bool Command(int id, const BaseContainer& message) override;
    void DestroyWindow() override;
    /// Has the editor load the canvas when the window first gains the focus.
    int Message(const BaseContainer& message, BaseContainer& result) override;

    Dessin canvas;
    GadgetPtr canvasGadget;
    UVZarelDial* editor = nullptr; ///< Not owned.
    int focusSynced = 0;           ///< 1 once this opening has had the focus.
};

} // namespace uvzarel
