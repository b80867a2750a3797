/*
 * Makes small pictures of coloured blocks and encodes them with GraphicsMagick in memory. A test
 * passes one of the colour lists to BlockPicture, then gives the picture to WriteWithMagick with a
 * coder name and optional settings, and gets the file's bytes back.
 */
#include "magick_fixture.h"

#include <Magick++.h>
#include <mutex>

PixelGrid BlockPicture(const std::vector<Rgb> &colours, int across, int side)
{
    // Rounds up so that a part-filled last row has its place: 8 colours at 4 across give 2 rows, 9
    // give 3. across must not be 0.
    const int down = (int(colours.size()) + across - 1) / across;
    PixelGrid picture(across * side, down * side);
    for (size_t i = 0; i < colours.size(); ++i)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                picture.setPixel(int(i % across) * side + x, int(i / across) * side + y, colours[i]);
    return picture;
}

std::vector<Rgb> OpaqueColours()
{
    return {MakeRgb(255, 0, 0), MakeRgb(0, 255, 0),   MakeRgb(0, 0, 255),    MakeRgb(255, 255, 255),
            MakeRgb(0, 0, 0),   MakeRgb(128, 64, 32), MakeRgb(10, 200, 150), MakeRgb(250, 250, 5)};
}

std::vector<Rgb> TranslucentColours()
{
    const std::vector<Rgb> opaque = OpaqueColours();
    // One alpha for each opaque colour, in the same order; the list must be at least as long as
    // that one.
    const int alphas[] = {128, 64, 200, 1, 255, 0, 100, 30};
    std::vector<Rgb> colours;
    for (size_t i = 0; i < opaque.size(); ++i)
        colours.push_back((opaque[i] & 0x00FFFFFFu) | (Rgb(alphas[i]) << 24));
    return colours;
}

std::vector<Rgb> GreyColours()
{
    return {MakeRgb(0, 0, 0),       MakeRgb(29, 29, 29),    MakeRgb(76, 76, 76),    MakeRgb(128, 128, 128),
            MakeRgb(150, 150, 150), MakeRgb(200, 200, 200), MakeRgb(226, 226, 226), MakeRgb(255, 255, 255)};
}

std::vector<Rgb> BlackAndWhite()
{
    return {MakeRgb(0, 0, 0),       MakeRgb(255, 255, 255), MakeRgb(255, 255, 255), MakeRgb(0, 0, 0),
            MakeRgb(255, 255, 255), MakeRgb(0, 0, 0),       MakeRgb(0, 0, 0),       MakeRgb(255, 255, 255)};
}

QByteArray WriteWithMagick(const PixelGrid &picture, const std::string &coder, const std::function<void(Magick::Image &)> &adjust)
{
    // GraphicsMagick is set up once per process, however many pictures are written.
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
    bool translucent = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            translucent = translucent || (picture.pixel(x, y) >> 24) != 0xFF;
    // A pixel is 0xAARRGGBB, which lies in little-endian memory as blue, green, red, alpha, hence
    // "BGRA".
    Magick::Image image(picture.width(), picture.height(), "BGRA", Magick::CharPixel, picture.constBits());
    // The alpha channel is on only if some pixel is not fully opaque, so opaque pictures are
    // written without one.
    image.matte(translucent);
    if (adjust)
        adjust(image);
    image.magick(coder);
    Magick::Blob blob;
    image.write(&blob);
    // Copies the bytes, because the blob goes away on return.
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}
