#pragma once

#include <QString>

// A temporary file or folder of this process that goes when the process is ended by SIGINT,
// SIGTERM or SIGHUP: the handler removes every path still registered (files first, then
// folders, which must be empty by then), and then the signal ends the process as it would have.
// The handlers are installed with the first registration, only for signals that still have
// their default action. A SIGKILL leaves the paths; the start-up clean-up finds them later.
class RemovedOnSignal {
public:
    enum Kind { File, Folder };

    RemovedOnSignal() = default;
    RemovedOnSignal(const QString &path, Kind kind);
    ~RemovedOnSignal();
    RemovedOnSignal(RemovedOnSignal &&other) noexcept;
    RemovedOnSignal &operator=(RemovedOnSignal &&other) noexcept;

    // Forgets the path: it is no temporary any more (renamed into place) or already removed.
    void release();

private:
    int m_slot = -1;
};
