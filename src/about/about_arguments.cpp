/*
 * Supplies the texts for the About dialog: fixed strings, translated credit and licence texts, and
 * a link the environment can override. MainWindowAboutArguments gathers them into one
 * AboutArguments, adding the caller's version caption and a notice that depends on the data
 * folder. The licence text is not part of that bundle.
 */
#include "about/about_arguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DefaultAboutLink()
{
    return QStringLiteral("https://quorvel.example/");
}

QString AboutLinkSetting()
{
    // An unset variable and one set to nothing both read as empty here, so both give the built-in
    // link.
    const QString fromEnvironment = qEnvironmentVariable("QUORVEL_ABOUT_LINK");
    return fromEnvironment.isEmpty() ? DefaultAboutLink() : fromEnvironment;
}

QString AboutAuthors()
{
    return QStringLiteral("The Quorvel developers");
}

QString StormLibCreditLine()
{
    return QCoreApplication::translate("Messages", "MPQ 읽기/쓰기: StormLib (Ladislav Zezula)");
}

QString AboutLicenceNotice()
{
    return QCoreApplication::translate("Messages",
                                       "Quorvel - Pixmure\n"
                                       "Copyright (c) The Quorvel developers.\n"
                                       "\n"
                                       "이 프로그램은 있는 그대로 제공되며, 명시적이든 묵시적이든 어떠한 보증도 하지 않습니다. "
                                       "지도 파일은 사용하기 전에 따로 보관해 두십시오.\n"
                                       "\n"
                                       "StormLib: Copyright (c) Ladislav Zezula, MIT License.\n"
                                       "StarCraft is a trademark of Blizzard Entertainment. "
                                       "This program is not made or endorsed by Blizzard Entertainment.");
}

AboutArguments MainWindowAboutArguments(const QString &versionCaption, const QString &dataFolder)
{
    // The description is the credit and ":)", which its two lines show; the demo notice goes
    // above the licence, whose box has room to scroll.
    const QString description = StormLibCreditLine() + QStringLiteral("\n:)");
    QString notice;
    // Only the presence of the file counts; its content is not read.
    if (QFileInfo::exists(QDir(dataFolder).filePath(QStringLiteral("DEMO-DATA.txt"))))
        notice = QCoreApplication::translate("Messages", "지금은 데모 데이터(data/DEMO-DATA.txt)를 쓰고 있습니다.");
    // The values fill the struct by position, so their order must follow its field declarations;
    // all are QString, and a swap would still compile.
    return {QStringLiteral("Pixmure"), versionCaption, AboutAuthors(), QStringLiteral("2005.12.25"),
            AboutLinkSetting(),        description,    notice};
}
