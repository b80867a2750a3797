// The user's work on the main window: questions before a file is replaced or unsaved work is
// dropped, the status line, and where the window stands on the screen.
#include "window_fixture.h"

#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"

#include "base/color_value.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"
#include "shell/window_placement.h"
#include "tileset/demo_data.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kScenarioName = QStringLiteral("staredit\\scenario.chk");

// A window with the four-colour picture loaded, every row assigned, and a 4 × 2 map open.
struct MapAtHand {
    explicit MapAtHand(const QString &mapName = QStringLiteral("in.scx"), const QByteArray &scenario = MakeScenario(4, 2, 4))
        : window(data), f(*window.form)
    {
        mapPath = maps.path() + QLatin1Char('/') + mapName;
        EXPECT_TRUE(MakeArchive(mapPath, {{kScenarioName, scenario}}));
        picturePath = LoadPicture(window, data, FourColourPicture());
        for (int row = 0; row < f.ListColor->Count(); ++row) {
            f.ListTile->SetItemIndex(row);
            f.AssignSelectedRow(QString::number(16 + row), 0);
        }
        Open(mapPath);
    }
    void Open(const QString &path)
    {
        window.dialogs.openAnswers.push_back(path);
        ClickAt(f.BtnOpen, QPoint(5, 5));
    }
    void Apply() { ClickAt(f.BtnConvert, QPoint(5, 5)); }
    void SaveAs(const QString &path)
    {
        window.dialogs.saveAnswers.push_back(path);
        ClickAt(f.BtnSave, QPoint(5, 5));
    }
    std::vector<MessageRequest> &Messages() { return window.dialogs.messages; }

    TestData data;
    WindowUnderTest window;
    TForm1 &f;
    QTemporaryDir maps;
    QString mapPath;
    QString picturePath;
};

// The status line's text fits its label whole, wrapped as the label wraps it.
void ExpectStatusFits(const TForm1 &f)
{
    const QRect room = f.LblStatus->contentsRect();
    const QRect needed =
        f.LblStatus->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, f.LblStatus->text());
    EXPECT_LE(needed.height(), room.height()) << f.LblStatus->text().toStdString();
    EXPECT_EQ(f.LblStatus->toolTip(), f.StatusText());
}

QByteArray ScenarioIn(const QString &mapPath)
{
    ScratchFolder scratch;
    return OpenMapScenario(scratch, mapPath).scenario;
}

} // namespace

TEST(MapWork, SaveAsksBeforeReplacingAFileAndRefusesTheProgramsInputs)
{
    MapAtHand m;
    m.Apply();
    ASSERT_TRUE(m.f.UnsavedApply());
    const QByteArray applied = m.f.State().ScenarioData;

    // An assignment file saved through the list menu becomes the open assignment file.
    const QString assignment = m.maps.path() + "/work.csv";
    m.window.dialogs.saveAnswers.push_back(assignment);
    m.f.AssignmentMenu()->actions()[0]->trigger();
    ASSERT_TRUE(QFileInfo::exists(assignment));
    const QString pictureLink = m.maps.path() + "/link.png";
    ASSERT_TRUE(QFile::link(m.picturePath, pictureLink));
    const QString other = m.maps.path() + "/other.scx";
    const QByteArray otherBytes = "not yet a map";
    ASSERT_TRUE(WriteBytes(other, otherBytes));

    struct Case {
        const char *what;
        QString path;
        std::optional<MessageReply> reply; // the answer to the question; none: no question
        bool refused;
        bool written;
    } cases[] = {
        {"the loaded picture", m.picturePath, std::nullopt, true, false},
        {"the open assignment file", assignment, std::nullopt, true, false},
        {"the loaded picture by a link", pictureLink, std::nullopt, true, false},
        {"an existing file, kept", other, MessageReply::No, false, false},
        {"an existing file, replaced", other, MessageReply::Yes, false, true},
        {"the open map, kept", m.mapPath, MessageReply::No, false, false},
        {"a new file", m.maps.path() + "/new.scx", std::nullopt, false, true},
        {"the open map, replaced", m.mapPath, MessageReply::Yes, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each save needs an apply to save.
        m.Apply();
        ASSERT_TRUE(m.f.BtnSave->isEnabled());
        m.Messages().clear();
        const QByteArray before = FileBytes(c.path);
        if (c.reply)
            m.window.dialogs.replies.push_back(*c.reply);
        m.SaveAs(c.path);
        const QString name = QFileInfo(c.path).fileName();
        if (c.refused || c.reply) {
            ASSERT_EQ(m.Messages().size(), 1u);
            EXPECT_TRUE(m.Messages()[0].text.contains(name)) << m.Messages()[0].text.toStdString();
            EXPECT_EQ(m.Messages()[0].icon, c.refused ? MessageIcon::Error : MessageIcon::Question);
            if (c.reply) {
                EXPECT_EQ(m.Messages()[0].buttons, MessageButtons::YesNo);
            }
        } else {
            EXPECT_TRUE(m.Messages().empty());
        }
        if (c.written) {
            EXPECT_EQ(ScenarioIn(c.path), applied);
            EXPECT_FALSE(m.f.UnsavedApply());
        } else {
            EXPECT_EQ(FileBytes(c.path), before);
            EXPECT_TRUE(m.f.UnsavedApply());
        }
        m.window.dialogs.replies.clear();
    }

    // The assignment file's own dialog: the picture and the map are inputs; the open
    // assignment file itself is asked about.
    struct AssignmentCase {
        const char *what;
        QString path;
        bool refused;
    } assignmentCases[] = {
        {"the loaded picture", m.picturePath, true},
        {"the open map", m.mapPath, true},
        {"the open assignment file", assignment, false},
    };
    for (const AssignmentCase &c : assignmentCases) {
        SCOPED_TRACE(c.what);
        m.Messages().clear();
        const QByteArray before = FileBytes(c.path);
        m.window.dialogs.saveAnswers.push_back(c.path);
        m.f.AssignmentMenu()->actions()[0]->trigger();
        ASSERT_EQ(m.Messages().size(), 1u);
        EXPECT_TRUE(m.Messages()[0].text.contains(QFileInfo(c.path).fileName()));
        EXPECT_EQ(m.Messages()[0].icon, c.refused ? MessageIcon::Error : MessageIcon::Question);
        EXPECT_EQ(FileBytes(c.path), before); // refused, or "No" to the question
    }
}

TEST(MapWork, SaveIsEnabledOnlyWhileTheOpenMapHoldsAnUnsavedApply)
{
    MapAtHand m;
    EXPECT_FALSE(m.f.BtnSave->isEnabled()) << "nothing applied yet";
    m.Apply();
    EXPECT_TRUE(m.f.BtnSave->isEnabled());
    m.SaveAs(m.maps.path() + "/saved.scx");
    EXPECT_FALSE(m.f.BtnSave->isEnabled()) << "saved";

    // A map of another size: the apply is refused, and there is nothing to save.
    const QString big = m.maps.path() + "/big.scx";
    ASSERT_TRUE(MakeArchive(big, {{kScenarioName, MakeScenario(8, 8, 4)}}));
    m.Open(big);
    m.Messages().clear();
    m.Apply();
    ASSERT_EQ(m.Messages().size(), 1u);
    EXPECT_FALSE(m.f.BtnSave->isEnabled());

    // Opening another map after an unsaved apply asks first.
    m.Open(m.mapPath);
    m.Apply();
    ASSERT_TRUE(m.f.UnsavedApply());
    const size_t opened = m.window.dialogs.openRequests.size();
    m.Messages().clear();
    m.window.dialogs.replies.push_back(MessageReply::Cancel);
    m.Open(big);
    ASSERT_EQ(m.Messages().size(), 1u);
    EXPECT_EQ(m.Messages()[0].buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_EQ(m.window.dialogs.openRequests.size(), opened) << "cancelled before the dialog";
    EXPECT_EQ(m.f.State().MapFilePath, m.mapPath);
    EXPECT_TRUE(m.f.BtnSave->isEnabled());
    m.window.dialogs.openAnswers.clear();

    // Save: the save dialog, then the open.
    const QString kept = m.maps.path() + "/kept.scx";
    const QByteArray applied = m.f.State().ScenarioData;
    m.window.dialogs.replies.push_back(MessageReply::Save);
    m.window.dialogs.saveAnswers.push_back(kept);
    m.Open(big);
    EXPECT_EQ(ScenarioIn(kept), applied);
    EXPECT_EQ(m.f.State().MapFilePath, big);
    EXPECT_FALSE(m.f.BtnSave->isEnabled());

    // Save, but the save dialog is cancelled: the map stays open and unsaved.
    m.Open(m.mapPath);
    m.Apply();
    m.window.dialogs.replies.push_back(MessageReply::Save);
    m.Open(big);
    EXPECT_EQ(m.f.State().MapFilePath, m.mapPath);
    EXPECT_TRUE(m.f.UnsavedApply());
    m.window.dialogs.openAnswers.clear();

    // Discard: the other map opens, with nothing to save.
    m.window.dialogs.replies.push_back(MessageReply::Discard);
    m.Open(big);
    EXPECT_EQ(m.f.State().MapFilePath, big);
    EXPECT_FALSE(m.f.BtnSave->isEnabled());
}

TEST(MapWork, ClosingAfterAnUnsavedApplyAsksSaveDiscardOrCancel)
{
    {
        MapAtHand m;
        m.f.close(); // nothing applied: no question
        EXPECT_TRUE(m.Messages().empty());
        EXPECT_FALSE(m.f.isVisible());
    }
    MapAtHand m;
    m.Apply();
    m.Messages().clear();

    m.window.dialogs.replies.push_back(MessageReply::Cancel);
    EXPECT_FALSE(m.f.close());
    ASSERT_EQ(m.Messages().size(), 1u);
    EXPECT_EQ(m.Messages()[0].buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_TRUE(m.f.isVisible());
    EXPECT_FALSE(m.f.Closing());

    // Save, and the save dialog cancelled: still open.
    m.window.dialogs.replies.push_back(MessageReply::Save);
    EXPECT_FALSE(m.f.close());
    EXPECT_TRUE(m.f.isVisible());
    EXPECT_EQ(m.window.dialogs.saveRequests.size(), 1u);

    // Save into a file: saved, then closed.
    const QString saved = m.maps.path() + "/closing.scx";
    m.window.dialogs.replies.push_back(MessageReply::Save);
    m.window.dialogs.saveAnswers.push_back(saved);
    const QByteArray applied = m.f.State().ScenarioData;
    EXPECT_TRUE(m.f.close());
    EXPECT_FALSE(m.f.isVisible());
    EXPECT_EQ(ScenarioIn(saved), applied);

    MapAtHand d;
    d.Apply();
    d.window.dialogs.replies.push_back(MessageReply::Discard);
    EXPECT_TRUE(d.f.close());
    EXPECT_FALSE(d.f.isVisible());
    EXPECT_EQ(ScenarioIn(d.mapPath), MakeScenario(4, 2, 4)) << "discarded: the map is unchanged";
}

TEST(MapWork, TheStatusLineSaysWhatIsOpenAndWhatHappened)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    EXPECT_EQ(f.LblStatus->text(), QStringLiteral("검은 사각형을 클릭하여 그림을 고르십시오"));
    EXPECT_TRUE(f.LblStatus->isVisible());
    EXPECT_GE(f.LblStatus->y(), 376);

    LoadPicture(window, data, FourColourPicture());
    EXPECT_FALSE(f.LblStatus->text().contains(QStringLiteral("검은 사각형"))) << "a picture is loaded";

    QTemporaryDir maps;
    const QString map = maps.path() + "/Lost Temple.scx";
    ASSERT_TRUE(MakeArchive(map, {{kScenarioName, MakeScenario(4, 2, 5)}}));
    window.dialogs.openAnswers.push_back(map);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    QString status = f.LblStatus->text();
    EXPECT_TRUE(status.contains("Lost Temple.scx") && status.contains("4 × 2") && status.contains("Desert"))
        << status.toStdString();

    ClickAt(f.BtnConvert, QPoint(5, 5));
    status = f.LblStatus->text();
    EXPECT_TRUE(status.contains("Lost Temple.scx") && status.contains(QStringLiteral("적용했습니다"))) << status.toStdString();

    const QString out = maps.path() + "/out.scx";
    window.dialogs.saveAnswers.push_back(out);
    ClickAt(f.BtnSave, QPoint(5, 5));
    status = f.LblStatus->text();
    EXPECT_TRUE(status.contains(QStringLiteral("저장했습니다")) && status.contains("out.scx")) << status.toStdString();
    ExpectStatusFits(f);

    // A map that lacks sections the apply needs says so when it opens.
    const QByteArray noIsom = Section("VER ", Words({205})) + Section("ERA ", Words({4})) + Section("DIM ", DimData(4, 2))
                              + Section("MTXM", QByteArray(16, '\0'));
    const QString bare = maps.path() + "/bare.scm";
    ASSERT_TRUE(MakeArchive(bare, {{kScenarioName, noIsom}}));
    window.dialogs.messages.clear();
    window.dialogs.openAnswers.push_back(bare);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    status = f.LblStatus->text();
    EXPECT_TRUE(status.contains("bare.scm") && status.contains("TILE/ISOM")) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("저장했습니다")));
    EXPECT_TRUE(window.dialogs.messages.empty());
}

TEST(MapWork, WindowPlacementKeepsTheWindowOnTheScreen)
{
    const QPoint preferred(662, 0);
    const struct {
        QRect available;
        QSize frame;
        QPoint expected;
    } cases[] = {
        {{0, 0, 1280, 1024}, {500, 420}, {662, 0}},     // it fits where it is meant to stand
        {{0, 0, 1024, 768}, {500, 420}, {524, 0}},      // the right edge moves in
        {{0, 0, 800, 600}, {1000, 840}, {0, 0}},        // larger than the screen: its top-left stays reachable
        {{0, 30, 1024, 738}, {500, 420}, {524, 30}},    // a panel at the top
        {{1280, 0, 1920, 1080}, {500, 420}, {1280, 0}}, // the area starts right of the point
        {{0, 0, 800, 300}, {500, 420}, {300, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowPlacement(c.available, c.frame, preferred), c.expected) << c.available.width();

    // The real window on this screen (the offscreen screen is 800 × 600; Xvfb's is larger).
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    const QRect available = f.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(f.frameGeometry()))
        << available.width() << "×" << available.height() << " " << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
        << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    if (available.contains(QRect(preferred, f.frameGeometry().size()))) {
        EXPECT_EQ(f.frameGeometry().topLeft(), preferred);
    }
}

TEST(MapWork, TheTwoListsScrollTogether)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage picture(20, 1, QImage::Format_RGB32);
    for (int k = 0; k < 20; ++k)
        picture.setPixel(k, 0, RgbOf(TestData::JungleColor(k)));
    LoadPicture(window, data, picture);
    QCoreApplication::processEvents();
    ASSERT_GT(f.ListColor->verticalScrollBar()->maximum(), 5);

    // The wheel over one list, the End and Home keys in the other, and the scroll bar itself.
    QWheelEvent wheel(QPointF(20, 20), f.ListColor->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.ListColor->viewport(), &wheel);
    EXPECT_GT(f.ListColor->verticalScrollBar()->value(), 0);
    EXPECT_EQ(f.ListTile->verticalScrollBar()->value(), f.ListColor->verticalScrollBar()->value());

    f.ListTile->setFocus();
    QTest::keyClick(f.ListTile, Qt::Key_End);
    EXPECT_EQ(f.ListTile->verticalScrollBar()->value(), f.ListTile->verticalScrollBar()->maximum());
    EXPECT_EQ(f.ListColor->verticalScrollBar()->value(), f.ListTile->verticalScrollBar()->value());
    QTest::keyClick(f.ListTile, Qt::Key_Home);
    EXPECT_EQ(f.ListColor->verticalScrollBar()->value(), 0);

    f.ListTile->verticalScrollBar()->setValue(3);
    EXPECT_EQ(f.ListColor->verticalScrollBar()->value(), 3);
    // Row i of one list stands beside row i of the other.
    EXPECT_EQ(f.ListColor->indexAt(QPoint(5, 5)).row(), f.ListTile->indexAt(QPoint(5, 5)).row());
}

// After the colour code box was used, the row still looks selected but a tile click gives it
// nothing (the focus is not on a list): the status line says so, until a click assigns.
TEST(MapWork, ATileClickThatAssignsNothingSaysWhyInTheStatusLine)
{
    TestData data;
    MarkDemoTilesets(data.Folder(), {"Jungle"}); // the notice below takes the status line's lower lines
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    // The row of colour 3, whose four tiles are group 3, indexes 0 to 3; its palette cell comes
    // first once the row is chosen.
    const int row = f.FindColorRow(TestData::JungleColor(3));
    const QPoint rowPoint(10, 13 * row + 6), firstCell(5, 5), secondTile(38, 5);
    ClickAt(f.ListColor->viewport(), rowPoint);
    ASSERT_EQ(f.ListTile->ItemIndex(), row);
    ClickAt(f.Edit2, QPoint(5, 5));
    f.Edit2->selectAll();
    QTest::keyClicks(f.Edit2, "0A0B0C");
    ClickAt(f.ImgPalette, firstCell);
    const QString before = f.ListTile->Text(row);
    ClickAt(f.ImgTiles, secondTile);
    EXPECT_EQ(f.Edit1->text(), QString::number(3 * 16 + 1)) << "the tile is shown";
    EXPECT_EQ(f.ListTile->Text(row), before) << "but not assigned";
    const QString number = QStringLiteral("No.%1").arg(row + 1);
    EXPECT_TRUE(f.LblStatus->text().contains(number)) << f.LblStatus->text().toStdString();
    ExpectStatusFits(f);

    ClickAt(f.ListTile->viewport(), rowPoint);
    ClickAt(f.ImgTiles, secondTile);
    EXPECT_EQ(f.ListTile->Text(row), QString::number(3 * 16 + 1));
    EXPECT_FALSE(f.LblStatus->text().contains(number)) << f.LblStatus->text().toStdString();
}

// The real file dialogs name each filter's patterns once.
TEST(MapWork, TheFileDialogsNameTheirPatternsOnce)
{
    QWidget parent;
    QtUserDialogs dialogs(&parent);
    const struct {
        QString filter;
        QString shown;
    } cases[] = {
        {TForm1::tr("대입 파일 (*.csv)") + QStringLiteral("|*.csv"), TForm1::tr("대입 파일 (*.csv)")},
        {QStringLiteral("Starcraft Map File (*.scm;*.scx)|*.scm;*.scx"), QStringLiteral("Starcraft Map File (*.scm *.scx)")},
    };
    for (const auto &c : cases) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->nameFilters();
            dialog->reject();
        });
        EXPECT_TRUE(dialogs.SaveFile({QStringLiteral("t"), c.filter, QString()}).isEmpty());
        EXPECT_EQ(shown, QStringList{c.shown});
    }
}
