// The least a process linking Qt Gui does: start, make the application object and one image,
// end. map_convert_bench times it next to the convert command.
#include <QCoreApplication>
#include <QImage>
#include <StormLib.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QImage image(1, 1, QImage::Format_ARGB32);
    // One call keeps StormLib (and what it brings) among the loaded libraries.
    SFileGetLocale();
    return image.isNull() ? 1 : 0;
}
