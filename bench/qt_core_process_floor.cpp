// The least a process with quorvel-cli's libraries does (Qt Core, StormLib, libpng): start,
// make the application object, end. map_convert_bench times it next to the convert command.
#include <QCoreApplication>
#include <StormLib.h>
#include <png.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // One call into each keeps them (and what they bring) among the loaded libraries.
    SFileGetLocale();
    return png_access_version_number() == 0 ? 1 : 0;
}
