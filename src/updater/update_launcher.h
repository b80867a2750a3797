#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The main program's two hand-overs to the updater.
enum class UpdateLaunch { ProgramUpdate, PicturePack };

struct UpdateLaunchTexts {
    QStringList arguments; // title, version, target file
    QString question;
    QString caption;
};

// versionCaption: what LblVersion shows now; programPath: the running program's full path.
// packFolder: where the picture pack goes; empty: the program's folder.
UpdateLaunchTexts LaunchTexts(UpdateLaunch launch, const QString &versionCaption, const QString &programPath,
                              const QString &packFolder = {});

// The three arguments in double quotes, separated by single blanks (as a command line reads).
QString UpdaterParameterText(const QStringList &arguments);

// "Rovex" (or "Rovex.exe") in the folder; empty when neither is there.
QString FindUpdater(const QString &folder);

QString UpdaterDialogTitle();  // Rovex.exe를 선택하여주십시오
QString UpdaterDialogFilter(); // "description|pattern;pattern"

struct UpdateLauncherHooks {
    // The open dialog: returns the picked path, or empty when cancelled.
    std::function<QString(const QString &title, const QString &filter)> pickUpdater;
    // Question with Yes and No: true for Yes.
    std::function<bool(const QString &question, const QString &caption)> ask;
    // Starts the program with separate arguments, not waiting; false when it cannot start.
    // Empty: StartDetached.
    std::function<bool(const QString &program, const QStringList &arguments)> start;
    // A notice with an OK button (an installed copy that Rovex cannot update).
    std::function<void(const QString &text, const QString &caption)> tell;
    // Whether this user can write the folder. Empty: the file system's answer (QFileInfo).
    std::function<bool(const QString &folder)> canWrite;
    // The user's own data folder: the picture pack goes there when the program's folder cannot
    // be written. Made when missing.
    QString userDataFolder;
};

// An installed copy (its folder is not the user's to write) is updated by the system's package
// manager, never by Rovex.
QString PackageManagerUpdateText();
// An installed copy without Rovex beside it cannot fetch the picture pack.
QString RovexMissingText();

bool StartDetached(const QString &program, const QStringList &arguments);

// Runs one launch; true when the updater started and the main window should close.
bool LaunchUpdater(UpdateLaunch launch, const QString &programPath, const QString &versionCaption,
                   const UpdateLauncherHooks &hooks);
