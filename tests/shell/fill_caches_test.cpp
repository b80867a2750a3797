// The small caches and deferrals the automatic fill relies on.
#include "base/color_value.h"
#include "base/command_error.h"
#include "shell/color_tiles_cache.h"
#include "shell/deferred_texts.h"
#include "shell/window_drawing.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(ColorTilesCache, ReadsLikeTheTableAndStartsAfreshForOtherLines)
{
    ColorTilesCache cache;
    // A line holds the colour before "=", then the tile count, then the pairs parted by ";".
    // "5=2|1,3;4,3" gives colour 5 the count "2" and the tiles {1, 3} and {4, 3}.
    const TileTable first(QStringList{"5=2|1,3;4,3", "9=1|2,0"});
    EXPECT_EQ(cache.Read(first, 5).tiles, (QVector<TileEntry>{{1, 3}, {4, 3}}));
    EXPECT_EQ(cache.Read(first, 5).countText, "2");
    EXPECT_EQ(cache.Read(first, 9).tiles, (QVector<TileEntry>{{2, 0}}));

    // Same colour, new table (same text, then other text): read from the new lines.
    const TileTable second(QStringList{"5=1|7,8"});
    EXPECT_EQ(cache.Read(second, 5).tiles, (QVector<TileEntry>{{7, 8}}));
    TileTable edited = second;
    edited.replaceLines(QStringList{"5=1|6,8"});
    // The previous read was colour 5 as well, so a cache that compared the colour alone would
    // still answer {7, 8} here.
    EXPECT_EQ(cache.Read(edited, 5).tiles, (QVector<TileEntry>{{6, 8}}));
}

TEST(ColorTilesCache, FaultsComeBackEveryTimeAndNameTheirTable)
{
    ColorTilesCache cache;
    const TileTable table(QStringList{"5=3|1,3", "6=1|1;2"}, "a.db");
    // The second round asks again for colours the cache has already met; a fault reported on the
    // first read alone would be lost there.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(cache.Read(table, 5).fault, "타일 개수는 3인데 타일은 1개뿐입니다 (a.db 1번째 줄)");
        // A wrong count does not discard the tiles: the line promises 3, lists one, and that one
        // is still returned beside the fault.
        EXPECT_EQ(cache.Read(table, 5).tiles, (QVector<TileEntry>{{1, 3}}));
        EXPECT_EQ(cache.Read(table, 6).fault, "먼짓햇냐? 6");
        EXPECT_FALSE(cache.Read(table, 7).countRead) << "no line";
    }
    // The same lines read from another file name that file.
    const TileTable other(table.lines(), "b.db");
    // The lines equal those of the first table, so comparing lines alone would bring back the
    // fault text that names a.db.
    EXPECT_EQ(cache.Read(other, 5).fault, "타일 개수는 3인데 타일은 1개뿐입니다 (b.db 1번째 줄)");
}

TEST(DeferredTexts, HoldsTextsUntilFlushedAndReadsThemBack)
{
    QLineEdit edit(QStringLiteral("old"));
    edit.setMaxLength(6);
    QLabel label(QStringLiteral("?"));
    DeferredTexts texts;
    texts.Set(&edit, "now");
    EXPECT_EQ(edit.text(), "now") << "not deferring: at once";

    texts.SetDeferring(true);
    texts.Set(&edit, "ABCDEFGH");
    texts.Set(&label, "#123456");
    // A second text for the same widget replaces the waiting one, so "#123456" does not reach the
    // label.
    texts.Set(&label, "#654321");
    EXPECT_EQ(edit.text(), "now");
    EXPECT_EQ(label.text(), "?");
    EXPECT_EQ(texts.Text(&edit), "ABCDEF") << "cut as the edit cuts it";
    // Switching deferring off is itself the flush; no other call follows before the widgets show
    // their texts.
    texts.SetDeferring(false);
    EXPECT_EQ(edit.text(), "ABCDEF");
    EXPECT_EQ(label.text(), "#654321");
    EXPECT_EQ(texts.Text(&edit), "ABCDEF");
}

TEST(PaintSwatch, EqualsANewSwatchWhateverThePictureHeld)
{
    const ColorValue color = MakeColorValue(10, 200, 30);
    // The starting pictures are a null one, one of the swatch's size, and one of another size and
    // format.
    for (const QImage &before : {QImage(), QImage(34, 34, QImage::Format_RGB32), QImage(16, 16, QImage::Format_ARGB32)}) {
        QImage picture = before;
        if (!picture.isNull())
            picture.fill(Qt::white);
        // QImage shares its pixels between copies until one is written to, so painting has to
        // detach the picture or this copy would change too.
        const QImage kept = picture;
        PaintSwatch(picture, 34, 1, color);
        EXPECT_EQ(picture, Swatch(34, 1, color));
        EXPECT_EQ(picture.pixel(1, 1), qRgb(10, 200, 30));
        EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
        if (!kept.isNull()) {
            EXPECT_EQ(kept.pixel(1, 1), qRgb(255, 255, 255)) << "a shared copy is left alone";
        }
    }
}

} // namespace
