/*
 * Hands over from the main program to the updater: finds its executable, asks the user, and starts
 * it with a title, a version and a target file. LaunchUpdater runs these steps in order and stops
 * with false at the first one that fails. Dialogs and the process start come in through hooks, so
 * this code opens no window itself.
 */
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

UpdateLaunchTexts LaunchTexts(UpdateLaunch launch, const QString &versionCaption, const QString &programPath)
{
    if (launch == UpdateLaunch::ProgramUpdate) {
        // The order title, version, target is the one the updater reads its arguments in.
        return {{QStringLiteral("Gravlen"), versionCaption, programPath},
                QCoreApplication::translate("Messages", "Gravlen이 종료되고 Rovexa가 실행됩니다. 계속하시겠습니까?"),
                QCoreApplication::translate("Messages", "업데이터 실행")};
    }
    // The picture pack has a fixed title and version, so versionCaption plays no part here. Its
    // target lies beside the program: "/opt/g/app" gives "/opt/g/data.zip".
    const QString folder = QFileInfo(programPath).absolutePath() + QLatin1Char('/');
    return {{QStringLiteral("PxmPNGPack"), QStringLiteral("1.01"), folder + QStringLiteral("data.zip")},
            QCoreApplication::translate("Messages", "Gravlen이 종료되고 PNG팩 다운로드를 위해 Rovexa를 실행합니다.\r\n계속하시겠습니까?"),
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
    return QCoreApplication::translate("Messages", "The Halvern 통합업데이터 Rovexa(Rovex.exe)") + QStringLiteral("|Rovex;Rovex.exe");
}

bool StartDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool LaunchUpdater(UpdateLaunch launch, const QString &programPath, const QString &versionCaption,
                   const UpdateLauncherHooks &hooks)
{
    QString updater = FindUpdater(QFileInfo(programPath).absolutePath());
    if (updater.isEmpty() && hooks.pickUpdater)
        updater = hooks.pickUpdater(UpdaterDialogTitle(), UpdaterDialogFilter());
    // Covers a cancelled dialog, a missing hook and a picked path that is no file.
    if (!IsFile(updater))
        return false;

    const UpdateLaunchTexts texts = LaunchTexts(launch, versionCaption, programPath);
    // The question comes only once there is an updater to start. A missing ask hook counts as No.
    if (!hooks.ask || !hooks.ask(texts.question, texts.caption))
        return false;

    const auto start = hooks.start ? hooks.start : StartDetached;
    return start(updater, texts.arguments);
}
