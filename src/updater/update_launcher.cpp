#include "updater/update_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

bool IsFile(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

} // namespace

UpdateLaunchTexts LaunchTexts(UpdateLaunch launch, const QString &versionCaption, const QString &programPath,
                              const QString &packFolder)
{
    if (launch == UpdateLaunch::ProgramUpdate) {
        return {{QStringLiteral("Gravlen"), versionCaption, programPath},
                QCoreApplication::translate("Messages", "Gravlen이 종료되고 Rovexa가 실행됩니다. 계속하시겠습니까?"),
                QCoreApplication::translate("Messages", "업데이터 실행")};
    }
    QString folder = packFolder.isEmpty() ? QFileInfo(programPath).absolutePath() : QDir::cleanPath(packFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return {{QStringLiteral("PxmPNGPack"), QStringLiteral("1.01"), folder + QStringLiteral("data.zip")},
            QCoreApplication::translate("Messages",
                                        "Gravlen이 종료되고 PNG팩 다운로드를 위해 Rovexa를 실행합니다.\r\n계속하시겠습니까?"),
            QCoreApplication::translate("Messages", "미리보기 PNG팩 다운로드")};
}

// Builds a single text, "a b" "1.0" for two arguments; LaunchUpdater passes the list itself
// instead, so blanks need no quoting there.
QString UpdaterParameterText(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << QLatin1Char('"') + argument + QLatin1Char('"');
    return quoted.join(QLatin1Char(' '));
}

QString FindUpdater(const QString &folder)
{
    for (const QString &name : {QStringLiteral("Rovex"), QStringLiteral("Rovex.exe")}) {
        const QString path = QDir(folder).filePath(name);
        // A folder that bears the updater's name is passed over, and the next name is tried.
        if (IsFile(path))
            return path;
    }
    return {};
}

QString UpdaterDialogTitle()
{
    return QCoreApplication::translate("Messages", "Rovex.exe를 선택하여주십시오");
}

QString UpdaterDialogFilter()
{
    // The program has no ".exe" on this platform; the dialog accepts both names.
    return QCoreApplication::translate("Messages", "The Halvern 통합업데이터 Rovexa(Rovex.exe)")
           + QStringLiteral("|Rovex;Rovex.exe");
}

bool StartDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString PackageManagerUpdateText()
{
    return QCoreApplication::translate("Messages",
                                       "이 Quorvel은 시스템에 설치된 것이어서 시스템의 패키지 관리자가 업데이트합니다. "
                                       "패키지 관리자로 새 버전을 설치하세요");
}

QString RovexMissingText()
{
    return QCoreApplication::translate("Messages", "업데이터 Rovex가 설치되어 있지 않아 PNG팩을 받을 수 없습니다. "
                                                   "시스템의 패키지 관리자로 quorvel-updater 패키지를 설치하세요");
}

bool LaunchUpdater(UpdateLaunch launch, const QString &programPath, const QString &versionCaption,
                   const UpdateLauncherHooks &hooks)
{
    const QString programFolder = QFileInfo(programPath).absolutePath();
    const bool installed = hooks.canWrite ? !hooks.canWrite(programFolder) : !QFileInfo(programFolder).isWritable();
    const QString caption = LaunchTexts(launch, versionCaption, programPath).caption;
    // Rovex could not replace a file the user cannot write: the package manager's job.
    if (installed && launch == UpdateLaunch::ProgramUpdate) {
        if (hooks.tell)
            hooks.tell(PackageManagerUpdateText(), caption);
        return false;
    }
    QString updater = FindUpdater(programFolder);
    if (installed && updater.isEmpty()) {
        if (hooks.tell)
            hooks.tell(RovexMissingText(), caption);
        return false;
    }
    if (updater.isEmpty() && hooks.pickUpdater)
        updater = hooks.pickUpdater(UpdaterDialogTitle(), UpdaterDialogFilter());
    if (!IsFile(updater))
        return false;

    const QString packFolder = installed ? hooks.userDataFolder : QString();
    const UpdateLaunchTexts texts = LaunchTexts(launch, versionCaption, programPath, packFolder);
    if (!hooks.ask || !hooks.ask(texts.question, texts.caption))
        return false;
    if (!packFolder.isEmpty())
        QDir().mkpath(packFolder);

    const auto start = hooks.start ? hooks.start : StartDetached;
    return start(updater, texts.arguments);
}
