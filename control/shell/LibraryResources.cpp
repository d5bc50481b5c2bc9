// The resources the library carries, exported as its resource table: the toolbox picture,
// bitmap 30000, a 16 x 15 grid icon in the 16 standard colours (header row, fixed column,
// one row in the grid's first row colour), stored as a 4-bit device-independent bitmap.
#include "control/shell/HalvernGridIds.h"
#include "platform/automation/Resources.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace HalvernGridCtl {

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 15;
constexpr int kRowBytes = kWidth / 2; // 4 bits a pixel; 8 bytes is already a multiple of 4
constexpr int kInfoHeaderSize = 40;
constexpr int kColours = 16;
constexpr std::size_t kSize = kInfoHeaderSize + kColours * 4 + kRowBytes * kHeight;

// One hexadecimal digit a pixel, an index into kPalette; top row first.
// 4 navy header, 7 silver fixed column and frame, 8 grey lines, E cyan row, F white cells.
constexpr const char* kPixels[kHeight] = {
    "7777777777777777",
    "8888888888888887",
    "8777844448444487",
    "8777844448444487",
    "8888888888888887",
    "87778FFFF8FFFF87",
    "87778FFFF8FFFF87",
    "8888888888888887",
    "87778EEEE8EEEE87",
    "87778EEEE8EEEE87",
    "8888888888888887",
    "87778FFFF8FFFF87",
    "87778FFFF8FFFF87",
    "8888888888888887",
    "7777777777777777",
};

// The 16 standard colours as red, green, blue.
constexpr uint8_t kPalette[kColours][3] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

constexpr uint8_t digit(char c) { return uint8_t(c <= '9' ? c - '0' : c - 'A' + 10); }

constexpr void put32(std::array<unsigned char, kSize>& b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
}

constexpr std::array<unsigned char, kSize> buildToolboxBitmap()
{
    std::array<unsigned char, kSize> b{};
    put32(b, 0, kInfoHeaderSize);
    put32(b, 4, kWidth);
    put32(b, 8, kHeight); // positive: the rows are stored bottom-up
    b[12] = 1;            // planes
    b[14] = 4;            // bits a pixel
    put32(b, 20, kRowBytes * kHeight);
    put32(b, 32, kColours);
    put32(b, 36, kColours);
    std::size_t at = kInfoHeaderSize;
    for (const auto& c : kPalette) {
        b[at++] = c[2];
        b[at++] = c[1];
        b[at++] = c[0];
        b[at++] = 0;
    }
    for (int row = kHeight - 1; row >= 0; --row)
        for (int x = 0; x < kWidth; x += 2)
            b[at++] = uint8_t(digit(kPixels[row][x]) << 4 | digit(kPixels[row][x + 1]));
    return b;
}

constexpr std::array<unsigned char, kSize> kToolboxBitmap = buildToolboxBitmap();

constexpr automation::Resource kResources[] = {
    {automation::resourcetype::kBitmap, kToolboxBitmapId, kToolboxBitmap.data(), uint32_t(kToolboxBitmap.size())},
};
constexpr automation::ResourceTable kTable{uint32_t(std::size(kResources)), kResources};

} // namespace

} // namespace HalvernGridCtl

extern "C" const automation::ResourceTable* HgResources()
{
    return &HalvernGridCtl::kTable;
}
