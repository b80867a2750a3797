// Files chosen in the window's dialogs that are no plain file, and a write-protected map saved
// over: the window says why at once and changes nothing.
#include "window_fixture.h"

#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Private special files, never the machine's own: a zero device and a FIFO.
class SpecialFiles {
public:
    // Creating a device node needs privilege on Linux. Without it mknod fails, the && skips mkfifo
    // and made stays false, which a test must check before it uses the paths.
    SpecialFiles()
    {
        zero = folder.filePath("zero");
        fifo = folder.filePath("fifo");
        made = ::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0
               && ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0;
    }
    // Both nodes live in this directory and go with it, so the object has to outlive every use of
    // zero and fifo.
    QTemporaryDir folder;
    QString zero, fifo;
    bool made = false;
};

// Each special file goes through two ways in, the picture dialog and the assignment menu. A plain
// blocking open of the FIFO would wait for a writer, so the refusal has to come before any
// reading.
TEST(UnsafeFiles, APictureOrAssignmentFileThatIsNoPlainFileIsRefused)
{
    const SpecialFiles special;
    ASSERT_TRUE(special.made);
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    for (const QString &file : {special.zero, special.fifo}) {
        SCOPED_TRACE(file.toStdString());
        window.dialogs.messages.clear();
        // The answer is queued first because the click runs the dialog call and takes it at once.
        window.dialogs.openAnswers.push_back(file);
        ClickAt(f.ImgTargetMinimap, QPoint(5, 5));
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(window.dialogs.messages[0].text.contains(file)) << window.dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(window.dialogs.messages[0].text.contains(QStringLiteral("파일이 아니라 장치, 파이프 또는 소켓입니다")))
            << window.dialogs.messages[0].text.toStdString();
        EXPECT_EQ(f.ListColor->Count(), 4);

        window.dialogs.messages.clear();
        window.dialogs.openAnswers.push_back(file);
        // The entry is found by its position, so a change in the menu's order makes this step
        // trigger another one.
        f.AssignmentMenu()->actions()[1]->trigger();
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(window.dialogs.messages[0].text.contains(
            QStringLiteral("대입 파일 \"%1\"을(를) 읽을 수 없습니다: 파일이 아니라 장치, 파이프 또는 소켓입니다").arg(file)))
            << window.dialogs.messages[0].text.toStdString();
    }
}

TEST(UnsafeFiles, AWriteProtectedMapIsNotSavedOver)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QTemporaryDir maps;
    const QString mapPath = maps.path() + "/in.scx", locked = maps.path() + "/locked.scx";
    ASSERT_TRUE(MakeArchive(mapPath, {{"staredit\\scenario.chk", MakeScenario(4, 2, 4)}}));
    // The copy gets locked, not the map that is opened, so only the save meets the write
    // protection.
    ASSERT_TRUE(QFile::copy(mapPath, locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = FileBytes(locked);
    LoadPicture(window, data, FourColourPicture());
    window.dialogs.openAnswers.push_back(mapPath);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    // Each stage has to enable the button of the next, else the clicks below would do nothing and
    // the save would never be tried.
    ASSERT_TRUE(f.BtnConvert->isEnabled());
    ClickAt(f.BtnAutoFill, QPoint(5, 5));
    window.dialogs.messages.clear();
    ClickAt(f.BtnConvert, QPoint(5, 5));
    ASSERT_TRUE(f.BtnSave->isEnabled());
    window.dialogs.messages.clear();

    window.dialogs.saveAnswers.push_back(locked);
    ClickAt(f.BtnSave, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(window.dialogs.messages[0].text.contains(QStringLiteral("맵 \"%1\"에 저장할 수 없습니다: 쓰기 금지").arg(locked)))
        << window.dialogs.messages[0].text.toStdString();
    // Comparing the bytes also catches a save that reports the refusal after it has already
    // touched the file.
    EXPECT_EQ(FileBytes(locked), before);
}

} // namespace
