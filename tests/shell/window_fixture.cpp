/*
 * Runs the real main window without a person at it. A TestData fills temporary folders with
 * tables, palettes and a sheet, a WindowUnderTest opens the form over them, and clicks then reach
 * its widgets as mouse events. What the form asks goes to ScriptedDialogs, which takes answers
 * from queues and records the requests. Changes to the data files belong before the window is
 * made, answers before the click that needs them, and the TestData must outlive the window because
 * its folders go with it.
 */
#include "window_fixture.h"

#include "base/color_value.h"
#include "tileset/data_file.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

// Replies are taken in order whatever the buttons are, so one unexpected message shifts the
// replies after it.
MessageReply ScriptedDialogs::Message(const MessageRequest &request)
{
    messages.push_back(request);
    if (!replies.empty()) {
        const MessageReply reply = replies.front();
        replies.pop_front();
        return reply;
    }
    switch (request.buttons) {
    case MessageButtons::YesNo: return MessageReply::No;
    case MessageButtons::SaveDiscardCancel: return MessageReply::Cancel;
    case MessageButtons::Ok: break;
    }
    return MessageReply::Ok;
}

QString ScriptedDialogs::OpenFile(const FileDialogRequest &request)
{
    openRequests.push_back(request);
    if (openAnswers.empty())
        return {};
    const QString answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::SaveFile(const FileDialogRequest &request)
{
    saveRequests.push_back(request);
    if (saveAnswers.empty())
        return {};
    const QString answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

int ScriptedDialogs::ShowModal(QDialog &dialog)
{
    ++modalCount;
    return onModal ? onModal(dialog) : 1;
}

QRgb RgbOf(quint32 colorValue)
{
    return RgbOfColorValue(colorValue);
}

quint32 TestData::JungleColor(int k)
{
    return MakeColorValue(10 * k + 5, 200 - 7 * k, 3 * k + 1);
}

// Colour 7 gets 2 + 1 + 8 = 11 tiles, more than one row of eight in the view; the others get 1 to
// 5.
int TestData::JungleTileCount(int k)
{
    return k % 5 + 1 + (k == 7 ? 8 : 0); // colour 7 has 10 tiles
}

quint32 TestData::DesertColor(int k)
{
    return MakeColorValue(250 - 9 * k, 180, 40 + 5 * k);
}

// Index 0 to 15 gives 0 to 240 and group 0 to 19 gives 0 to 190, so no two squares share a colour
// and no channel overflows.
QRgb TestData::TilePixel(int index, int group)
{
    return qRgb(index * 16, group * 10, 77);
}

TestData::TestData()
{
    QStringList table, hue, lumina;
    for (int k = 0; k < 20; ++k) {
        QStringList entries;
        for (int j = 0; j < JungleTileCount(k); ++j)
            entries << QStringLiteral("%1,%2").arg(j).arg(k);
        // Colour 3 becomes its value followed by =4|0,3;1,3;2,3;3,3, that is a count and then
        // index,group pairs.
        table << QStringLiteral("%1=%2|%3").arg(JungleColor(k)).arg(entries.size()).arg(entries.join(QLatin1Char(';')));
        hue << QString::number(JungleColor(k));
        // Prepending makes this list the reverse of the hue list, so the order shows which file a
        // palette came from.
        lumina.prepend(QString::number(JungleColor(k)));
    }
    Write(QStringLiteral("Jungletable.db"), table);
    Write(QStringLiteral("Jungle_hue.db"), hue);
    Write(QStringLiteral("Jungle_lumina.db"), lumina);

    // Sixteen squares of 32 pixels across and one row for each group: index 2 of group 3 starts at
    // x 64, y 96.
    QImage sheet(512, 20 * 32, QImage::Format_RGB32);
    for (int group = 0; group < 20; ++group)
        for (int index = 0; index < 16; ++index)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    sheet.setPixel(32 * index + x, 32 * group + y, TilePixel(index, group));
    sheet.save(Path(QStringLiteral("Jungle_01.png")));

    QStringList desertTable, desertHue;
    for (int k = 0; k < 16; ++k) {
        desertTable << QStringLiteral("%1=1|0,%2").arg(DesertColor(k)).arg(k + 40);
        desertHue << QString::number(DesertColor(k));
    }
    Write(QStringLiteral("Deserttable.db"), desertTable);
    Write(QStringLiteral("Desert_hue.db"), desertHue);
    Write(QStringLiteral("Desert_lumina.db"), desertHue);
}

void TestData::Write(const QString &name, const QStringList &lines) const
{
    WriteDataFile(Path(name), lines);
}

void TestData::Remove(const QString &name) const
{
    QFile::remove(Path(name));
}

QString TestData::WritePicture(const QString &name, const QImage &picture) const
{
    const QString path = m_program.path() + QLatin1Char('/') + name;
    picture.save(path);
    return path;
}

WindowUnderTest::WindowUnderTest(const TestData &data)
{
    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(data.ProgramFolder(), data.Folder());
    options.dialogs = &dialogs;
    form = std::make_unique<TForm1>(options);
    // A form that did not start is left hidden, and the test can still read its messages.
    if (form->Started()) {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
}

void ClickAt(QWidget *widget, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseClick(widget, button, Qt::NoModifier, pos);
}

QImage FourColourPicture()
{
    QImage picture(4, 2, QImage::Format_RGB32);
    const quint32 colors[] = {TestData::JungleColor(0), TestData::JungleColor(3), TestData::JungleColor(7), kForeignColour};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.setPixel(x, y, RgbOf(colors[x]));
    return picture;
}

QString LoadPicture(WindowUnderTest &window, const TestData &data, const QImage &picture, const QString &name)
{
    const QString path = data.WritePicture(name, picture);
    window.dialogs.openAnswers.push_back(path);
    ClickAt(window.form->ImgTargetMinimap, QPoint(5, 5));
    return path;
}
