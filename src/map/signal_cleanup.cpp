/*
 * Keeps a fixed table of temporary paths that a signal handler deletes before the process ends.
 * Constructing a RemovedOnSignal claims a table slot and copies the path into it; release, also
 * run by the destructor, gives the slot back. The first construction installs the handlers. The
 * table is shared by the whole process, and the atomic state of each slot decides who may use it.
 */
#include "map/signal_cleanup.h"

#include <QFile>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

// Plain memory the handler can read without locks or allocations.
struct Slot {
    enum State { Free, Filling, Active };
    std::atomic<int> state{Free};
    RemovedOnSignal::Kind kind = RemovedOnSignal::File;
    char path[4096] = {};
};

std::array<Slot, 64> g_slots;

#ifdef Q_OS_UNIX
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveRegistered(RemovedOnSignal::Kind kind)
{
    for (Slot &slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) != Slot::Active || slot.kind != kind)
            continue;
        if (kind == RemovedOnSignal::File)
            ::unlink(slot.path);
        else
            ::rmdir(slot.path);
    }
}

extern "C" void RemoveTemporariesAndEnd(int signal)
{
    const int savedErrno = errno;
    RemoveRegistered(RemovedOnSignal::File);
    RemoveRegistered(RemovedOnSignal::Folder);
    // The default action ends the process once the handler returns, as if we had not been here.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    errno = savedErrno;
}

void InstallHandlers()
{
    for (int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0)
            continue;
        // A signal the program ignores (nohup) or handles itself is left alone.
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction ours {};
        ours.sa_handler = RemoveTemporariesAndEnd;
        // With every signal blocked, a second one cannot interrupt the removal, and the raised
        // signal stays pending until the handler returns.
        sigfillset(&ours.sa_mask);
        ::sigaction(signal, &ours, nullptr);
    }
}
#else
// Without handlers, registered paths merely occupy slots until released.
void InstallHandlers()
{
}
#endif

} // namespace

RemovedOnSignal::RemovedOnSignal(const QString &path, Kind kind)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    const QByteArray local = QFile::encodeName(path);
    // At most 4095 bytes fit beside the terminating zero; a longer path stays unregistered, with
    // m_slot at -1 and no error.
    if (local.isEmpty() || size_t(local.size()) >= sizeof(Slot::path))
        return;
    // With all 64 slots taken, the loop ends and the path is likewise unregistered.
    for (int i = 0; i < int(g_slots.size()); ++i) {
        int expected = Slot::Free;
        // Filling keeps other threads out of the slot and makes the handler skip a half-copied
        // path.
        if (!g_slots[size_t(i)].state.compare_exchange_strong(expected, Slot::Filling))
            continue;
        Slot &slot = g_slots[size_t(i)];
        slot.kind = kind;
        std::memcpy(slot.path, local.constData(), size_t(local.size()) + 1);
        // Pairs with the acquire load in RemoveRegistered: whoever sees Active also sees the kind
        // and whole path.
        slot.state.store(Slot::Active, std::memory_order_release);
        m_slot = i;
        return;
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    release();
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal &&other) noexcept : m_slot(other.m_slot)
{
    // Otherwise the moved-from object's destructor would free a slot it no longer owns.
    other.m_slot = -1;
}

RemovedOnSignal &RemovedOnSignal::operator=(RemovedOnSignal &&other) noexcept
{
    if (this != &other) {
        release();
        m_slot = other.m_slot;
        other.m_slot = -1;
    }
    return *this;
}

void RemovedOnSignal::release()
{
    if (m_slot < 0)
        return;
    g_slots[size_t(m_slot)].state.store(Slot::Free, std::memory_order_release);
    m_slot = -1;
}
