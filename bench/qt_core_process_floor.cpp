// The least a process with quorvel-cli's libraries does (Qt Core, StormLib, libpng, zlib and,
// where the build has it, ISA-L): start, make the application object, end. map_convert_bench
// times it next to the convert command.
#include <QCoreApplication>
#include <StormLib.h>
#include <png.h>
#include <zlib.h>
#ifdef QUORVEL_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // One call into each keeps them (and what they bring) among the loaded libraries.
    SFileGetLocale();
#ifdef QUORVEL_HAVE_ISAL
    isal_zstream stream;
    isal_deflate_init(&stream);
#endif
    return png_access_version_number() == 0 || zlibVersion() == nullptr ? 1 : 0;
}
