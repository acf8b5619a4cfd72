// Whole files, read and written safely. Every failure throws an Error that names the file.
#pragma once

#include "host/core/system/text.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

std::string ReadFile(const std::filesystem::path& file);

/// Writes a temporary file and renames it, so a failure leaves the old file whole.
void ReplaceFile(const std::filesystem::path& file, std::string_view contents);
/// The same for contents too large to hold twice, which `produce` hands over piece by piece.
void ReplaceFile(const std::filesystem::path& file, const std::function<void(const TextSink&)>& produce);

/// The temporary file of the `ReplaceFile` under way, or null. A signal handler may ask, on any thread.
const char* UnfinishedFile();

/// Fails as `ReplaceFile` would for want of a folder or a permission, but changes nothing.
void CheckWritable(const std::filesystem::path& file);

/// Creates an empty file of the wanted name, numbered if that is taken, and gives its path.
std::filesystem::path ReserveFile(const std::filesystem::path& wanted);

} // namespace host
