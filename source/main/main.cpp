// The module's entry points.
#include "host/sdk/services.h"
#include "source/uvzarel/command.h"

#ifdef _WIN32
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

using namespace sdk;

/// The accepted start-ups that no shutdown has answered yet.
int startUpCount = 0;

bool PluginStart()
{
    return uvzarel::InscrireUVZarel() != 0;
}

bool PluginMessage(int id, void* /*data*/)
{
    // The strings are loaded on this message and not at start-up; a failed load is answered with
    // ANSWER_NO.
    if (id == PLUGIN_MESSAGE_LOAD_RESOURCES)
        return resource.Init();
    return id == PLUGIN_MESSAGE_ACKNOWLEDGE;
}

/// The host owns the command, so nothing is left to end.
void PluginEnd() {}

// Only the start-up that finds the count at 0 checks its arguments and connects. Later ones just
// raise the count, and their table and path are ignored. A table with a newer apiVersion is
// accepted.
int StartUp(const ServiceTable* table, const char* modulePath)
{
    if (startUpCount == 0) {
        if (!table || table->apiVersion < API_VERSION || !modulePath)
            return ANSWER_REFUSED;
        ConnectModule(*table, modulePath);
    }
    ++startUpCount;
    return ANSWER_OK;
}

void ShutDown()
{
    // After two start-ups the first shutdown only lowers the count to 1 and the second tears down.
    // A shutdown without a start-up does nothing.
    if (startUpCount == 0 || --startUpCount > 0)
        return;
    PluginEnd();
    // The strings go first, while the host is still connected.
    resource.Free();
    DisconnectModule();
}

} // namespace

/// The host's only way in.
MODULE_EXPORT int c4d_main(int action, void* p1, void* p2, void* p3)
{
    switch (action) {
    case ACTION_START_UP:
        return StartUp(static_cast<const ServiceTable*>(p1), static_cast<const char*>(p3));
    case ACTION_START:
        // Registering goes through the host, so it needs an accepted start-up.
        return startUpCount > 0 && PluginStart() ? 1 : 0;
    case ACTION_SHUT_DOWN:
        ShutDown();
        return ANSWER_OK;
    case ACTION_QUERY:
        return ANSWER_QUERY;
    case ACTION_MESSAGE:
        // The message id travels as the pointer's own value; `p1` is not an address to read from.
        return PluginMessage(static_cast<int>(reinterpret_cast<std::intptr_t>(p1)), p2) ? ANSWER_OK
                                                                                        : ANSWER_NO;
    default:
        return ANSWER_NO;
    }
}
