#pragma once

#include "host/core/document.h"

#include <QObject>
#include <future>

namespace host {

/// Saves the document in the background, so that the canvas never waits for the disk.
class Saver final : public QObject {
public:
    /// `onFailure` gets the reason of a failed save, on the thread of the windows.
    Saver(const Document& edited, std::filesystem::path output,
          std::function<void(const std::string&)> onFailure);

    /// Starts a save if the document has changed. While one is under way, the next starts when that ends.
    void SaveIfChanged();

    /// Waits for a save under way, then saves whatever is not on disk yet, and throws Error if that fails.
    /// False when an earlier save has failed.
    bool Finish();

private:
    /// Takes the result of the save under way, if any, waiting for it if need be.
    void Collect();

    const Document& document;
    std::filesystem::path path;
    std::function<void(const std::string&)> reportFailure;
    int triedRevision = 0;
    std::optional<int> savedRevision;
    bool anyFailed = false;
    std::future<void> saving;
};

} // namespace host
