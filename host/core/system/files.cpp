/*
 * Reads files whole and replaces them through a temporary file in the target's own folder.
 * Constructing `Replacement` checks the old file and creates the temporary one; `Commit` then
 * fills it, forces it to disk and renames it. The destructor removes what was not renamed, also
 * when a producer throws. `CheckWritable` takes just the first step. Messages are built from
 * `errno`, so a failing call has to leave its reason there.
 */
#include "host/core/system/files.h"

#include "host/core/system/platform.h"
#include "host/core/system/text.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <memory>

namespace host {
namespace {

namespace fs = std::filesystem;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using Producer = std::function<void(const TextSink&)>;
using Stream = std::unique_ptr<std::FILE, CloseFile>;

[[noreturn]] void Fail(const fs::path& file, const char* action)
{
    const std::string reason = std::generic_category().message(errno);
    throw Error(file.string() + ": cannot be " + action + ": " + reason);
}

Stream Open(const fs::path& file, const char* mode)
{
    return Stream(std::fopen(file.string().c_str(), mode));
}

/// Creates `file` or, changing the name, the first of its numbered variants that is free.
Stream CreateUnique(fs::path& file)
{
    const fs::path wanted = file;
    // With mesh.obj taken, this tries mesh-2.obj and then mesh-3.obj; each name is built from
    // `wanted`, so the numbers do not pile up. An error other than EEXIST ends the search with a
    // null stream.
    for (int number = 2;; ++number) {
        Stream stream(CreateExclusive(file));
        if (stream || errno != EEXIST)
            return stream;
        file.replace_filename(wanted.stem().string() + '-' + std::to_string(number));
        file += wanted.extension();
    }
}

bool WriteAll(std::FILE* stream, const Producer& produce)
{
    // The result of `fwrite` can be ignored, because the stream's error flag stays set until the
    // check below.
    produce([stream](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stream); });
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

/// Renaming over a device or a pipe would destroy it, so these are written directly.
bool IsDevice(const fs::path& file)
{
    std::error_code unknown;
    return fs::is_other(file, unknown);
}

/// What `UnfinishedFile` gives. The name is copied, since its owner could free it under a signal handler.
std::array<char, FILENAME_MAX> unfinishedName{};
std::atomic<bool> unfinished = false;

/// The temporary file that is to take another's place. It is removed unless it does.
class Replacement {
public:
    explicit Replacement(const fs::path& file) : name(file), target(file)
    {
        std::error_code unknown;
        if (fs::exists(file, unknown)) {
            // Renaming would get round a write protection, and would cut a link from its file.
            if (!Open(file, "r+b"))
                Fail(name, "written");
            // With the link resolved, the temporary file lies beside the real file, as a rename
            // cannot cross file systems.
            if (fs::is_symlink(file, unknown))
                target = fs::canonical(file);
        }
        temporary = target;
        temporary += ".tmp";
        stream = CreateUnique(temporary);
        if (!stream)
            Fail(name, "written");
        // The flag is set after the name is complete and stays false if the path was cut short, so
        // `UnfinishedFile` does not give a partial path.
        unfinished = std::snprintf(unfinishedName.data(), unfinishedName.size(), "%s",
                                   temporary.string().c_str()) < FILENAME_MAX;
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    ~Replacement()
    {
        stream.reset();
        std::error_code ignored;
        if (!renamed)
            fs::remove(temporary, ignored);
        unfinished = false;
    }

    void Commit(const Producer& produce)
    {
        std::error_code ignored;
        if (const fs::file_status old = fs::status(target, ignored); fs::exists(old))
            fs::permissions(temporary, old.permissions(), ignored);
        // The contents must reach the disk before the rename, or a crash could leave the target's
        // name on incomplete data. `release` allows the result of `fclose` to be checked, which
        // the deleter would drop; if an earlier step fails, the destructor still closes the
        // stream.
        renamed = WriteAll(stream.get(), produce) && FlushToDisk(stream.get()) &&
                  std::fclose(stream.release()) == 0 && RenameOver(temporary, target);
        if (!renamed)
            Fail(name, "written");
    }

private:
    fs::path name;
    fs::path target;
    fs::path temporary;
    Stream stream;
    bool renamed = false;
};

} // namespace

std::string ReadFile(const fs::path& file)
{
    const Stream stream = Open(file, "rb");
    if (!stream)
        Fail(file, "read");
    std::string contents;
    std::error_code unknown;
    // The size only saves reallocations. The loop below reads to the end of the file whatever it
    // was.
    if (const auto size = fs::file_size(file, unknown); !unknown)
        contents.reserve(size);
    std::array<char, 1 << 16> block{};
    while (!std::feof(stream.get())) {
        contents.append(block.data(), std::fread(block.data(), 1, block.size(), stream.get()));
        if (std::ferror(stream.get()))
            Fail(file, "read");
    }
    return contents;
}

void ReplaceFile(const fs::path& file, std::string_view contents)
{
    ReplaceFile(file, [contents](const TextSink& write) { write(contents); });
}

void ReplaceFile(const fs::path& file, const Producer& produce)
{
    if (!IsDevice(file))
        Replacement(file).Commit(produce);
    else if (const Stream device = Open(file, "wb"); !device || !WriteAll(device.get(), produce))
        Fail(file, "written");
}

const char* UnfinishedFile()
{
    return unfinished ? unfinishedName.data() : nullptr;
}

void CheckWritable(const fs::path& file)
{
    if (!IsDevice(file))
        const Replacement trial(file);
}

fs::path ReserveFile(const fs::path& wanted)
{
    fs::path file = wanted;
    // The stream is closed at once, and the empty file stays behind to hold the name.
    if (!CreateUnique(file))
        Fail(file, "written");
    return file;
}

} // namespace host
