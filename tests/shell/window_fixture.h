#pragma once

#include "assign/random_tile.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/quorvel_main.h"
#include "shell/radio_group.h"
#include "shell/tile_list_view.h"
#include "shell/user_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Answers the window's questions from a script and records what it was asked.
class ScriptedDialogs : public UserDialogs {
public:
    MessageReply Message(const MessageRequest &request) override;
    QString OpenFile(const FileDialogRequest &request) override;
    QString SaveFile(const FileDialogRequest &request) override;
    int ShowModal(QDialog &dialog) override;

    std::vector<MessageRequest> messages;
    std::function<int(QDialog &)> onModal; // inspects the dialog; empty: returns 1 (OK)
    int modalCount = 0;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::deque<MessageReply> replies; // empty: Ok, No for a question, Cancel for unsaved work
    std::deque<QString> openAnswers;  // empty: cancel
    std::deque<QString> saveAnswers;
};

// A small data folder made for one test: Jungle with 20 colours, a tile sheet whose tile
// squares each have their own colour, and Desert with 16 colours and no sheets.
class TestData {
public:
    TestData();
    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString ProgramFolder() const { return m_program.path() + QLatin1Char('/'); }
    QString Path(const QString &name) const { return Folder() + name; }
    void Write(const QString &name, const QStringList &lines) const;
    void Remove(const QString &name) const;

    static quint32 JungleColor(int k);           // k from 0 to 19
    static int JungleTileCount(int k);           // tiles of colour k: group k, indexes 0..count-1
    static quint32 DesertColor(int k);           // k from 0 to 15
    static QRgb TilePixel(int index, int group); // the colour of that tile's square on the sheet

    QString WritePicture(const QString &name, const QImage &picture) const;

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_program;
};

// The window over a test data folder, with scripted dialogs.
struct WindowUnderTest {
    explicit WindowUnderTest(const TestData &data);
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

QRgb RgbOf(quint32 colorValue);

// A 4 × 2 picture: Jungle colours 0, 3 and 7 in its first three columns, and in its last one
// kForeignColour, which the tileset does not have.
inline const quint32 kForeignColour = 1 + 256 * 2 + 65536 * 3;
QImage FourColourPicture();

void ClickAt(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// Chooses the picture through a left click on the target picture and the scripted dialog.
QString LoadPicture(WindowUnderTest &window, const TestData &data, const QImage &picture, const QString &name = "target.png");

// Draws the given values in turn (each taken modulo n); reseeding changes nothing.
class SequenceRandom : public RandomSource {
public:
    explicit SequenceRandom(std::vector<int> values) : m_values(std::move(values)) {}
    void reseedFromClock() override {}
    int next(int n) override
    {
        if (n <= 0)
            return 0;
        return m_values[m_position++ % m_values.size()] % n;
    }

private:
    std::vector<int> m_values;
    size_t m_position = 0;
};
