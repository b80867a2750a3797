// Saves what an X display shows, cut to the windows on it (the server's root is black), once the
// picture has stopped changing: another program's window as its user sees it, for the README.
//   screen_grab OUTPUT.png
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect ShownArea(const QImage &screen)
{
    QRect area;
    for (int y = 0; y < screen.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_grab OUTPUT.png\n");
        return 2;
    }
    // The same picture a second apart, within half a minute.
    QImage last = Screen();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QThread::msleep(1000);
        const QImage now = Screen();
        if (now == last && !ShownArea(now).isEmpty())
            break;
        if (clock.elapsed() > 30000) {
            std::fprintf(stderr, "screen_grab: the screen did not settle on a window\n");
            return 1;
        }
        last = now;
    }
    if (!last.copy(ShownArea(last)).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "screen_grab: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
