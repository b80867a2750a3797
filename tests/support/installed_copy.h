#pragma once

#include "cli_run.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Copies of built programs in a program folder that the user running them cannot write, and a
// home folder that user owns: an installed copy as a user who is not root meets it. Permission
// bits do not stop root, so as root the programs run as "nobody" (through setpriv); otherwise
// the program folder is made read-only. Files the test makes for that user to read go under
// sharedFolder().
class InstalledCopy {
public:
    explicit InstalledCopy(const QStringList &programs);
    ~InstalledCopy();
    InstalledCopy(const InstalledCopy &) = delete;
    InstalledCopy &operator=(const InstalledCopy &) = delete;

    // Why the copy cannot be used here, or empty.
    QString unusable() const { return m_unusable; }

    QString programFolder() const { return m_root.path() + QStringLiteral("/program/"); }
    QString programData() const { return programFolder() + QStringLiteral("data/"); }
    QString home() const { return m_root.path() + QStringLiteral("/home"); }
    QString userData() const { return home() + QStringLiteral("/.local/share/quorvel/data/"); }
    QString sharedFolder() const { return m_root.path() + QStringLiteral("/shared/"); }
    // The home folder of the test's own runs.
    QString ownerHome() const { return m_root.path() + QStringLiteral("/owner"); }

    // Takes away the user's right to write the program folder and its data folder.
    void Lock();
    // Opens everything under sharedFolder() to the user: readable, and writable where it is a folder.
    void Share() const;

    // Runs a program of the copy as that user, with HOME at home() and no XDG_DATA_HOME.
    CliRun RunAsUser(const QString &program, const QStringList &args) const;
    // Runs it as the test itself runs, with HOME at ownerHome().
    CliRun RunAsOwner(const QString &program, const QStringList &args) const;

private:
    CliRun Run(const QString &program, const QStringList &args, bool asUser) const;

    QTemporaryDir m_root;
    QString m_unusable;
    bool m_asNobody = false;
    unsigned m_uid = 0, m_gid = 0;
};
