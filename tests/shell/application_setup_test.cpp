/*
 * Checks how the shell words and labels its dialogs: when an error text gains a period, whether
 * the set-up application can draw Hangul and name its Yes and No buttons in Korean, what a real
 * message box shows for a request, and how a file filter turns into Qt's form. SetUpApplication
 * changes the shared qApp, so the tests that need it call it themselves and do not rely on another
 * test having run first.
 */
#include "shell/application_setup.h"
#include "shell/user_dialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ApplicationSetup, ErrorBoxAppendsAPeriodAfterCharactersSortingAfterIt)
{
    // The last character decides: a period is added when its code is above that of '.', 0x2E. So
    // 'c', '3' (0x33) and '/' (0x2F) gain one, while '!' (0x21), ')' (0x29) and '.' itself do not.
    // An empty text stays empty.
    struct Case {
        const char *message;
        const char *shown;
    } cases[] = {
        {"abc", "abc."},
        {"abc.", "abc."},
        {"abc!", "abc!"},
        {"", ""},
        {"3", "3."},
        {"a)", "a)"},
        {"맵이 열리지 않았습니다.", "맵이 열리지 않았습니다."},
        {"적합한 시작점 연산 실패", "적합한 시작점 연산 실패."},
        {"x/", "x/."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(ApplicationSetup, KoreanFontsAndButtonTexts)
{
    SetUpApplication(*qApp);
    for (const char *name : {"Tahoma", "verdana", "돋움"}) {
        // The named font need not be installed. QFontMetrics works on the font Qt resolves, so a
        // substitute passes as long as it has U+AC00, the first Hangul syllable.
        QFont font(QString::fromUtf8(name));
        font.setPixelSize(11);
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0xAC00))) << name << " -> " << QFontInfo(font).family().toStdString();
    }
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("예")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("아니요")))
        << box.button(QMessageBox::No)->text().toStdString();
}

TEST(ApplicationSetup, RealDialogsShowTheRequestInKorean)
{
    SetUpApplication(*qApp);
    QtUserDialogs dialogs(nullptr);
    QString title, text, yes;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Message blocks in its own event loop until the box is answered, so the reading and the click
    // must be queued before the call. The timer then fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        yes = box->button(QMessageBox::Yes)->text();
        box->button(QMessageBox::No)->click();
    });
    // The request holds "\r\n" between its lines; the box is expected to show a plain "\n".
    const MessageReply reply = dialogs.Message({QStringLiteral("계속하시겠습니까?\r\n둘째 줄"), QStringLiteral("업데이터 실행"),
                                                MessageIcon::Question, MessageButtons::YesNo});
    EXPECT_EQ(reply, MessageReply::No);
    EXPECT_EQ(title, QStringLiteral("업데이터 실행"));
    EXPECT_EQ(text, QStringLiteral("계속하시겠습니까?\n둘째 줄"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(yes.contains(QStringLiteral("예"))) << yes.toStdString();
}

TEST(ApplicationSetup, FileFiltersInQtForm)
{
    // A description that names its patterns shows them once.
    EXPECT_EQ(QtFileFilter("Starcraft Map File (*.scm;*.scx)|*.scm;*.scx"), "Starcraft Map File (*.scm *.scx)");
    EXPECT_EQ(QtFileFilter("Assignment file (*.csv)|*.csv"), "Assignment file (*.csv)");
    // A bracket without patterns, "(maybe)", is part of the name and stays. "(*.scm)" is replaced
    // by the full list behind the bar.
    EXPECT_EQ(QtFileFilter("Pictures (maybe)|*.png|Maps (*.scm)|*.scm;*.scx"), "Pictures (maybe) (*.png);;Maps (*.scm *.scx)");
    EXPECT_EQ(QtFileFilter("a|*.x|b|*.y;*.z"), "a (*.x);;b (*.y *.z)");
    EXPECT_EQ(QtFileFilter(""), "");
}
