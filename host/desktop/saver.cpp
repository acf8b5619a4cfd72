#include "host/desktop/saver.h"

#include "host/core/files.h"

namespace host {

Saver::Saver(const Document& edited, std::filesystem::path output,
             std::function<void(const std::string&)> onFailure)
    : document(edited), path(std::move(output)), reportFailure(std::move(onFailure)),
      requestedRevision(edited.Revision()), thread([this](const std::stop_token& stop) { Work(stop); })
{
}

void Saver::SaveIfChanged()
{
    if (std::exchange(requestedRevision, document.Revision()) == document.Revision())
        return;
    Snapshot snapshot{document.Revision(), {document.Uvs().begin(), document.Uvs().end()}};
    const std::lock_guard lock(mutex);
    waiting = std::move(snapshot);
    wake.notify_one();
}

void Saver::Work(const std::stop_token& stop)
{
    std::unique_lock lock(mutex);
    while (wake.wait(lock, stop, [this] { return waiting.has_value(); })) {
        const Snapshot snapshot = *std::exchange(waiting, std::nullopt);
        lock.unlock();
        try {
            ReplaceFile(path, WriteObj(document.File(), snapshot.uvw));
            savedRevision = snapshot.revision;
        } catch (const std::exception& error) {
            anyFailed = true;
            reportFailure(error.what());
        }
        lock.lock();
    }
}

bool Saver::Finish()
{
    thread.request_stop();
    thread.join();
    std::error_code unknown;
    if (savedRevision != document.Revision() || !std::filesystem::exists(path, unknown))
        document.Save(path);
    return !anyFailed;
}

} // namespace host
