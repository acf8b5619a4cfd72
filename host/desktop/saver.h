#pragma once

#include "host/core/document.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace host {

/// Saves the document on a thread of its own, so that the canvas never waits for the disk.
class Saver {
public:
    /// `onFailure` gets the reason, on the saving thread.
    Saver(const Document& edited, std::filesystem::path output,
          std::function<void(const std::string&)> onFailure);

    /// Has the document saved as it is now, unless it has not changed since the last call.
    void SaveIfChanged();

    /// Waits for the thread, then saves whatever is not on disk yet, and throws Error if that fails.
    /// False when an earlier save has failed.
    bool Finish();

private:
    struct Snapshot {
        int revision = 0;
        std::vector<sdk::UVWStruct> uvw;
    };

    void Work(const std::stop_token& stop);

    const Document& document;
    std::filesystem::path path;
    std::function<void(const std::string&)> reportFailure;
    int requestedRevision = 0;

    std::mutex mutex;
    std::condition_variable_any wake;
    std::optional<Snapshot> waiting; ///< Under the mutex. A newer one replaces it.

    // The thread's own until it has been joined.
    std::optional<int> savedRevision;
    bool anyFailed = false;

    std::jthread thread;
};

} // namespace host
