#pragma once

#include <QString>

// What the main window's "?" button hands to ShowAbout.
struct AboutArguments {
    QString title;
    QString version;
    QString authors;
    QString date;
    QString link;
    QString description;
    // A notice about this copy, shown above the licence (the demo data); empty for none.
    QString notice;
};

// The makers' web address: QUORVEL_ABOUT_LINK when set, else the built-in one.
QString DefaultAboutLink();
QString AboutLinkSetting();

QString AboutAuthors();
QString StormLibCreditLine();
QString AboutLicenceNotice();

// versionCaption: what LblVersion shows now; dataFolder: the program's data folder.
AboutArguments MainWindowAboutArguments(const QString &versionCaption, const QString &dataFolder);
