/*
 * Serves the platform interface with Win32 calls and the C runtime's file descriptors, and sees to
 * it that a failed rename sets `errno`.
 */
#include "host/core/system/platform.h"
#include "host/core/system/text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace host {

SharedLibrary::SharedLibrary(const std::filesystem::path& file) : handle(LoadLibraryW(file.c_str()))
{
    if (!handle) {
        const std::string reason = std::system_category().message(static_cast<int>(GetLastError()));
        throw Error("the module cannot be loaded: " + file.string() + ": " + reason);
    }
}

SharedLibrary::~SharedLibrary()
{
    FreeLibrary(static_cast<HMODULE>(handle));
}

void* SharedLibrary::Find(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

std::filesystem::path BundledModulePath()
{
    constexpr DWORD LONGEST_PATH = 32768;
    std::wstring program(LONGEST_PATH, L'\0');
    // The call returns the length of the path, which cuts the padding off the buffer.
    program.resize(GetModuleFileNameW(nullptr, program.data(), LONGEST_PATH));
    return std::filesystem::path(program).replace_filename(MODULE_FILE_NAME);
}

// The system's heap has no such setting.
void KeepFreedMemory() {}

bool FlushToDisk(std::FILE* file)
{
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    // MoveFileExW reports through GetLastError, while callers take their message from `errno`.
    // Whatever the cause, they see a denied permission.
    errno = EACCES;
    return false;
}

std::FILE* CreateExclusive(const std::filesystem::path& file)
{
    // _O_EXCL makes a taken name fail with EEXIST, and _O_BINARY keeps line feeds from being
    // written as a carriage return and a line feed.
    const int descriptor =
        _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
}

} // namespace host
