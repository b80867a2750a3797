#include "shell/screenshot.h"

#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

namespace {

// Answers every question silently; the screenshot run asks nobody.
class SilentDialogs : public UserDialogs {
public:
    MessageReply Message(const MessageRequest &request) override
    {
        if (request.icon == MessageIcon::Error || request.icon == MessageIcon::Warning)
            QTextStream(stderr) << request.text << '\n';
        if (request.buttons == MessageButtons::SaveDiscardCancel)
            return MessageReply::Discard;
        return request.buttons == MessageButtons::YesNo ? MessageReply::No : MessageReply::Ok;
    }
    QString OpenFile(const FileDialogRequest &) override { return {}; }
    QString SaveFile(const FileDialogRequest &) override { return {}; }
    int ShowModal(QDialog &) override { return 0; }
};

} // namespace

int TakeScreenshot(const TForm1::Options &options, const QString &picturePath, const QString &outputPath)
{
    SilentDialogs dialogs;
    TForm1::Options silent = options;
    silent.dialogs = &dialogs;
    TForm1 form(silent);
    if (!form.Started())
        return 1;
    form.show();
    QCoreApplication::processEvents();
    if (!picturePath.isEmpty()) {
        if (!form.Run([&] { form.LoadTargetPicture(picturePath); }))
            return 1;
        form.Run([&] { form.AutoFillAssignments(); });
        // Show the selected row's colour, its tiles and a tile, as a user's clicks on the list's
        // row would: the tile stays one of the row's own colour.
        form.Run([&] {
            form.ListTile->setFocus();
            form.ImgPaletteClick(form.ImgPalette);
            form.ImgTilesClick(form.ImgTiles);
        });
    }
    QCoreApplication::processEvents();
    if (!form.grab().toImage().save(outputPath)) {
        QTextStream(stderr) << "Cannot write " << outputPath << '\n';
        return 1;
    }
    return 0;
}
