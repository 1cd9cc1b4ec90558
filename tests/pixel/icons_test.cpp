// The programs' icons as a desktop shows them: the committed pictures are what the icon tool
// renders, they frame the whole chart on a rounded black tile, and each Windows icon holds the
// same pictures.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/programs.h"

namespace {
const int IconSizes[] = {16, 32, 48, 256};

struct Picture {
    int size = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size + x) * 4]; }
};

Picture ReadPicture(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()) || image.width != image.height)
        return picture;
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return {};
    picture.size = int(image.width);
    return picture;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string IconPath(const TestProgram& program, int size) {
    return std::string(KINORA_ICON_DIR "/") + program.name + "-" + std::to_string(size) + ".png";
}

// A curve or axis pixel: yellow over the black tile, however much of the pixel a line covers.
bool IsLine(const uint8_t* p) { return p[0] > 96 && p[1] > 96 && p[2] < 64 && p[3] == 255; }

class EveryIcon : public testing::TestWithParam<TestProgram> {};

TEST_P(EveryIcon, IsWhatTheIconToolRenders) {
    for (int size : IconSizes) {
        const std::string fresh = testing::TempDir() + "icon-" + std::to_string(getpid()) + "-" +
                                  GetParam().name + ".png";
        const std::string command = std::string(KINORA_RENDER_ICON " ") + GetParam().name + " " +
                                    fresh + " " + std::to_string(size);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Picture rendered = ReadPicture(fresh);
        const Picture committed = ReadPicture(IconPath(GetParam(), size));
        ASSERT_EQ(committed.size, size);
        EXPECT_TRUE(rendered.rgba == committed.rgba) << size << " px: run tools/make_icons.sh";
        unlink(fresh.c_str());
    }
}

TEST_P(EveryIcon, FramesTheWholeChartOnARoundedBlackTile) {
    for (int size : IconSizes) {
        const Picture icon = ReadPicture(IconPath(GetParam(), size));
        ASSERT_EQ(icon.size, size);
        const int last = size - 1;
        // Rounded: the corners show mostly what is behind; the tile is opaque black within.
        const std::array<int, 2> corners[] = {{0, 0}, {last, 0}, {0, last}, {last, last}};
        for (const std::array<int, 2>& corner : corners)
            EXPECT_LT(icon.at(corner[0], corner[1])[3], 64) << size << " px corner";
        const uint8_t* tile = icon.at(size / 2, size / 16);
        EXPECT_EQ(tile[0] | tile[1] | tile[2], 0) << size;
        EXPECT_EQ(tile[3], 255) << size;
        // Nothing touches the edges: the chart sits within a margin of a seventh.
        const int margin = size * 4 / 7 / 4;
        const int inner = size - 2 * margin;
        int inMargin = 0;
        for (int i = 0; i < size; ++i)
            for (int m = 0; m < margin; ++m)
                inMargin += IsLine(icon.at(i, m)) + IsLine(icon.at(i, last - m)) +
                            IsLine(icon.at(m, i)) + IsLine(icon.at(last - m, i));
        EXPECT_EQ(inMargin, 0) << size << " px: line pixels in the margin";
        // The density axis runs up the whole frame near its left side, the speed axis along
        // its whole bottom.
        const int reach = std::max(2, size / 16);
        int rowsWithoutAxis = 0, columnsWithoutAxis = 0;
        for (int t = margin + 1; t < size - margin - 1; ++t) {
            bool axisInRow = false, axisInColumn = false;
            for (int d = 0; d < reach; ++d) {
                axisInRow |= IsLine(icon.at(margin + d, t));
                axisInColumn |= IsLine(icon.at(t, last - margin - d));
            }
            rowsWithoutAxis += !axisInRow;
            columnsWithoutAxis += !axisInColumn;
        }
        EXPECT_EQ(rowsWithoutAxis, 0) << size << " px: rows without the density axis";
        EXPECT_EQ(columnsWithoutAxis, 0) << size << " px: columns without the speed axis";
        // The highest curve reaches the top sixth of the frame, right of the density axis.
        bool nearTop = false;
        for (int y = margin; y < margin + inner / 6 + 1; ++y)
            for (int x = margin + reach; x < size - margin; ++x) nearTop |= IsLine(icon.at(x, y));
        EXPECT_TRUE(nearTop) << size << " px: the curves stay low";
    }
}

// The Windows icon holds the four pictures, PNG-compressed, smallest first.
TEST_P(EveryIcon, WindowsIconHoldsTheSamePictures) {
    const std::string ico = ReadBytes(std::string(KINORA_ICON_DIR "/") + GetParam().name + ".ico");
    ASSERT_GE(ico.size(), 6u + 16 * 4);
    auto word = [&](size_t at) { return uint32_t(uint8_t(ico[at])) | uint8_t(ico[at + 1]) << 8; };
    auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
    EXPECT_EQ(word(0), 0u);
    EXPECT_EQ(word(2), 1u);  // an icon, not a cursor
    ASSERT_EQ(word(4), 4u);
    for (int i = 0; i < 4; ++i) {
        const size_t entry = 6 + 16 * size_t(i);
        EXPECT_EQ(uint8_t(ico[entry]), IconSizes[i] % 256);  // 256 is written as 0
        const std::string png = ReadBytes(IconPath(GetParam(), IconSizes[i]));
        ASSERT_LE(size_t(dword(entry + 12)) + dword(entry + 8), ico.size());
        EXPECT_EQ(ico.substr(dword(entry + 12), dword(entry + 8)), png) << IconSizes[i] << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryIcon, testing::ValuesIn(TestPrograms), CaseNames());
}  // namespace
