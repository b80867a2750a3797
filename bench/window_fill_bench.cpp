// The automatic fill of the real main window, offscreen: 16384 distinct colours of a
// 128 × 128 picture on a palette of 256 colours.
#include "base/color_value.h"
#include "shell/application_setup.h"
#include "shell/owner_drawn_list.h"
#include "shell/quorvel_main.h"
#include "shell/user_dialogs.h"
#include "tileset/data_file.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class QuietDialogs : public UserDialogs {
public:
    MessageReply Message(const MessageRequest &) override { return MessageReply::Ok; }
    QString OpenFile(const FileDialogRequest &) override { return {}; }
    QString SaveFile(const FileDialogRequest &) override { return {}; }
    int ShowModal(QDialog &) override { return 0; }
};

void WriteDataSet(const QString &folder, int colors)
{
    QStringList table, hue;
    for (int k = 0; k < colors; ++k) {
        const ColorValue color = MakeColorValue((k * 37) % 256, (k * 91 + 40) % 256, (k * 53 + 7) % 256);
        QStringList entries;
        for (int j = 0; j < k % 6 + 1; ++j)
            entries << QStringLiteral("%1,%2").arg(j).arg(k);
        table << QStringLiteral("%1=%2|%3").arg(color).arg(entries.size()).arg(entries.join(QLatin1Char(';')));
        hue << QString::number(color);
    }
    WriteDataFile(folder + "Jungletable.db", table);
    WriteDataFile(folder + "Jungle_hue.db", hue);
    WriteDataFile(folder + "Jungle_lumina.db", hue);
}

QImage DistinctColours()
{
    QImage picture(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int i = y * 128 + x;
            picture.setPixel(x, y, qRgb((i * 7) & 255, (i >> 3) & 255, ((i >> 8) * 13) & 255));
        }
    return picture;
}

void BM_WindowAutoFill(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    WriteDataSet(folder, int(state.range(0)));
    const QString picturePath = folder + "target.png";
    DistinctColours().save(picturePath);
    QuietDialogs dialogs;
    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(dir.path(), folder);
    options.dialogs = &dialogs;
    TForm1 form(options);
    form.show();
    QCoreApplication::processEvents();
    form.LoadTargetPicture(picturePath);
    if (form.ListColor->Count() != 16384)
        state.SkipWithError("the picture does not have 16384 colours");
    for (auto _ : state) {
        form.AutoFillAssignments();
    }
    state.counters["rows"] = form.ListColor->Count();
}

} // namespace

BENCHMARK(BM_WindowAutoFill)->Arg(200)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
