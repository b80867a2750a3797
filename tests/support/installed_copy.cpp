/*
 * Lays out a small installation below one temporary folder and runs its programs either as the
 * test itself or as a user with fewer rights. The constructor decides which user that is, copies
 * the programs and makes the folders; when a step fails it leaves the reason in m_unusable, so a
 * test looks there first. Lock() comes after the test has put its own files into the program
 * folder, and Share() after it has filled the shared one. Both kinds of run end in Run(), which
 * differs only in HOME and in the switch of user.
 */
#include "installed_copy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

namespace {

// In octal these five sets are 0555, 0755, 0777, 0755 and 0644. A folder needs its execute bits to
// be entered at all, so even the read-only one keeps them.
constexpr QFile::Permissions kReadOnlyFolder =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kOwnFolder = kReadOnlyFolder | QFile::WriteOwner;
constexpr QFile::Permissions kOpenFolder = kOwnFolder | QFile::WriteGroup | QFile::WriteOther;
constexpr QFile::Permissions kProgramFile = kReadOnlyFolder | QFile::WriteOwner;
constexpr QFile::Permissions kReadableFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// Whether another user can reach path: every folder above it must let others pass.
bool OthersCanReach(const QString &path)
{
    // Starts at the parent and stops before the root: for /tmp/x only /tmp is looked at. The
    // constructor gives the last folder its rights itself.
    for (QDir dir(QFileInfo(path).absolutePath()); !dir.isRoot(); dir.cdUp())
        if (!(QFileInfo(dir.path()).permissions() & QFile::ExeOther))
            return false;
    return true;
}

} // namespace

InstalledCopy::InstalledCopy(const QStringList &programs)
{
    if (!m_root.isValid()) {
        m_unusable = QStringLiteral("no temporary folder");
        return;
    }
    // QTemporaryDir makes its folder for the owner alone, and without the execute bit for others
    // nobody could not reach anything below it.
    QFile::setPermissions(m_root.path(), kOwnFolder);
    m_asNobody = geteuid() == 0;
    if (m_asNobody) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
            m_unusable = QStringLiteral("running as root without the user nobody or setpriv");
            return;
        }
        // Copied out at once, because getpwnam returns a pointer to storage that a later call may
        // overwrite.
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
        if (!OthersCanReach(m_root.path())) {
            m_unusable = QStringLiteral("nobody cannot reach ") + m_root.path() + QStringLiteral(" (set TMPDIR)");
            return;
        }
    }
    QDir().mkpath(programFolder());
    for (const QString &program : programs) {
        const QString copy = programFolder() + program;
        if (!QFile::copy(QStringLiteral(QUORVEL_BIN_DIR "/") + program, copy)) {
            m_unusable = QStringLiteral("cannot copy ") + program;
            return;
        }
        QFile::setPermissions(copy, kProgramFile);
    }
    // Stays with the test's own user; only the three folders of the loop below are handed over.
    QDir().mkpath(ownerHome());
    for (const QString &folder : {home(), sharedFolder(), m_root.path() + QStringLiteral("/tmp")}) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, kOwnFolder);
        // Without root the folders already belong to the user who runs the programs, so there is
        // nothing to hand over.
        if (m_asNobody && chown(QFile::encodeName(folder).constData(), m_uid, m_gid) != 0)
            m_unusable = QStringLiteral("cannot hand ") + folder + QStringLiteral(" to nobody");
    }
}

InstalledCopy::~InstalledCopy()
{
    // Writable again, so that the temporary folder can be removed.
    QFile::setPermissions(programFolder(), kOwnFolder);
    // The member m_root is destroyed after this body, and deleting what a folder holds needs the
    // right to write that folder.
    QFile::setPermissions(programData(), kOwnFolder);
}

void InstalledCopy::Lock()
{
    // The data folder has to exist before the program folder loses its write bit, or a test
    // without root could no longer create it.
    QDir().mkpath(programData());
    QFile::setPermissions(programData(), kReadOnlyFolder);
    QFile::setPermissions(programFolder(), kReadOnlyFolder);
}

void InstalledCopy::Share() const
{
    QDirIterator it(sharedFolder(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // Folders get 0777 so that the user can create and delete entries in them; files get 0644,
        // so their content can be changed by their owner only.
        QFile::setPermissions(entry.filePath(), entry.isDir() ? kOpenFolder : kReadableFile);
    }
    // The iterator yields only what lies below the shared folder, so the folder itself is opened
    // separately.
    QFile::setPermissions(sharedFolder(), kOpenFolder);
}

CliRun InstalledCopy::RunAsUser(const QString &program, const QStringList &args) const
{
    return Run(program, args, true);
}

CliRun InstalledCopy::RunAsOwner(const QString &program, const QStringList &args) const
{
    return Run(program, args, false);
}

CliRun InstalledCopy::Run(const QString &program, const QStringList &args, bool asUser) const
{
    // Neither run sees the real home folder of whoever runs the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this variable the XDG default applies, .local/share below HOME, which is where
    // userData() points.
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("HOME"), asUser ? home() : ownerHome());
    environment.insert(QStringLiteral("TMPDIR"), m_root.path() + QStringLiteral("/tmp"));
    if (!asUser || !m_asNobody)
        return RunProgram(programFolder() + program, args, environment);
    // Clearing the supplementary groups keeps root's groups from still granting access, and "--"
    // ends setpriv's own options, so that arguments starting with a dash reach the program.
    const QStringList asNobody = {QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--"), programFolder() + program};
    return RunProgram(QStringLiteral("setpriv"), asNobody + args, environment);
}
