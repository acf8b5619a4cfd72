/*
 * Copies the UVs, writes them on another thread, then returns to this object's thread to collect
 * the result and save again if the document has changed meanwhile. `saving` stays valid until
 * Collect, which keeps background saves from overlapping. Finish writes what they have left
 * undone.
 */
#include "host/desktop/saver.h"

#include <QScopeGuard>

namespace host {

Saver::Saver(const Document& edited, std::filesystem::path output,
             std::function<void(const std::string&)> onFailure)
    : document(edited), path(std::move(output)), reportFailure(std::move(onFailure)),
      triedRevision(edited.Revision())
{
}

void Saver::SaveIfChanged()
{
    if (saving.valid() || triedRevision == document.Revision())
        return;
    // Set before the outcome is known, so a failed revision is not retried here until the document
    // changes.
    triedRevision = document.Revision();
    const auto carryOn = [this] {
        Collect();
        SaveIfChanged();
    };
    saving =
        std::async(std::launch::async,
                   [this, carryOn, snapshot = std::vector(document.Uvs().begin(), document.Uvs().end())] {
                       // Runs after a throw too, so failures are also collected.
                       const QScopeGuard atEnd([&] { QMetaObject::invokeMethod(this, carryOn); });
                       document.Save(path, snapshot);
                   });
}

void Saver::Collect()
{
    if (!saving.valid())
        return;
    try {
        saving.get();
        savedRevision = triedRevision;
    } catch (const std::exception& error) {
        anyFailed = true;
        reportFailure(error.what());
    }
}

bool Saver::Finish()
{
    Collect();
    std::error_code unknown;
    // Before the first successful save `savedRevision` is empty, so even an unchanged document is
    // written.
    if (savedRevision != document.Revision() || !std::filesystem::exists(path, unknown))
        document.Save(path);
    return !anyFailed;
}

} // namespace host
