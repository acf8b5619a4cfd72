/*
 * Serves the platform interface with dlopen, glibc's malloc settings and POSIX file calls.
 */
#include "host/core/system/platform.h"
#include "host/core/system/text.h"

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

namespace host {

SharedLibrary::SharedLibrary(const std::filesystem::path& file)
    : handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle)
        throw Error(std::string("the module cannot be loaded: ") + dlerror());
}

SharedLibrary::~SharedLibrary()
{
    dlclose(handle);
}

void* SharedLibrary::Find(const char* name) const
{
    return dlsym(handle, name);
}

std::filesystem::path BundledModulePath()
{
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(MODULE_FILE_NAME);
}

void KeepFreedMemory()
{
    // One arena serves all threads, no block gets a mapping of its own that `free` would hand
    // back, and the top of the heap is not trimmed.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
}

bool FlushToDisk(std::FILE* file)
{
    // `fsync` covers only what has left the C library's buffer, so `fflush` has to come first.
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::FILE* CreateExclusive(const std::filesystem::path& file)
{
    // The x makes the call fail with EEXIST on a taken name instead of emptying that file.
    return std::fopen(file.c_str(), "wbx");
}

} // namespace host
