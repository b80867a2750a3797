// How long quorvel-cli convert takes, and how much memory, to refuse (or convert) damaged maps:
// every bit of the archive header flipped, forged sector sizes, table sizes and positions,
// random bytes changed anywhere, and cut-short files, all made here from a map made with
// StormLib (and the shared ladder map benzene.scx when it is beside the project). Each run is a
// process of its own; its wall time and peak resident memory come from wait4.
//
//   damaged_map_bench [--cli PATH] [--keep DIR] [--random N]
//
// Prints the outcome of every kind and the slowest and largest runs; the target is 1 s and
// 200 MB for each map. Runs are measured by GNU time (/usr/bin/time, Debian's "time").
#include "../tests/support/archive_fixture.h"
#include "../tests/support/scenario_fixture.h"
#include "assign/assignment_file.h"
#include "map/map_scenario.h"
#include "spawn_quietly.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

struct Mutant {
    QString kind;
    QString name;
    QByteArray bytes;
};

struct Outcome {
    QString kind, name;
    double seconds = 0;
    long peakKb = 0;
    int exitCode = -1;
    int signal = 0;
};

QByteArray WithWord(QByteArray bytes, int at, quint32 value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
    return bytes;
}

std::vector<Mutant> Mutants(const QString &source, const QByteArray &bytes, int randomCount)
{
    std::vector<Mutant> made;
    for (int bit = 0; bit < 32 * 8; ++bit) {
        QByteArray flipped = bytes;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        made.push_back({"header bit flipped", QStringLiteral("%1-bit%2").arg(source).arg(bit), flipped});
    }
    for (quint32 shift : {0x10u, 0x16u, 0x17u, 0x1Fu, 0x20u, 0xFFu, 0xFF03u})
        made.push_back(
            {"sector shift forged", QStringLiteral("%1-shift%2").arg(source).arg(shift, 0, 16), WithWord(bytes, 14, shift, 2)});
    for (quint32 count : {0x100000u, 0x1000000u, 0x0FFFFFFFu, 0xFFFFFFFFu}) {
        made.push_back(
            {"hash table size forged", QStringLiteral("%1-hash%2").arg(source).arg(count, 0, 16), WithWord(bytes, 24, count)});
        made.push_back(
            {"block table size forged", QStringLiteral("%1-blocks%2").arg(source).arg(count, 0, 16), WithWord(bytes, 28, count)});
    }
    for (quint32 at : {quint32(bytes.size()), quint32(bytes.size()) - 8, 0xFFFFFFF0u, 0u}) {
        made.push_back(
            {"table position forged", QStringLiteral("%1-hashat%2").arg(source).arg(at, 0, 16), WithWord(bytes, 16, at)});
        made.push_back(
            {"table position forged", QStringLiteral("%1-blockat%2").arg(source).arg(at, 0, 16), WithWord(bytes, 20, at)});
    }
    made.push_back({"header size forged", source + "-headersize", WithWord(bytes, 4, 0x40)});
    QRandomGenerator random(20240601);
    for (int i = 0; i < randomCount; ++i) {
        QByteArray changed = bytes;
        const int count = 1 + int(random.bounded(16));
        for (int j = 0; j < count; ++j)
            changed[qsizetype(random.bounded(quint32(changed.size())))] = char(random.bounded(256));
        made.push_back({"random bytes changed", QStringLiteral("%1-random%2").arg(source).arg(i), changed});
    }
    for (int part = 1; part < 10; ++part)
        made.push_back({"cut short", QStringLiteral("%1-cut%2").arg(source).arg(part), bytes.left(bytes.size() * part / 10)});
    return made;
}

// One run under GNU time, which reports the peak memory of the run alone (a process spawned
// from here would start its count at this process's own size).
Outcome Run(const QString &cli, const QStringList &args, const QString &report)
{
    std::vector<QByteArray> words{"/usr/bin/time", "-f", "%e %M %x", "-o", QFile::encodeName(report), QFile::encodeName(cli)};
    for (const QString &arg : args)
        words.push_back(QFile::encodeName(arg));
    Outcome outcome;
    if (!SpawnQuietly(words))
        return outcome;
    // "Command terminated by signal N" comes first when the run was killed; the figures last.
    const QList<QByteArray> lines = FileBytes(report).trimmed().split('\n');
    const QList<QByteArray> figures = lines.last().split(' ');
    if (figures.size() == 3) {
        outcome.seconds = figures[0].toDouble();
        outcome.peakKb = figures[1].toLong();
        outcome.exitCode = figures[2].toInt();
    }
    if (lines.first().startsWith("Command terminated by signal"))
        outcome.signal = lines.first().split(' ').last().toInt();
    return outcome;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto value = [&](const QString &name, const QString &fallback) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const QString cli = value("--cli", QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"));
    const int randomCount = value("--random", "300").toInt();
    QTemporaryDir temporary;
    const QDir folder(value("--keep", temporary.path()));
    QDir().mkpath(folder.path());

    // The source maps and, for each size, a picture and an assignment that covers it.
    std::vector<std::pair<QString, QByteArray>> sources;
    QByteArray scenario = MakeScenario(128, 128, 1);
    if (!MakeArchive(folder.filePath("made.scx"),
                     {{kScenarioNameInArchive, scenario}, {"staredit\\wav\\a.wav", QByteArray(60000, 'w')}})) {
        std::fprintf(stderr, "cannot make the source map\n");
        return 1;
    }
    sources.push_back({"made", FileBytes(folder.filePath("made.scx"))});
    const QString benzene = QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps/benzene.scx");
    if (QFileInfo::exists(benzene))
        sources.push_back({"benzene", FileBytes(benzene)});
    const ColorValue colour = MakeColorValue(200, 30, 30);
    WriteAssignmentFile(folder.filePath("assign.csv"), {{colour, "40", 0}});
    for (const int height : {128, 112}) {
        QImage picture(128, height, QImage::Format_RGB32);
        picture.fill(RgbOfColorValue(colour));
        picture.save(folder.filePath(QStringLiteral("picture-%1.png").arg(height)));
    }

    std::vector<Outcome> outcomes;
    for (const auto &[source, bytes] : sources) {
        const QString picture = folder.filePath(source == "benzene" ? "picture-112.png" : "picture-128.png");
        for (const Mutant &mutant : Mutants(source, bytes, randomCount)) {
            const QString map = folder.filePath(mutant.name + ".scx"), out = folder.filePath("out.scx");
            WriteBytes(map, mutant.bytes);
            QFile::remove(out);
            Outcome outcome =
                Run(cli, {"convert", "--picture", picture, "--map", map, "--out", out, "--assign", folder.filePath("assign.csv")},
                    folder.filePath("time.txt"));
            outcome.kind = mutant.kind;
            outcome.name = mutant.name;
            outcomes.push_back(outcome);
            if (!args.contains("--keep"))
                QFile::remove(map);
        }
    }

    struct Summary {
        int maps = 0, converted = 0, refused = 0, crashed = 0;
        double slowest = 0;
        long largestKb = 0;
    };
    std::map<QString, Summary> kinds;
    for (const Outcome &o : outcomes) {
        Summary &s = kinds[o.kind];
        ++s.maps;
        s.crashed += o.signal != 0 || o.exitCode < 0;
        s.converted += o.signal == 0 && o.exitCode == 0;
        s.refused += o.signal == 0 && o.exitCode > 0;
        s.slowest = std::max(s.slowest, o.seconds);
        s.largestKb = std::max(s.largestKb, o.peakKb);
    }
    std::printf("%-26s %6s %10s %8s %8s %10s %10s\n", "kind", "maps", "converted", "refused", "crashed", "slowest s", "peak MB");
    for (const auto &[kind, s] : kinds)
        std::printf("%-26s %6d %10d %8d %8d %10.3f %10.1f\n", qPrintable(kind), s.maps, s.converted, s.refused, s.crashed,
                    s.slowest, double(s.largestKb) / 1024);
    std::vector<Outcome> worst = outcomes;
    std::sort(worst.begin(), worst.end(), [](const Outcome &a, const Outcome &b) { return a.seconds > b.seconds; });
    std::printf("\nslowest:\n");
    for (size_t i = 0; i < std::min<size_t>(5, worst.size()); ++i)
        std::printf("  %-30s %8.3f s %8.1f MB exit %d signal %d\n", qPrintable(worst[i].name), worst[i].seconds,
                    double(worst[i].peakKb) / 1024, worst[i].exitCode, worst[i].signal);
    std::sort(worst.begin(), worst.end(), [](const Outcome &a, const Outcome &b) { return a.peakKb > b.peakKb; });
    std::printf("largest:\n");
    for (size_t i = 0; i < std::min<size_t>(5, worst.size()); ++i)
        std::printf("  %-30s %8.3f s %8.1f MB exit %d signal %d\n", qPrintable(worst[i].name), worst[i].seconds,
                    double(worst[i].peakKb) / 1024, worst[i].exitCode, worst[i].signal);
    return 0;
}
