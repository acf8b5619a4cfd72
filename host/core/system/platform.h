// All that differs between operating systems.
#pragma once

#include <cstdio>
#include <filesystem>

namespace host {

/// A shared library, loaded for as long as this object lives.
class SharedLibrary {
public:
    /// Throws Error when the library cannot be loaded.
    explicit SharedLibrary(const std::filesystem::path& file);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary();

    /// The address of an exported function, or null.
    void* Find(const char* name) const;

private:
    void* handle = nullptr;
};

/// The module that lies beside the running program.
std::filesystem::path BundledModulePath();

/// Has the process keep the memory that it frees. Every edit builds and drops the same large arrays, and
/// on a big mesh getting them afresh from the system takes as long as the edit itself.
void KeepFreedMemory();

/// Waits until what was written has reached the disk.
bool FlushToDisk(std::FILE* file);

/// Renames over an existing file in one step. Sets errno on failure.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

/// Creates a file for writing; null, with errno set, when that fails or the name is taken.
std::FILE* CreateExclusive(const std::filesystem::path& file);

} // namespace host
