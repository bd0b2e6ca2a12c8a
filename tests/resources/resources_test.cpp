// Checks the embedded pictures and sounds against the ids, sizes and roles the program relies on.
#include "embedded_resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace tavrin {
namespace {

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // top row first
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

std::uint32_t little(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// Reads a 24-bit uncompressed bottom-up BMP with a BITMAPINFOHEADER; nothing for anything else.
std::optional<Picture> readBmp(ResourceBytes bytes) {
    if (!bytes.data || bytes.size < 54) return std::nullopt;
    const unsigned char* p = bytes.data;
    if (p[0] != 'B' || p[1] != 'M' || little(p + 2, 4) != bytes.size || little(p + 10, 4) != 54) return std::nullopt;
    if (little(p + 14, 4) != 40 || little(p + 26, 2) != 1 || little(p + 28, 2) != 24 || little(p + 30, 4) != 0) {
        return std::nullopt;
    }
    auto width = static_cast<std::int32_t>(little(p + 18, 4));
    auto height = static_cast<std::int32_t>(little(p + 22, 4));
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return std::nullopt;
    std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    if (bytes.size != 54 + rowBytes * height) return std::nullopt;
    Picture picture{width, height, {}};
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = p + 54 + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) picture.pixels[static_cast<std::size_t>(y) * width + x] = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    }
    return picture;
}

Picture bitmap(int id) {
    std::optional<Picture> picture = readBmp(findResource(id));
    EXPECT_TRUE(picture.has_value()) << "bitmap " << id;
    return picture.value_or(Picture{});
}

bool isBlack(Pixel p) { return p == Pixel{0, 0, 0}; }
bool isWhite(Pixel p) { return p == Pixel{255, 255, 255}; }
double luminance(Pixel p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; }

struct SizedId {
    ResourceKind kind;
    int id;
    int width, height;
};

std::vector<SizedId> documentedPictures() {
    std::vector<SizedId> table;
    auto add = [&table](std::initializer_list<int> ids, int w, int h, ResourceKind kind = ResourceKind::Bitmap) {
        for (int id : ids) table.push_back({kind, id, w, h});
    };
    add({220, 221}, 20, 640);
    add({222, 223}, 600, 20);
    add({224, 225, 227, 228, 229, 230}, 75, 75);
    add({208, 209, 212, 213, 216, 217}, 536, 12);
    add({210, 211, 214, 215, 218, 219}, 10, 538);
    add({105, 106, 107, 108, 134, 135, 132, 133, 160, 161}, 75, 75);
    add({136}, 640, 30);
    add({137, 138, 140, 191, 141, 143, 144, 192, 145, 146, 147, 193, 148, 149, 150, 194, 151, 152, 153, 195,
         157, 158, 159, 197, 154, 155, 156, 196, 162, 163, 164, 205, 165, 166, 167, 198, 168, 169, 170, 199,
         174, 175, 176, 206, 171, 172, 173, 200, 177, 178, 179, 201, 180, 181, 182, 202, 185, 186, 187, 203,
         231, 232, 233, 234, 188, 189, 190, 204, 183, 184},
        22, 22);
    add({139}, 50, 50);
    add({121, 122, 123}, 32, 32, ResourceKind::Cursor);
    add({121, 122, 123}, 32, 32, ResourceKind::CursorMask);
    add({138}, 32, 32, ResourceKind::Icon);
    return table;
}

TEST(EmbeddedResources, EveryDocumentedPictureIsABmpOfItsSize) {
    for (const SizedId& entry : documentedPictures()) {
        std::optional<Picture> picture = readBmp(findResource(entry.kind, entry.id));
        ASSERT_TRUE(picture.has_value()) << "id " << entry.id << " kind " << int(entry.kind);
        EXPECT_EQ(picture->width, entry.width) << "id " << entry.id;
        EXPECT_EQ(picture->height, entry.height) << "id " << entry.id;
    }
}

TEST(EmbeddedResources, UnknownIdsAndKindsFindNothing) {
    for (int id : {0, 104, 226, 235, 999, -1}) {
        ResourceBytes bytes = findResource(id);
        EXPECT_EQ(bytes.data, nullptr) << id;
        EXPECT_EQ(bytes.size, 0u) << id;
    }
    EXPECT_EQ(findResource(ResourceKind::Sound, 105).data, nullptr);
    EXPECT_EQ(findResource(ResourceKind::Icon, 139).data, nullptr);
    EXPECT_EQ(findResource(121).data, nullptr);  // cursors are not bitmaps
    // the same number names different resources of different kinds
    EXPECT_NE(findResource(ResourceKind::Bitmap, 134).data, findResource(ResourceKind::Sound, 134).data);
    EXPECT_NE(findResource(ResourceKind::Bitmap, 138).data, findResource(ResourceKind::Icon, 138).data);
}

TEST(EmbeddedResources, MaskIdsPairPicturesWithTheirMasks) {
    const std::array<std::pair<int, int>, 9> pairs = {{{105, 106}, {134, 106}, {107, 108}, {135, 108}, {132, 133},
                                                       {160, 161}, {106, -1}, {136, -1}, {224, -1}}};
    for (auto [picture, mask] : pairs) EXPECT_EQ(maskIdOf(picture), mask) << picture;
}

std::vector<Picture> allMasks() {
    std::vector<Picture> masks = {bitmap(106), bitmap(108), bitmap(133), bitmap(161)};
    for (int id : {121, 122, 123}) masks.push_back(readBmp(findResource(ResourceKind::CursorMask, id)).value_or(Picture{}));
    return masks;
}

TEST(EmbeddedResources, MasksArePureBlackAndWhiteWithBothPresent) {
    for (const Picture& mask : allMasks()) {
        ASSERT_GT(mask.width, 0);
        int black = 0, white = 0;
        for (Pixel p : mask.pixels) {
            ASSERT_TRUE(isBlack(p) || isWhite(p));
            (isBlack(p) ? black : white)++;
        }
        EXPECT_GT(black, 50);
        EXPECT_GT(white, 50);
    }
}

// Masked drawing ANDs the mask and then ORs the picture, so a picture must be black wherever
// its mask is white; and a piece or marker should not be black where it is opaque.
TEST(EmbeddedResources, PicturesFillExactlyTheOpaquePartOfTheirMasks) {
    for (int id : {105, 107, 134, 135, 132, 160}) {
        Picture picture = bitmap(id), mask = bitmap(maskIdOf(id));
        ASSERT_EQ(picture.pixels.size(), mask.pixels.size());
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            EXPECT_EQ(isBlack(picture.pixels[i]), isWhite(mask.pixels[i])) << "bitmap " << id << " pixel " << i;
        }
    }
    for (int id : {121, 122, 123}) {
        Picture picture = readBmp(findResource(ResourceKind::Cursor, id)).value_or(Picture{});
        Picture mask = readBmp(findResource(ResourceKind::CursorMask, id)).value_or(Picture{});
        ASSERT_EQ(picture.pixels.size(), mask.pixels.size());
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            if (isWhite(mask.pixels[i])) {
                EXPECT_TRUE(isBlack(picture.pixels[i])) << "cursor " << id << " pixel " << i;
            }
        }
    }
}

TEST(EmbeddedResources, PieceMaskIsARoundDiscInTheMiddleOfTheSquare) {
    Picture white = bitmap(106), black = bitmap(108);
    ASSERT_EQ(white.pixels, black.pixels);
    int minX = 75, maxX = -1, minY = 75, maxY = -1, rim = 0;
    auto opaque = [&white](int x, int y) { return x >= 0 && y >= 0 && x < 75 && y < 75 && isBlack(white.at(x, y)); };
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 75; ++x) {
            // symmetric under both mirrors and the diagonal: round around (37, 37)
            ASSERT_EQ(opaque(x, y), opaque(74 - x, y));
            ASSERT_EQ(opaque(x, y), opaque(x, 74 - y));
            ASSERT_EQ(opaque(x, y), opaque(y, x));
            if (!opaque(x, y)) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            if (!opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1)) ++rim;
            double d = std::hypot(x - 37, y - 37);
            EXPECT_LE(d, 31.5);
        }
    }
    EXPECT_EQ(minX, 6);
    EXPECT_EQ(maxX, 68);
    EXPECT_EQ(minY, 6);
    EXPECT_EQ(maxY, 68);
    EXPECT_GE(rim, 153);  // enough edge pixels for the rim tinting's outline
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 75; ++x) {
            if (std::hypot(x - 37, y - 37) < 30.5) {
                EXPECT_TRUE(opaque(x, y)) << x << "," << y;
            }
        }
    }
}

double meanLuminanceInside(const Picture& picture, const Picture& mask) {
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        if (isBlack(mask.pixels[i])) sum += luminance(picture.pixels[i]), ++count;
    }
    return count ? sum / count : 0;
}

TEST(EmbeddedResources, WhitePiecesAreLightBlackPiecesDarkAndKingsCrowned) {
    Picture mask = bitmap(106);
    EXPECT_GT(meanLuminanceInside(bitmap(105), mask), 160);
    EXPECT_GT(meanLuminanceInside(bitmap(134), mask), 150);
    EXPECT_LT(meanLuminanceInside(bitmap(107), mask), 90);
    EXPECT_LT(meanLuminanceInside(bitmap(135), mask), 110);
    // the crown changes a good part of the top face
    for (auto [man, king] : {std::pair{105, 134}, std::pair{107, 135}}) {
        Picture a = bitmap(man), b = bitmap(king);
        int changed = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            Pixel p = a.pixels[i], q = b.pixels[i];
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
        }
        EXPECT_GT(changed, 300) << king;
    }
}

struct Stats {
    double mean = 0, deviation = 0;
};

Stats luminanceStats(const Picture& picture) {
    Stats s;
    for (Pixel p : picture.pixels) s.mean += luminance(p);
    s.mean /= picture.pixels.size();
    for (Pixel p : picture.pixels) s.deviation += (luminance(p) - s.mean) * (luminance(p) - s.mean);
    s.deviation = std::sqrt(s.deviation / picture.pixels.size());
    return s;
}

TEST(EmbeddedResources, SquareTexturesAreGrainedWoodOfTwoClearlyDifferentShades) {
    const std::array<int, 3> light = {224, 225, 227}, dark = {228, 229, 230};
    for (int id : light) {
        Stats s = luminanceStats(bitmap(id));
        EXPECT_GT(s.mean, 160) << id;
        EXPECT_GT(s.deviation, 5) << id;  // grain, not a flat colour
    }
    for (int id : dark) {
        Stats s = luminanceStats(bitmap(id));
        EXPECT_LT(s.mean, 110) << id;
        EXPECT_GT(s.deviation, 4) << id;
    }
    std::set<std::vector<int>> distinct;
    for (int id : {224, 225, 227, 228, 229, 230}) {
        std::vector<int> values;
        for (Pixel p : bitmap(id).pixels) values.push_back(p.r << 16 | p.g << 8 | p.b);
        distinct.insert(values);
    }
    EXPECT_EQ(distinct.size(), 6u);
}

bool sameRegion(const Picture& strip, const Picture& frame, int fx, int fy) {
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            if (!(strip.at(x, y) == frame.at(fx + x, fy + y))) return false;
        }
    }
    return true;
}

// The plain strips are the frame itself where they are drawn, so they leave no seam.
TEST(EmbeddedResources, PlainStripsMatchTheFrameUnderThem) {
    EXPECT_TRUE(sameRegion(bitmap(216), bitmap(222), 53 - 20, 4));
    EXPECT_TRUE(sameRegion(bitmap(217), bitmap(223), 53 - 20, 624 - 620));
    EXPECT_TRUE(sameRegion(bitmap(218), bitmap(220), 5, 50));
    EXPECT_TRUE(sameRegion(bitmap(219), bitmap(221), 625 - 620, 50));
}

// Where a labelled strip shows a label on the dark wood of its plain strip, as one pattern per
// square of 75 pixels (faint anti-aliased edges are left out: they depend on the wood below).
std::vector<std::vector<bool>> labelPatterns(const Picture& labelled, const Picture& plain, bool vertical) {
    std::vector<std::vector<bool>> patterns(8);
    for (int k = 0; k < 8; ++k) {
        for (int a = 0; a < 75; ++a) {
            for (int b = 0; b < (vertical ? labelled.width : labelled.height); ++b) {
                int x = vertical ? b : 75 * k + a, y = vertical ? 75 * k + a : b;
                bool differs = false;
                if (x < labelled.width && y < labelled.height) {
                    // the labels are light on dark wood
                    differs = luminance(labelled.at(x, y)) > 150 && luminance(plain.at(x, y)) < 130;
                }
                patterns[k].push_back(differs);
            }
        }
    }
    return patterns;
}

int patternDistance(const std::vector<bool>& a, const std::vector<bool>& b) {
    int distance = 0;
    for (std::size_t i = 0; i < a.size(); ++i) distance += a[i] != b[i];
    return distance;
}

TEST(EmbeddedResources, CoordinateStripsCarryOneLabelPerSquareInBothReadingDirections) {
    struct Case {
        int forward, backward, plain;
        bool vertical;
    };
    for (Case c : {Case{208, 212, 216, false}, Case{209, 213, 217, false}, Case{210, 214, 218, true}, Case{211, 215, 219, true}}) {
        auto forward = labelPatterns(bitmap(c.forward), bitmap(c.plain), c.vertical);
        auto backward = labelPatterns(bitmap(c.backward), bitmap(c.plain), c.vertical);
        for (int k = 0; k < 8; ++k) {
            int marked = 0;
            for (bool d : forward[k]) marked += d;
            EXPECT_GT(marked, 15) << c.forward << " square " << k;
            // the same label stands in the mirrored place of the other reading direction
            EXPECT_EQ(patternDistance(forward[k], backward[7 - k]), 0) << c.forward << " square " << k;
            for (int j = 0; j < k; ++j) {
                EXPECT_GE(patternDistance(forward[k], forward[j]), 4) << c.forward << " squares " << j << ", " << k;
            }
        }
    }
}

TEST(EmbeddedResources, ToolbarFacesShowFourDifferentLooksAndBlendIntoTheStrip) {
    struct Button {
        int x;
        std::array<int, 4> looks;
    };
    const std::array<Button, 17> buttons = {{{10, {137, 138, 140, 191}}, {40, {141, 143, 144, 192}},
                                             {70, {145, 146, 147, 193}}, {100, {148, 149, 150, 194}},
                                             {130, {151, 152, 153, 195}}, {160, {157, 158, 159, 197}},
                                             {190, {154, 155, 156, 196}}, {190, {162, 163, 164, 205}},
                                             {429, {165, 166, 167, 198}}, {459, {168, 169, 170, 199}},
                                             {489, {174, 175, 176, 206}}, {489, {171, 172, 173, 200}},
                                             {519, {177, 178, 179, 201}}, {549, {180, 181, 182, 202}},
                                             {579, {185, 186, 187, 203}}, {579, {231, 232, 233, 234}},
                                             {609, {188, 189, 190, 204}}}};
    Picture strip = bitmap(136);
    std::set<std::vector<int>> normals;
    for (const Button& button : buttons) {
        std::set<std::vector<int>> looks;
        for (int id : button.looks) {
            Picture face = bitmap(id);
            std::vector<int> values;
            for (Pixel p : face.pixels) values.push_back(p.r << 16 | p.g << 8 | p.b);
            looks.insert(values);
            // the rounded corner shows the strip exactly
            EXPECT_EQ(face.at(0, 0), strip.at(button.x, 4)) << id;
            EXPECT_EQ(face.at(21, 21), strip.at(button.x + 21, 25)) << id;
        }
        EXPECT_EQ(looks.size(), 4u) << button.looks[0];
        normals.insert(*looks.begin());
    }
    EXPECT_EQ(normals.size(), buttons.size());
}

TEST(EmbeddedResources, CursorHotspotsLieOnTheCursorPicture) {
    for (int id : {121, 122, 123}) {
        CursorHotspot h = cursorHotspot(id);
        ASSERT_GE(h.x, 0);
        ASSERT_GE(h.y, 0);
        ASSERT_LT(h.x, 32);
        ASSERT_LT(h.y, 32);
        Picture mask = readBmp(findResource(ResourceKind::CursorMask, id)).value_or(Picture{});
        ASSERT_EQ(mask.width, 32);
        bool near = false;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                int x = h.x + dx, y = h.y + dy;
                if (x >= 0 && y >= 0 && x < 32 && y < 32 && isBlack(mask.at(x, y))) near = true;
            }
        }
        EXPECT_TRUE(near) << id;
    }
    EXPECT_EQ(cursorHotspot(124).x, 0);
}

struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int> samples;
};

// Reads a canonical 44-byte-header PCM WAV.
std::optional<Wave> readWav(ResourceBytes bytes) {
    if (!bytes.data || bytes.size < 44) return std::nullopt;
    const unsigned char* p = bytes.data;
    auto tag = [p](int at, const char* text) { return std::equal(text, text + 4, p + at); };
    if (!tag(0, "RIFF") || little(p + 4, 4) != bytes.size - 8 || !tag(8, "WAVE") || !tag(12, "fmt ")) return std::nullopt;
    if (little(p + 16, 4) != 16 || little(p + 20, 2) != 1 || !tag(36, "data") || little(p + 40, 4) != bytes.size - 44) {
        return std::nullopt;
    }
    Wave wave{int(little(p + 22, 2)), int(little(p + 24, 4)), int(little(p + 34, 2)), {}};
    if (little(p + 28, 4) != std::uint32_t(wave.rate * wave.channels * wave.bits / 8)) return std::nullopt;
    for (std::size_t at = 44; at + 1 < bytes.size; at += 2) wave.samples.push_back(std::int16_t(little(p + at, 2)));
    return wave;
}

TEST(EmbeddedResources, SoundsAreShortAudibleMono16BitWaves) {
    for (int id : {134, 135, 136}) {
        std::optional<Wave> wave = readWav(findResource(ResourceKind::Sound, id));
        ASSERT_TRUE(wave.has_value()) << id;
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->rate, 22050);
        EXPECT_EQ(wave->bits, 16);
        double seconds = double(wave->samples.size()) / wave->rate;
        EXPECT_GT(seconds, 0.05) << id;
        EXPECT_LT(seconds, 0.9) << id;
        int peak = 0;
        for (int s : wave->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 8000) << id;
        EXPECT_LT(peak, 32767) << id;  // no clipping
        EXPECT_LT(std::abs(wave->samples.front()), 2000) << id;
        EXPECT_LT(std::abs(wave->samples.back()), 100) << id;  // ends in silence, no click
    }
    // the win chime plays synchronously; it still must not hold the program for long
    EXPECT_LT(readWav(findResource(ResourceKind::Sound, 135))->samples.size(), 22050u);
}

}  // namespace
}  // namespace tavrin
