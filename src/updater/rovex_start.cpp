#include "updater/rovex_start.h"

#include "updater/download_texts.h"

#include <QCoreApplication>

std::optional<QStringList> RovexArguments(const QStringList &arguments)
{
    QStringList present;
    for (const QString &argument : arguments) {
        if (!argument.isEmpty())
            present << argument;
    }
    if (present.size() < 3)
        return std::nullopt;
    return present.mid(0, 3);
}

QString RovexRefusalText()
{
    return QCoreApplication::translate("Messages", "이것은 다른 프로그램과 독립적으로 실행할 수 없습니다.\r\r\n"
                                                   "같이 배포된 메인 프로그램에서 업데이트를 누르시면 됩니다.");
}

QString RovexRefusalCaption()
{
    return QCoreApplication::translate("Messages", "Rovexa %1번째 판올림").arg(UpdaterRevision);
}

QString RovexWindowCaption()
{
    return QCoreApplication::translate("Messages", "The Halvern 공통 업데이터 - Rovexa (배포%1)").arg(UpdaterRevision);
}

QString RovexApplicationTitle()
{
    return QStringLiteral("Update Wizard");
}
