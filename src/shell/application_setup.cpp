#include "shell/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QTextStream>

namespace {

// A hint appears half a second after the pointer comes to rest on a control. Moving on
// to the next control while a hint shows, Qt shows the next hint after its own short pause.
class HintTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *ret) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 500;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

QStringList KoreanCapableFamilies()
{
    QStringList found;
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic"),
                                  QStringLiteral("Noto Sans CJK KR"), QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(family))
            found << family;
    }
    return found;
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral(".: Quorvel - Pixmure :.");
}

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void SetUpApplication(QApplication &app, UiLanguage language)
{
    app.setStyle(new HintTimingStyle);
    // Ties the window to its desktop entry and icon (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quorvel.quorvel"));

    const QStringList korean = KoreanCapableFamilies();
    if (!korean.isEmpty()) {
        for (const QString &name : {QStringLiteral("Tahoma"), QStringLiteral("verdana"), QStringLiteral("Verdana"),
                                    QStringLiteral("돋움"), QStringLiteral("Dotum")})
            QFont::insertSubstitutions(name, korean);
    }
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    app.setFont(font);

    const QString missing = InstallLanguage(language, QCoreApplication::applicationDirPath(), app);
    if (!missing.isEmpty())
        QTextStream(stderr) << "Quorvel: the English texts are missing (" << missing << "); the window shows the Korean ones\n";
}
