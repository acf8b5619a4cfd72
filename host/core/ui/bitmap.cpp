/*
 * Keeps pictures as packed 32-bit pixels, draws, pastes and blends them, and reads and writes them
 * as PNG. Rectangles go through Clipped first, which is why the row loops of Paste and Blend check
 * no bounds. An alpha channel is a second Bitmap owned by the first: Init empties it, and
 * AddChannel sizes it to match. A ClipMap points at bitmaps it does not own and chooses between
 * Paste and Blend.
 */
#include "host/core/ui/bitmap.h"

#include "host/core/system/files.h"
#include "host/core/system/text.h"
#include "host/sdk/codes.h"

#include <cmath>
#include <stb_image.h>
#include <stb_image_write.h>

namespace host {
namespace {

using sdk::CHANNEL_MAX;

Pixel Pack(int r, int g, int b)
{
    // Clamping keeps a value such as 300 from spilling into the neighbouring byte.
    const auto byte = [](int value) { return static_cast<Pixel>(std::clamp(value, 0, CHANNEL_MAX)); };
    return 0xff000000 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

std::uint8_t Red(Pixel pixel)
{
    return static_cast<std::uint8_t>(pixel >> 16);
}

std::uint8_t Green(Pixel pixel)
{
    return static_cast<std::uint8_t>(pixel >> 8);
}

std::uint8_t Blue(Pixel pixel)
{
    return static_cast<std::uint8_t>(pixel);
}

/// from + (to - from) * share / 255, rounded to nearest. The divisor is odd, so there are no ties.
int Mix(int from, int to, int share)
{
    // From 0 to 100 with share 201, 20100 / 255 is 78.8; the added 127 makes the integer division
    // give 79.
    return (from * (CHANNEL_MAX - share) + to * share + CHANNEL_MAX / 2) / CHANNEL_MAX;
}

/// Trims one axis of a rectangle to what lies in both the target and the source.
void ClipAxis(int& at, int& sourceAt, int& length, std::int64_t size, std::int64_t sourceSize)
{
    // 64 bits keep the negations and differences from overflowing. With at -3, sourceAt 0, length
    // 10, size 5 and sourceSize 20, begin is 3 and end is 8, which leaves at 0, sourceAt 3 and
    // length 5.
    const auto begin = std::max<std::int64_t>({0, -std::int64_t{at}, -std::int64_t{sourceAt}});
    const auto end = std::min<std::int64_t>({length, size - at, sourceSize - sourceAt});
    // This also catches a negative length.
    if (end <= begin) {
        at = sourceAt = length = 0;
        return;
    }
    at = static_cast<int>(at + begin);
    sourceAt = static_cast<int>(sourceAt + begin);
    length = static_cast<int>(end - begin);
}

} // namespace

bool Bitmap::Init(int newWidth, int newHeight, int depth, int /*flags*/)
{
    // Tested before anything changes, so a refused call leaves the picture as it was.
    if (depth != sdk::DEPTH_RGB || std::min(newWidth, newHeight) < 0 ||
        std::max(newWidth, newHeight) > LONGEST_SIDE)
        return false;
    width = newWidth;
    height = newHeight;
    pixels.assign(static_cast<std::size_t>(width) * height, Pack(0, 0, 0));
    // AlphaAt reports full opacity from here until AddChannel sizes the channel again.
    if (alpha)
        alpha->Init(0, 0, depth, 0);
    return true;
}

void Bitmap::Clear(int r, int g, int b)
{
    std::fill(pixels.begin(), pixels.end(), Pack(r, g, b));
}

void Bitmap::SetPen(int r, int g, int b)
{
    pen = Pack(r, g, b);
}

void Bitmap::Line(int x1, int y1, int x2, int y2)
{
    // The loop below writes through a bare pointer without checks, which holds only while both
    // ends, and so all pixels between them, are inside.
    if (!Contains(x1, y1) || !Contains(x2, y2)) {
        ClippedLine(x1, y1, x2, y2);
        return;
    }
    int steps = std::abs(x2 - x1);
    int sideSteps = std::abs(y2 - y1);
    std::ptrdiff_t forward = x2 < x1 ? -1 : 1;
    // Both strides are pointer offsets: one pixel along a row, or a whole row up or down.
    std::ptrdiff_t sideways = y2 < y1 ? -width : width;
    if (sideSteps > steps) {
        std::swap(steps, sideSteps);
        std::swap(forward, sideways);
    }
    const Pixel colour = pen;
    Pixel* at = Row(y1) + x1;
    *at = colour;
    // The error gathers the sideways share of each step and turns when it reaches a full one. From
    // (0,0) to (4,2) it starts at 2, and the line passes (1,1), (2,1) and (3,2).
    for (int step = 0, error = steps / 2; step < steps; ++step) {
        error += sideSteps;
        const bool turns = error >= steps;
        error -= turns ? steps : 0;
        at += forward + (turns ? sideways : 0);
        *at = colour;
    }
}

// Visits only the rows or columns of the bitmap, however far out the ends lie.
void Bitmap::ClippedLine(int x1, int y1, int x2, int y2)
{
    // Taken in double, because the difference of two far-off ends may not fit an int.
    const bool steep = std::abs(double(y2) - y1) > std::abs(double(x2) - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    // After the swap x is the longer axis, so equal values mean that both ends are the same point.
    const double slope = x1 == x2 ? 0.0 : (double(y2) - y1) / (double(x2) - x1);
    const int last = std::min(std::max(x1, x2), (steep ? height : width) - 1);
    for (int along = std::max(std::min(x1, x2), 0); along <= last; ++along) {
        const int across = sdk::ToInt(y1 + std::round(slope * (double(along) - x1)));
        const int x = steep ? across : along;
        const int y = steep ? along : across;
        if (Contains(x, y))
            Row(y)[x] = pen;
    }
}

void Bitmap::SetPixel(int x, int y, int r, int g, int b)
{
    if (Contains(x, y))
        Row(y)[x] = Pack(r, g, b);
}

void Bitmap::GetPixel(int x, int y, std::uint16_t* r, std::uint16_t* g, std::uint16_t* b) const
{
    // A pixel outside the bitmap reads as black.
    const Pixel pixel = Contains(x, y) ? Row(y)[x] : 0;
    *r = Red(pixel);
    *g = Green(pixel);
    *b = Blue(pixel);
}

Bitmap* Bitmap::AddChannel(bool /*internal*/, bool /*straight*/)
{
    if (!alpha)
        alpha = std::make_unique<Bitmap>();
    // Every value starts at 0, fully transparent, until it is written. A channel that exists
    // already is cleared but keeps its address.
    alpha->Init(width, height, sdk::DEPTH_RGB, 0);
    return alpha.get();
}

void Bitmap::SetAlphaPixel(sdk::BaseBitmap* channel, int x, int y, int value)
{
    if (channel)
        channel->SetPixel(x, y, 0, 0, value);
}

int Bitmap::AlphaAt(int x, int y) const
{
    return alpha && alpha->Contains(x, y) ? Blue(alpha->Row(y)[x]) : CHANNEL_MAX;
}

void Bitmap::CopyTo(sdk::BaseBitmap* target) const
{
    // The target has to be a Bitmap. Its pen stays as it is.
    auto& copy = static_cast<Bitmap&>(*target);
    // The size has to be set before AddChannel, which takes the channel's size from it.
    copy.width = width;
    copy.height = height;
    copy.pixels = pixels;
    if (alpha)
        alpha->CopyTo(copy.AddChannel(true, false));
    else if (copy.alpha)
        copy.alpha->Init(0, 0, sdk::DEPTH_RGB, 0);
}

Bitmap::Placement Bitmap::Clipped(const Bitmap& source, const Placement& where) const
{
    Placement clipped = where;
    ClipAxis(clipped.x, clipped.sourceX, clipped.width, width, source.width);
    ClipAxis(clipped.y, clipped.sourceY, clipped.height, height, source.height);
    return clipped;
}

void Bitmap::Paste(const Bitmap& source, const Placement& where)
{
    const Placement area = Clipped(source, where);
    for (int row = 0; row < area.height; ++row)
        std::copy_n(source.Row(area.sourceY + row) + area.sourceX, area.width, Row(area.y + row) + area.x);
}

void Bitmap::Blend(const Bitmap& source, const Bitmap& sourceAlpha, int opacity, const Placement& where)
{
    // The second pass trims to the alpha bitmap as well, so an emptied one blends nothing.
    const Placement area = Clipped(sourceAlpha, Clipped(source, where));
    for (int row = 0; row < area.height; ++row) {
        const Pixel* from = source.Row(area.sourceY + row) + area.sourceX;
        const Pixel* cover = sourceAlpha.Row(area.sourceY + row) + area.sourceX;
        Pixel* to = Row(area.y + row) + area.x;
        for (int i = 0; i < area.width; ++i) {
            // Coverage and opacity multiply: 128 and 128 give a share of 64. Share 0 keeps the
            // target pixel and 255 replaces it.
            const int share = Mix(0, Blue(cover[i]), opacity);
            to[i] = Pack(Mix(Red(to[i]), Red(from[i]), share), Mix(Green(to[i]), Green(from[i]), share),
                         Mix(Blue(to[i]), Blue(from[i]), share));
        }
    }
}

void ClipMap::Init(sdk::BaseBitmap* newBitmap, sdk::BaseBitmap* newAlpha)
{
    // Only the pointers are kept, so both bitmaps must live as long as the clip map uses them.
    // Either may be null.
    bitmap = static_cast<Bitmap*>(newBitmap);
    alpha = static_cast<Bitmap*>(newAlpha);
}

void ClipMap::SetDrawMode(int newMode, int newOpacity)
{
    mode = newMode;
    opacity = std::clamp(newOpacity, 0, CHANNEL_MAX);
}

void ClipMap::Blit(int x, int y, const sdk::GeClipMap& source, int sourceX, int sourceY, int width,
                   int height, int /*flags*/)
{
    const auto& from = static_cast<const ClipMap&>(source);
    // Only the target has to be between BeginDraw and EndDraw; the source is not asked.
    if (!drawing || !bitmap || !from.bitmap)
        return;
    const Bitmap::Placement where{x, y, sourceX, sourceY, width, height};
    // Without a source alpha, blending falls back to a plain copy and the opacity has no effect.
    if (mode == sdk::DRAW_MODE_BLEND && from.alpha)
        bitmap->Blend(*from.bitmap, *from.alpha, opacity, where);
    else
        bitmap->Paste(*from.bitmap, where);
}

std::unique_ptr<Bitmap> LoadPng(const std::filesystem::path& file)
{
    int width = 0;
    int height = 0;
    // Asking for four channels fixes the layout whatever the file holds; a picture without alpha
    // comes out fully opaque.
    const std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &width, &height, nullptr, STBI_rgb_alpha), stbi_image_free);
    auto bitmap = std::make_unique<Bitmap>();
    if (!data || !bitmap->Init(width, height, sdk::DEPTH_RGB, 0))
        return nullptr;
    // This has to follow Init, which sets the size the channel takes over.
    Bitmap* const channel = bitmap->AddChannel(true, false);
    const stbi_uc* rgba = data.get();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgba += STBI_rgb_alpha) {
            bitmap->SetPixel(x, y, rgba[0], rgba[1], rgba[2]);
            bitmap->SetAlphaPixel(channel, x, y, rgba[3]);
        }
    return bitmap;
}

void SavePng(const Bitmap& bitmap, const std::filesystem::path& file)
{
    std::vector<std::uint8_t> rgb;
    // Three bytes a pixel: the alpha channel is not saved.
    rgb.reserve(STBI_rgb * bitmap.Pixels().size());
    for (const Pixel pixel : bitmap.Pixels())
        rgb.insert(rgb.end(), {Red(pixel), Green(pixel), Blue(pixel)});

    std::string png;
    // The PNG is gathered in memory first, so a failed encoding leaves the file on disk untouched.
    const auto collect = [](void* target, void* bytes, int count) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), count);
    };
    if (!stbi_write_png_to_func(collect, &png, bitmap.GetBw(), bitmap.GetBh(), STBI_rgb, rgb.data(), 0))
        throw Error(file.string() + ": cannot be written: out of memory");
    ReplaceFile(file, png);
}

} // namespace host
