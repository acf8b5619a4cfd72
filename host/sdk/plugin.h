// A module's command, its resources and its place on disk.
#pragma once

#include "host/sdk/bitmap.h"
#include "host/sdk/codes.h"
#include "host/sdk/mesh.h"

namespace sdk {

/// A command that the user can run. The host owns it once it is registered.
class CommandData : public Interface {
public:
    virtual bool Execute(BaseDocument* /*document*/) { return true; }
    virtual bool ExecuteSubID(BaseDocument* /*document*/, int /*subId*/) { return true; }
    virtual bool ExecuteOptionID(BaseDocument* /*document*/, int /*pluginId*/, int /*subId*/) { return true; }
    virtual int GetState(BaseDocument* /*document*/) { return COMMAND_STATE_ENABLED; }
    virtual bool GetSubContainer(BaseDocument* /*document*/, BaseContainer& /*menu*/) { return false; }
    /// `data` points to a `SavedLayout`, and so first to the window's sub id.
    virtual bool RestoreLayout(void* /*data*/) { return true; }
    virtual String GetScriptName() { return {}; }
    virtual bool Message(int /*type*/, void* /*data*/) { return true; }
};

/// Hands the command over to the host. False for a null command. The icon stays the caller's.
bool RegisterCommandPlugin(int id, const String& name, int flags, const BaseBitmap* icon, const String& help,
                           CommandData* command);

class StringTable : public Interface {
public:
    /// Empty for an id that the table lacks.
    virtual String Find(int id) const = 0;
};

/// The texts in the module's "res" folder.
class GeResource {
public:
    /// False when the string table cannot be read.
    bool Init();
    void Free() { strings.reset(); }
    String GetString(int id) const { return strings ? strings->Find(id) : String(); }

private:
    std::unique_ptr<StringTable> strings;
};

/// The module's own resources.
extern GeResource resource;

String GeLoadString(int id);

/// The folder that holds the module.
Filename GeGetPluginPath();

/// The path of a file in the module's "res" folder.
Filename ResourceFile(const String& name);

/// Owns the picture in a file of the module's "res" folder; null when that cannot be loaded.
class AutoBitmap : public Owned<BaseBitmap> {
public:
    explicit AutoBitmap(const String& name);
};

} // namespace sdk
