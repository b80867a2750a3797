/*
 * Pins down the About dialog to the pixel and checks what FillAbout, SetNotice and ShowAbout make
 * of it, then checks the functions that supply its values. Each dialog test makes its own
 * TTheAbout and reads the child widgets directly, so the designed sizes in the first test are the
 * base from which the later ones reckon their shifts. The link button works through a replaceable
 * openLink, which lets a test record addresses. The last two tests need no dialog: they compare
 * MainWindowAboutArguments and AboutLinkSetting with the expected values, one using a data folder
 * and the other an environment variable.
 */
#include "../support/scoped_environment.h"
#include "about/about_arguments.h"
#include "about/about_box.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString Credit = "MPQ credit";

TEST(TTheAbout, DesignedState)
{
    TTheAbout about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(286, 283));
    // Equal minimum and maximum sizes are what keep the user from resizing the window; the fixed
    // positions below rely on that.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(about.font().pixelSize(), 11);
    EXPECT_EQ(about.Image1->geometry(), QRect(8, 8, 48, 48));
    EXPECT_EQ(about.LblTitle->pos(), QPoint(72, 16));
    EXPECT_EQ(about.LblTitle->font().pixelSize(), 29);
    EXPECT_EQ(about.LblTitle->text(), "The Sample Program");
    EXPECT_EQ(about.LblVersion->pos(), QPoint(72, 62));
    EXPECT_EQ(about.LblDate->pos(), QPoint(72, 81));
    EXPECT_EQ(about.LblAuthor->pos(), QPoint(72, 100));
    EXPECT_EQ(about.LblVersionCaption->text(), "Version :");
    EXPECT_EQ(about.LblDateCaption->text(), "Date :");
    EXPECT_EQ(about.LblAuthorCaption->text(), "By :");
    EXPECT_TRUE(about.LblAuthorCaption->alignment() & Qt::AlignRight);
    // The captions must end before x = 72, where the value labels start, or a caption would run
    // into its value.
    EXPECT_LT(about.LblVersionCaption->geometry().right(), 72);
    // The boxes stack with fixed gaps: 119 + 41 = 160, then 6 pixels to 166; 166 + 81 = 247, then
    // 6 to 253; 253 + 25 = 278, which leaves 5 of the 283 below the buttons.
    EXPECT_EQ(about.MemoDescription->geometry(), QRect(8, 119, 273, 41));
    EXPECT_EQ(about.MemoCopyright->geometry(), QRect(8, 166, 273, 81));
    EXPECT_TRUE(about.MemoCopyright->isReadOnly());
    EXPECT_TRUE(about.MemoDescription->isReadOnly());
    EXPECT_FALSE(about.MemoCopyright->toPlainText().isEmpty());
    EXPECT_EQ(about.BtnOk->geometry(), QRect(176, 253, 105, 25));
    EXPECT_EQ(about.BtnLink->geometry(), QRect(8, 253, 105, 25));
    EXPECT_TRUE(about.BtnOk->isDefault());
    EXPECT_TRUE(about.BtnLink->font().underline());
    EXPECT_EQ(about.BtnLink->text(), "Visit WebSite...");
}

TEST(TTheAbout, FillsTheLabelsAndTheLinkHint)
{
    TTheAbout about;
    // Taken before FillAbout, so the later comparison can tell a kept picture from a replaced one.
    const QImage stored = about.Image1->pixmap().toImage();
    about.FillAbout("Pixmure", "1.37", "The Quorvel developers", "2005.12.25", "https://q.example/", Credit + "\n:)");
    EXPECT_EQ(about.LblTitle->text(), "Pixmure");
    EXPECT_EQ(about.LblVersion->text(), "1.37");
    EXPECT_EQ(about.LblAuthor->text(), "The Quorvel developers");
    EXPECT_EQ(about.LblDate->text(), "2005.12.25");
    EXPECT_EQ(about.MemoDescription->toPlainText(), Credit + "\n:)");
    EXPECT_EQ(about.BtnLink->toolTip(), "https://q.example/");
    EXPECT_EQ(about.AboutLink(), "https://q.example/");
    EXPECT_EQ(about.Image1->pixmap().toImage(), stored) << "no picture keeps the stored one";
    EXPECT_EQ(about.height(), 283);
}

TEST(TTheAbout, EmptyDescriptionMakesTheDialogLowerAndMovesTheBottomUp)
{
    TTheAbout about;
    about.FillAbout("t", "v", "a", "d", "https://q.example/", "");
    EXPECT_EQ(about.size(), QSize(286, 283 - 41));
    // isHidden() tells that the box itself was hidden; isVisible() would be false for every child
    // here, since the dialog is not shown.
    EXPECT_TRUE(about.MemoDescription->isHidden());
    EXPECT_EQ(about.MemoCopyright->geometry(), QRect(8, 166 - 41, 273, 81));
    EXPECT_EQ(about.BtnOk->geometry(), QRect(176, 253 - 41, 105, 25));
    EXPECT_EQ(about.BtnLink->geometry(), QRect(8, 253 - 41, 105, 25));
    // QRect::bottom() is top + height - 1, hence the extra 1: 242 - 236 - 1 = 5, the same margin
    // under the buttons as in the full dialog.
    EXPECT_EQ(about.height() - about.BtnOk->geometry().bottom() - 1, 283 - 253 - 25);
}

TEST(TTheAbout, AGivenPictureReplacesTheStoredOne)
{
    TTheAbout about;
    QPixmap red(48, 48);
    red.fill(Qt::red);
    about.FillAbout("t", "v", "a", "d", "l", "x", red);
    EXPECT_EQ(about.Image1->pixmap().toImage().pixelColor(24, 24), QColor(Qt::red));
}

TEST(TTheAbout, ShowAboutReturnsOkWhenOkIsPressed)
{
    TTheAbout about;
    // ShowAbout returns once the dialog is closed, so the click has to be queued beforehand; a
    // zero timer fires when the dialog's event loop starts to run. The 1 expected below is
    // QDialog::Accepted.
    QTimer::singleShot(0, &about, [&] { about.BtnOk->click(); });
    EXPECT_EQ(about.ShowAbout("Pixmure", "1.37", "a", "d", "https://q.example/", "x"), 1);
    EXPECT_EQ(about.LblTitle->text(), "Pixmure");
}

TEST(TTheAbout, LinkButtonOpensOnlyWebAddresses)
{
    TTheAbout about;
    QList<QUrl> opened;
    // Stands in for the real opener, so no browser starts and each address that gets through is
    // recorded.
    about.openLink = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    about.FillAbout("t", "v", "a", "d", "https://q.example/page", "x");
    about.BtnLink->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://q.example/page"));

    // None of these may reach openLink: two have a scheme other than a web one, one is empty and
    // one has no scheme. The count therefore stays at the 1 from the first click.
    for (const QString link : {"file:///etc/passwd", "javascript:alert(1)", "", "not a url at all"}) {
        about.FillAbout("t", "v", "a", "d", link, "x");
        about.BtnLink->click();
    }
    EXPECT_EQ(opened.size(), 1);
}

// The two text boxes show whole lines: a line without room is left to the scroll bar, not
// cut through; the description's two lines show whole.
TEST(TTheAbout, TextBoxesShowWholeLines)
{
    TTheAbout about;
    about.FillAbout("t", "v", "a", "d", "https://q.example/", "first\nsecond");
    about.SetNotice("notice");
    // The viewport heights measured below are settled by showing the window, so wait until it is
    // exposed.
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    for (QPlainTextEdit *memo : {about.MemoDescription, about.MemoCopyright}) {
        const int margin = int(memo->document()->documentMargin());
        const int line = memo->fontMetrics().lineSpacing();
        // The document margin lies above and below the text, so it comes off twice. With 15-pixel
        // lines, 30 pixels left hold two whole lines, while 37 would show 7 pixels of a third.
        const int text = memo->viewport()->height() - 2 * margin;
        EXPECT_EQ(text % line, 0) << text << " pixels for lines of " << line;
        EXPECT_GE(text / line, 2);
    }
    EXPECT_TRUE(about.MemoCopyright->toPlainText().startsWith("notice\n\n"));
    EXPECT_TRUE(about.MemoCopyright->toPlainText().endsWith(AboutLicenceNotice()));
}

TEST(MainWindowAboutArguments, ValuesOfTheQuestionMarkButton)
{
    QTemporaryDir data;
    const AboutArguments arguments = MainWindowAboutArguments("1.37", data.path());
    EXPECT_EQ(arguments.title, "Pixmure");
    EXPECT_EQ(arguments.version, "1.37");
    EXPECT_EQ(arguments.authors, "The Quorvel developers");
    EXPECT_EQ(arguments.date, "2005.12.25");
    EXPECT_EQ(arguments.link, AboutLinkSetting());
    const QStringList lines = arguments.description.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("StormLib"));
    EXPECT_EQ(lines[1], ":)");
    EXPECT_EQ(MainWindowAboutArguments("2.0", data.path()).version, "2.0");

    // An empty file is enough: it is its presence in the data folder that brings the notice.
    QFile demo(data.filePath("DEMO-DATA.txt"));
    ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
    demo.close();
    // These arguments were computed before the file existed, so they still show the case without
    // demo data.
    EXPECT_TRUE(arguments.notice.isEmpty());
    const AboutArguments withDemo = MainWindowAboutArguments("1.37", data.path());
    EXPECT_EQ(withDemo.description, arguments.description) << "the two lines stay the credit and :)";
    EXPECT_TRUE(withDemo.notice.contains("DEMO-DATA.txt"));
}

TEST(AboutLinkSetting, EnvironmentOverridesTheBuiltInAddress)
{
    // Made before the variable is touched, because the environment is shared by every test in the
    // process.
    const ScopedEnvironment restored("QUORVEL_ABOUT_LINK");
    qunsetenv("QUORVEL_ABOUT_LINK");
    EXPECT_EQ(AboutLinkSetting(), DefaultAboutLink());
    EXPECT_TRUE(DefaultAboutLink().startsWith("https://"));
    // Changed between two calls in one process, so this also shows that the setting is not
    // remembered from the first call.
    qputenv("QUORVEL_ABOUT_LINK", "https://elsewhere.example/");
    EXPECT_EQ(AboutLinkSetting(), "https://elsewhere.example/");
}

} // namespace
