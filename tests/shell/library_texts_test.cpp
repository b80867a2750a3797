// The libraries' refusals, written in English, in the Korean window: every box says it in
// Korean, the file's name kept.
#include "window_fixture.h"

#include "../support/archive_fixture.h"
#include "../support/test_files.h"

#include "shell/library_texts.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three English words in a row, outside the file's path.
bool HasEnglishSentence(QString text, const QString &path)
{
    // Messages show the path with native separators, so it is removed in that form. Otherwise
    // words in a folder or file name could count as an English sentence.
    text.remove(QDir::toNativeSeparators(path));
    // Each word needs two letters or more and a single space between them, with one punctuation
    // mark allowed before it. "No space left" matches; a lone "PNG" or "MPQ" among Korean words
    // does not. Being static, the pattern is built once.
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{2,}[,;:]? [A-Za-z]{2,}[,;:]? [A-Za-z]{2,}"));
    return text.contains(words);
}

QByteArray Png(const QImage &picture)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore has to be declared first and outlive
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(LibraryTexts, TheKoreanWindowShowsTheLibrariesRefusalsInKorean)
{
    TestData data;
    // The table is removed before the window is built, and the complaint is expected when the
    // second case chooses the tileset that needs it.
    data.Remove("Deserttable.db");
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QTemporaryDir files;
    const QString notAMap = files.path() + "/notes.scm";
    ASSERT_TRUE(WriteBytes(notAMap, QByteArray("these are notes, no archive\n").repeated(40)));
    const QByteArray png = Png(FourColourPicture());
    const QString damaged = files.path() + "/cut.png";
    // A PNG ends with a 12-byte closing chunk, so cutting 20 bytes also takes 8 from the chunk
    // before it. The signature at the start stays, so the file is still recognised as a PNG.
    ASSERT_TRUE(WriteBytes(damaged, png.first(png.size() - 20)));
    const QString drawing = files.path() + "/drawing.wmf";
    ASSERT_TRUE(WriteBytes(drawing, QByteArray("\xd7\xcd\xc6\x9a", 4) + QByteArray(40, 0)));
    // BtnOpen is disabled in a window as it starts, so a picture is loaded before the first case
    // clicks it.
    LoadPicture(window, data, FourColourPicture());

    // The cases run in this order in one window. A step that opens a file queues its dialog answer
    // before the click, because the click is what asks for it.
    const struct {
        const char *what;
        std::function<void()> step;
        QString file;
        const char *korean; // a piece of the Korean text
    } cases[] = {
        {"a file that is no MPQ archive",
         [&] {
             window.dialogs.openAnswers.push_back(notAMap);
             ClickAt(f.BtnOpen, QPoint(5, 5));
         },
         notAMap, "MPQ 아카이브가 들어 있지 않아"},
        {"a missing table file", [&] { ClickAt(f.RadioGroup2->Item(5), QPoint(5, 5)); }, data.Path("Deserttable.db"),
         "읽을 수 없습니다"},
        {"a damaged picture",
         [&] {
             window.dialogs.openAnswers.push_back(damaged);
             ClickAt(f.ImgTargetMinimap, QPoint(5, 5));
         },
         damaged, "그림이 손상되었거나 잘렸습니다"},
        {"a drawing",
         [&] {
             window.dialogs.openAnswers.push_back(drawing);
             ClickAt(f.ImgTargetMinimap, QPoint(5, 5));
         },
         drawing, "도면"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first leaves just this step's messages, so texts from start-up or an earlier
        // case cannot satisfy the checks.
        window.dialogs.messages.clear();
        c.step();
        // Exactly one box is expected, and the check is fatal because the first message is read
        // right after it.
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        const QString text = window.dialogs.messages[0].text;
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(c.file))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.korean))) << text.toStdString();
        EXPECT_FALSE(HasEnglishSentence(text, c.file)) << text.toStdString();
    }
}

// How the catalogue fills in: each placeholder's text is shown in turn, one pass, line by
// line; what it does not know stays as it is.
TEST(LibraryTexts, PlaceholdersAreShownInTurnAndUnknownTextsStay)
{
    // In the "m %1.scm" row the file name itself looks like a placeholder and must come through
    // untouched; filling in with repeated arg() calls would replace it. The PNG and BMP rows
    // differ in one word, which is enough to leave the second untranslated. The row that begins in
    // Korean keeps its first line while the second is translated, and in the TMPDIR row the
    // system's own "No space left on device" is translated inside the longer sentence.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"Cannot load the picture \"/a/b.png\": the picture is damaged: the Photoshop file ends early",
         QStringLiteral("그림 \"/a/b.png\"을(를) 불러올 수 없습니다: 그림이 손상되었습니다: Photoshop 파일이 일찍 끝납니다")},
        {"Cannot open the map \"m %1.scm\": it is not an MPQ archive or its header is damaged; use an undamaged copy of the map",
         QStringLiteral("맵을 열 수 없습니다 \"m %1.scm\": MPQ 아카이브가 아니거나 헤더가 손상되었습니다; 손상되지 않은 맵 "
                        "사본을 쓰십시오")},
        {"its name says PNG, but it is not a PNG picture, nor one of another format Quorvel reads",
         QStringLiteral("이름은 PNG이지만 PNG 그림이 아니고, Quorvel이 읽는 다른 형식의 그림도 아닙니다")},
        {"its name says PNG, but it is not a BMP picture, nor one of another format Quorvel reads",
         "its name says PNG, but it is not a BMP picture, nor one of another format Quorvel reads"},
        {QStringLiteral("맵이 열리지 않았습니다.\nthe map \"x.scm\" holds no staredit\\scenario.chk; open another map"),
         QStringLiteral("맵이 열리지 않았습니다.\n맵 \"x.scm\"에 staredit\\scenario.chk가 없습니다; 다른 맵을 여십시오")},
        // Two placeholders side by side are one text.
        {"Cannot take \"a.chk\" out of the map \"m.scm\": writing it into \"/t\" failed: No space left on device; free some "
         "space there (or point TMPDIR at another folder) and try again",
         QStringLiteral(
             "맵 \"m.scm\"에서 \"a.chk\"을(를) 꺼낼 수 없습니다: \"/t\"에 쓰지 못했습니다: 장치에 남은 공간이 없습니다; 그곳의 "
             "공간을 비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오")},
        {"something no library says", "something no library says"},
        {"", ""},
    };
    // Each failure is reported with its English input and does not stop the loop, so one run shows
    // all the rows that break.
    for (const auto &c : cases)
        EXPECT_EQ(ShownLibraryText(c.text), c.shown) << c.text.toStdString();
}
