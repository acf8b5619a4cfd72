#pragma once

#include "host/sdk/bitmap.h"

#include <filesystem>
#include <span>

namespace host {

/// 0xffRRGGBB. An alpha channel keeps its values in the blue byte.
using Pixel = std::uint32_t;

class Bitmap final : public sdk::BaseBitmap {
public:
    static constexpr int LONGEST_SIDE = 16384;

    bool Init(int newWidth, int newHeight, int depth, int flags) override;
    int GetBw() const override { return width; }
    int GetBh() const override { return height; }
    void Clear(int r, int g, int b) override;
    void SetPen(int r, int g, int b) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void SetPixel(int x, int y, int r, int g, int b) override;
    void GetPixel(int x, int y, std::uint16_t* r, std::uint16_t* g, std::uint16_t* b) const override;
    Bitmap* AddChannel(bool internal, bool straight) override;
    void SetAlphaPixel(sdk::BaseBitmap* channel, int x, int y, int value) override;
    void CopyTo(sdk::BaseBitmap* target) const override;

    /// Row after row, from the top.
    std::span<const Pixel> Pixels() const { return pixels; }
    /// The opacity of a pixel inside the bitmap: full where there is no alpha channel.
    int AlphaAt(int x, int y) const;

    struct Placement {
        int x = 0;
        int y = 0;
        int sourceX = 0;
        int sourceY = 0;
        int width = 0;
        int height = 0;
    };
    /// Both are clipped to this bitmap and to the source.
    void Paste(const Bitmap& source, const Placement& where);
    void Blend(const Bitmap& source, const Bitmap& sourceAlpha, int opacity, const Placement& where);

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Pixel* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    Placement Clipped(const Bitmap& source, const Placement& where) const;
    void ClippedLine(int x1, int y1, int x2, int y2);

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    Pixel pen = 0;
    std::unique_ptr<Bitmap> alpha; ///< Emptied by `Init`, never freed, so that clip maps stay valid.
};

class ClipMap final : public sdk::GeClipMap {
public:
    void Init(sdk::BaseBitmap* newBitmap, sdk::BaseBitmap* newAlpha) override;
    void BeginDraw() override { drawing = true; }
    void EndDraw() override { drawing = false; }
    void SetColor(int /*r*/, int /*g*/, int /*b*/, int /*alpha*/) override {}
    void SetDrawMode(int newMode, int newOpacity) override;
    void Blit(int x, int y, const sdk::GeClipMap& source, int sourceX, int sourceY, int width, int height,
              int flags) override;

private:
    Bitmap* bitmap = nullptr;
    Bitmap* alpha = nullptr;
    bool drawing = false;
    int mode = 0;
    int opacity = 0;
};

/// The picture in a PNG file, with its alpha channel; null when it cannot be read.
std::unique_ptr<Bitmap> LoadPng(const std::filesystem::path& file);

/// Throws Error when the file cannot be written.
void SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace host
