// Imaging: reading image files within their caps (regular files, size, pixels, format), the
// drawing operations of thumbnails and sample grids, bitmap conversion and checked writing.
// Every image is made by the test itself, in a temporary folder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/drawingCanvas.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/imaging.h"
#include "tests/support/gifBytes.h"

namespace bh {
namespace {

struct Folder {
    QTemporaryDir dir;
    std::wstring path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)).toStdWString(); }
    QString qpath(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
    void write(const char* name, const QByteArray& bytes) const {
        QFile file(qpath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
};

// A small image whose pixels differ in every channel, some of them translucent.
PixelImage makePattern(int width, int height, bool opaque) {
    PixelImage image = makePixelImage(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = opaque ? 255u : std::uint32_t(255 - 40 * ((x + y) % 4));
            image.pixels[size_t(y * width + x)] = (a << 24) | (std::uint32_t(x * 37 % 256) << 16) |
                                                   (std::uint32_t(y * 59 % 256) << 8) | std::uint32_t((x * y * 11) % 256);
        }
    return image;
}

std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char((value >> shift) & 0xFF));
}

void appendPngChunk(QByteArray& png, const QByteArray& type, const QByteArray& data) {
    appendBigEndian(png, std::uint32_t(data.size()));
    const QByteArray body = type + data;
    png.append(body);
    appendBigEndian(png, crc32(body));
}

// A PNG whose header announces width x height pixels followed by a few bytes of data: only a
// reader that checks the header before decoding refuses it for its size rather than trying.
QByteArray pngWithHugeHeader(std::uint32_t width, std::uint32_t height) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.append(QByteArray("\x08\x06\x00\x00\x00", 5));  // 8-bit RGBA, no interlace
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", QByteArray("\x78\x9c\x63\x00\x00", 5));
    appendPngChunk(png, "IEND", QByteArray());
    return png;
}

// A 1 x 1 GIF holding one red pixel.
const QByteArray kRedGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                         35);

// A 2 x 1 uncompressed true-colour TGA, top row first: red, green; without the footer of the
// format's second version, as many TGA files are.
QByteArray twoPixelTga() {
    QByteArray tga(18, '\0');
    tga[2] = 2;     // uncompressed true colour
    tga[12] = 2;    // width 2
    tga[14] = 1;    // height 1
    tga[16] = 24;   // bits per pixel
    tga[17] = 0x20; // top-left origin
    tga.append(QByteArray("\x00\x00\xff\x00\xff\x00", 6));  // blue, green, red per pixel
    return tga;
}

TEST(ImageRead, ReadsEachAllowedFormat) {
    Folder folder;
    const PixelImage pattern = makePattern(6, 5, true);
    ASSERT_TRUE(succeeded(writeImageFile(pattern, folder.path("p.png"), "image/png")));
    QImage bmp(3, 2, QImage::Format_RGB32);
    bmp.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(bmp.save(folder.qpath("b.bmp"), "BMP"));
    ASSERT_TRUE(bmp.save(folder.qpath("w.webp"), "WEBP", 100));
    folder.write("r.gif", kRedGif);
    folder.write("t.tga", twoPixelTga());
    QByteArray withFooter = twoPixelTga();
    withFooter.append(QByteArray(8, '\0'));
    withFooter.append(QByteArray("TRUEVISION-XFILE.\0", 18));
    folder.write("footer.tga", withFooter);
    // Content decides the format: a PNG with a JPEG name still reads.
    QFile::copy(folder.qpath("p.png"), folder.qpath("named.jpg"));

    struct Case {
        const char* name;
        int width;
        int height;
        std::uint32_t firstPixel;
    };
    const Case cases[] = {
        {"p.png", 6, 5, pattern.pixels[0]},
        {"named.jpg", 6, 5, pattern.pixels[0]},
        {"b.bmp", 3, 2, 0xFF0AC81Eu},
        {"w.webp", 3, 2, 0},  // lossy by nature: size only
        {"r.gif", 1, 1, 0xFFFF0000u},
        {"t.tga", 2, 1, 0xFFFF0000u},
        {"footer.tga", 2, 1, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageReadResult result = readImageFile(folder.path(c.name));
        ASSERT_TRUE(succeeded(result)) << QString::fromStdWString(result.reason).toStdString();
        EXPECT_TRUE(result.reason.empty());
        EXPECT_EQ(result.image.width, c.width);
        EXPECT_EQ(result.image.height, c.height);
        EXPECT_EQ(result.image.pixels.size(), size_t(c.width * c.height));
        if (c.firstPixel) {
            EXPECT_EQ(result.image.pixels[0], c.firstPixel);
        }
    }
    const ImageReadResult tga = readImageFile(folder.path("t.tga"));
    EXPECT_EQ(tga.image.pixels[1], 0xFF00FF00u);
}

TEST(ImageRead, RefusesWhatIsNotASmallRegularImageFile) {
    Folder folder;
    const PixelImage pattern = makePattern(5, 4, true);
    ASSERT_TRUE(succeeded(writeImageFile(pattern, folder.path("ok.png"), "image/png")));
    QByteArray png;
    {
        QFile file(folder.qpath("ok.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        png = file.readAll();
    }
    folder.write("half.png", png.left(png.size() / 2));
    folder.write("huge.png", pngWithHugeHeader(100000, 100000));
    folder.write("notes.txt", "just some words, no picture");
    folder.write("pixel.ppm", "P3\n1 1\n255\n255 0 0\n");  // Qt reads it; the studio does not take it
    folder.write("empty.png", QByteArray());
    QDir(folder.dir.path()).mkdir("folder.png");
    ASSERT_EQ(::mkfifo(folder.qpath("pipe.png").toUtf8().constData(), 0600), 0);
    ASSERT_EQ(::symlink(folder.qpath("ok.png").toUtf8().constData(), folder.qpath("link.png").toUtf8().constData()), 0);
    ASSERT_EQ(::symlink(folder.qpath("folder.png").toUtf8().constData(), folder.qpath("dirlink.png").toUtf8().constData()), 0);
    ASSERT_EQ(::symlink(folder.qpath("gone.png").toUtf8().constData(), folder.qpath("dangling.png").toUtf8().constData()), 0);

    ImageLimits smallFile;
    smallFile.maxFileBytes = std::uint64_t(png.size()) - 1;  // one byte short
    ImageLimits exactFile;
    exactFile.maxFileBytes = std::uint64_t(png.size());
    ImageLimits fewPixels;
    fewPixels.maxPixels = 19;  // the 5 x 4 image has 20
    ImageLimits exactPixels;
    exactPixels.maxPixels = 20;
    struct Case {
        const char* name;
        ImageLimits limits;
        ImageFailure failure;
    };
    const Case cases[] = {
        {"ok.png", ImageLimits{}, ImageFailure::None},
        {"link.png", ImageLimits{}, ImageFailure::None},  // symbolic links are followed
        {"missing.png", ImageLimits{}, ImageFailure::NotFound},
        {"dangling.png", ImageLimits{}, ImageFailure::NotFound},
        {"folder.png", ImageLimits{}, ImageFailure::NotRegularFile},
        {"dirlink.png", ImageLimits{}, ImageFailure::NotRegularFile},
        {"pipe.png", ImageLimits{}, ImageFailure::NotRegularFile},  // and never blocks
        {"ok.png", smallFile, ImageFailure::FileTooLarge},
        {"ok.png", exactFile, ImageFailure::None},
        {"ok.png", fewPixels, ImageFailure::TooManyPixels},
        {"ok.png", exactPixels, ImageFailure::None},
        {"huge.png", ImageLimits{}, ImageFailure::TooManyPixels},  // decided from the header alone
        {"half.png", ImageLimits{}, ImageFailure::Unreadable},
        {"notes.txt", ImageLimits{}, ImageFailure::UnsupportedFormat},
        {"pixel.ppm", ImageLimits{}, ImageFailure::UnsupportedFormat},
        {"empty.png", ImageLimits{}, ImageFailure::UnsupportedFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageReadResult result = readImageFile(folder.path(c.name), c.limits);
        EXPECT_EQ(result.failure, c.failure) << QString::fromStdWString(result.reason).toStdString();
        if (c.failure != ImageFailure::None) {
            EXPECT_FALSE(result.reason.empty());
            EXPECT_TRUE(result.image.pixels.empty());  // nothing half-read escapes
            EXPECT_EQ(result.image.width, 0);
        }
    }
    EXPECT_EQ(readImageFile(L"").failure, ImageFailure::NotFound);
}

QByteArray bytesOf(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }

// A GIF's decoder reports its logical screen as the size but makes a canvas that also covers
// every frame: a 35-byte file with a 1950 x 2 frame on a 1950 x 65535 screen, or a 0-row screen
// with a tall frame, would take hundreds of megabytes. The canvas is measured against the cap
// before decoding, with the usual message.
TEST(ImageRead, GifCanvasesAreMeasuredAgainstTheCap) {
    Folder folder;
    ImageLimits hundred;
    hundred.maxPixels = 100;
    struct Case {
        const char* name;
        std::string bytes;
        ImageLimits limits;
        std::wstring reason;  // empty: decodes, to the size given
        int width = 0;
        int height = 0;
    };
    const std::wstring overCap = L" pixels, more than the 67108864-pixel limit.";
    const Case cases[] = {
        {"tall-screen.gif", makeGifBytes(1950, 65535, {{0, 0, 1950, 2}}), ImageLimits{},
         L"The image is 1950 x 65535" + overCap},
        {"tall-screen-no-table.gif", makeGifBytes(1950, 65535, {{0, 0, 1950, 2}}, false), ImageLimits{},
         L"The image is 1950 x 65535" + overCap},
        {"flat-screen.gif", makeGifBytes(60000, 0, {{0, 0, 1, 60000}}), ImageLimits{},
         L"The image is 60000 x 60000" + overCap},
        {"far-frame.gif", makeGifBytes(1, 1, {{9000, 9000, 1, 1}}), ImageLimits{},
         L"The image is 9001 x 9001" + overCap},
        {"big-second-frame.gif", makeGifBytes(1, 1, {{0, 0, 1, 1}, {0, 0, 65535, 65535}}), ImageLimits{},
         L"The image is 65535 x 65535" + overCap},
        {"at-cap.gif", makeGifBytes(10, 10, {{0, 0, 10, 10}}), hundred, L"", 10, 10},
        {"frame-past-cap.gif", makeGifBytes(10, 10, {{0, 1, 10, 10}}), hundred,
         L"The image is 10 x 11 pixels, more than the 100-pixel limit."},
        {"frame-inside.gif", makeGifBytes(10, 10, {{2, 3, 4, 5}}), hundred, L"", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(c.name, bytesOf(c.bytes));
        const ImageReadResult result = readImageFile(folder.path(c.name), c.limits);
        if (c.reason.empty()) {
            ASSERT_TRUE(succeeded(result)) << QString::fromStdWString(result.reason).toStdString();
            EXPECT_EQ(result.image.width, c.width);
            EXPECT_EQ(result.image.height, c.height);
        } else {
            EXPECT_EQ(result.failure, ImageFailure::TooManyPixels);
            EXPECT_EQ(result.reason, c.reason);
            EXPECT_TRUE(result.image.pixels.empty());
        }
    }
    // Every prefix of a file whose second frame is too large reads without fault and never
    // decodes more than the cap.
    const std::string twoFrames = makeGifBytes(4, 4, {{0, 0, 4, 4}, {0, 0, 20, 20}});
    for (std::size_t length = 0; length <= twoFrames.size(); ++length) {
        folder.write("prefix.gif", bytesOf(twoFrames.substr(0, length)));
        const ImageReadResult result = readImageFile(folder.path("prefix.gif"), hundred);
        EXPECT_LE(result.image.pixels.size(), 100u) << length;
        if (length == twoFrames.size()) {
            EXPECT_EQ(result.failure, ImageFailure::TooManyPixels);
        }
    }
}

// The same bytes give the same answer whatever was read before: the image library's allocation
// limit is one setting for the whole process, and a read that raised it once let a later read
// decode what a first read refused.
TEST(ImageRead, AnswersDoNotDependOnEarlierReads) {
    Folder folder;
    folder.write("tall-screen.gif", bytesOf(makeGifBytes(1950, 65535, {{0, 0, 1950, 2}}, false)));
    folder.write("r.gif", kRedGif);
    const int limitBefore = QImageReader::allocationLimit();
    const ImageReadResult first = readImageFile(folder.path("tall-screen.gif"));
    EXPECT_TRUE(succeeded(readImageFile(folder.path("r.gif"))));
    const ImageReadResult again = readImageFile(folder.path("tall-screen.gif"));
    EXPECT_EQ(first.failure, ImageFailure::TooManyPixels);
    EXPECT_EQ(again.failure, first.failure);
    EXPECT_EQ(again.reason, first.reason);
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);  // left as it was found
}

// The markers of a JPEG as the reader counts them: every marker after the start-of-image one
// (the end marker included). The files made here hold no marker inside their scan data.
int countMarkers(const QByteArray& jpeg) {
    int count = 0;
    qsizetype at = 2;
    while (at + 3 < jpeg.size()) {
        const int marker = std::uint8_t(jpeg[at + 1]);
        ++count;
        if (marker == 0xDA) return count + 1;  // the scan runs to the end marker
        at += 2 + ((qsizetype(std::uint8_t(jpeg[at + 2])) << 8) | std::uint8_t(jpeg[at + 3]));
    }
    return -1;
}

// A JPEG with `comments` empty comment markers between its start marker and its frame: its
// header work grows with their number, so the reader counts them first and refuses a file with
// more than its limit, quickly (200,000 would keep the decoder busy for minutes).
TEST(ImageRead, JpegMarkersAreCountedBeforeDecoding) {
    Folder folder;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    QByteArray plain;
    {
        QBuffer buffer(&plain);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "JPEG", 90));
    }
    const int plainMarkers = countMarkers(plain);
    ASSERT_GT(plainMarkers, 3);
    const auto withComments = [&](int comments) {
        QByteArray jpeg = plain.left(2);
        jpeg.reserve(plain.size() + 4 * comments);
        for (int i = 0; i < comments; ++i) jpeg.append("\xFF\xFE\x00\x02", 4);
        return jpeg + plain.mid(2);
    };
    folder.write("some.jpg", withComments(100));
    folder.write("many.jpg", withComments(200000));
    ImageLimits limits;
    limits.maxJpegMarkers = plainMarkers + 100;
    EXPECT_TRUE(succeeded(readImageFile(folder.path("some.jpg"), limits)));  // at the limit
    limits.maxJpegMarkers = plainMarkers + 99;
    const ImageReadResult over = readImageFile(folder.path("some.jpg"), limits);
    EXPECT_EQ(over.failure, ImageFailure::Unreadable);
    EXPECT_EQ(over.reason, L"The JPEG file holds more than " + std::to_wstring(plainMarkers + 99) + L" markers.");
    const ImageReadResult some = readImageFile(folder.path("some.jpg"));
    ASSERT_TRUE(succeeded(some));
    EXPECT_EQ(some.image.width, 4);
    EXPECT_EQ(readImageFile(folder.path("many.jpg")).failure, ImageFailure::Unreadable);
}

// A TGA is read only when it holds every pixel its header announces (a cut file would otherwise
// read as a whole image with made-up pixels), and a BMP stored top row first reads the right
// way up.
TEST(ImageRead, CutTgaFilesAreRefusedAndTopDownBmpFilesRead) {
    Folder folder;
    const QByteArray tga = twoPixelTga();  // 18-byte header, then 6 bytes of pixels
    QByteArray cutWithFooter = tga.left(18 + 3);
    cutWithFooter.append(QByteArray(8, '\0'));
    cutWithFooter.append(QByteArray("TRUEVISION-XFILE.\0", 18));
    folder.write("header-only.tga", tga.left(18));
    folder.write("one-pixel-short.tga", tga.left(18 + 3));
    folder.write("one-byte-short.tga", tga.left(tga.size() - 1));
    folder.write("cut-with-footer.tga", cutWithFooter);
    for (const char* name : {"header-only.tga", "one-pixel-short.tga", "one-byte-short.tga", "cut-with-footer.tga"}) {
        const ImageReadResult result = readImageFile(folder.path(name));
        EXPECT_EQ(result.failure, ImageFailure::Unreadable) << name;
        EXPECT_EQ(result.reason, L"The TGA file ends before its last pixel.") << name;
        EXPECT_TRUE(result.image.pixels.empty()) << name;
    }

    // 2 x 2, 24 bits, height -2: the first row in the file is the top one (red, green), then
    // blue, white.
    QByteArray bmp("BM", 2);
    const auto append32 = [&](std::uint32_t v) { for (int k = 0; k < 4; ++k) bmp.append(char((v >> (8 * k)) & 0xFF)); };
    const auto append16 = [&](std::uint16_t v) { bmp.append(char(v & 0xFF)); bmp.append(char(v >> 8)); };
    append32(14 + 40 + 16);
    append32(0);
    append32(14 + 40);
    append32(40);
    append32(2);
    append32(std::uint32_t(-2));
    append16(1);
    append16(24);
    for (int k = 0; k < 6; ++k) append32(0);
    bmp.append(QByteArray("\x00\x00\xff\x00\xff\x00\x00\x00", 8));  // red, green, padding
    bmp.append(QByteArray("\xff\x00\x00\xff\xff\xff\x00\x00", 8));  // blue, white, padding
    folder.write("top-down.bmp", bmp);
    const ImageReadResult topDown = readImageFile(folder.path("top-down.bmp"));
    ASSERT_TRUE(succeeded(topDown)) << QString::fromStdWString(topDown.reason).toStdString();
    EXPECT_EQ(topDown.image.width, 2);
    EXPECT_EQ(topDown.image.height, 2);
    EXPECT_EQ(topDown.image.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}));
}

TEST(ImageWrite, PngRoundTripIsExactAndJpegIsClose) {
    Folder folder;
    const PixelImage translucent = makePattern(7, 5, false);
    ASSERT_TRUE(succeeded(writeImageFile(translucent, folder.path("t.png"), "image/png")));
    const ImageReadResult png = readImageFile(folder.path("t.png"));
    ASSERT_TRUE(succeeded(png));
    EXPECT_EQ(png.image.pixels, translucent.pixels);

    // A smooth opaque gradient survives JPEG at quality 92 within a few levels.
    PixelImage gradient = makePixelImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            gradient.pixels[size_t(y * 32 + x)] = 0xFF000000u | std::uint32_t(x * 8) << 16 | std::uint32_t(y * 8) << 8 | 128u;
    ASSERT_TRUE(succeeded(writeImageFile(gradient, folder.path("g.jpg"), "image/jpeg", 92)));
    ASSERT_TRUE(succeeded(writeImageFile(gradient, folder.path("low.jpg"), "image/jpeg", 5)));
    const ImageReadResult jpeg = readImageFile(folder.path("g.jpg"));
    ASSERT_TRUE(succeeded(jpeg));
    ASSERT_EQ(jpeg.image.pixels.size(), gradient.pixels.size());
    int worst = 0;
    for (size_t i = 0; i < gradient.pixels.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int a = int((gradient.pixels[i] >> shift) & 0xFF);
            const int b = int((jpeg.image.pixels[i] >> shift) & 0xFF);
            worst = std::max(worst, std::abs(a - b));
        }
    EXPECT_LE(worst, 12);
    EXPECT_EQ(jpeg.image.pixels[0] >> 24, 0xFFu);
    // The quality reaches the encoder.
    EXPECT_GT(QFile(folder.qpath("g.jpg")).size(), QFile(folder.qpath("low.jpg")).size());
}

TEST(ImageWrite, EncodersAreFoundByExactMimeType) {
    struct Case {
        const char* mime;
        bool present;
    };
    for (const Case& c : {Case{"image/png", true}, Case{"image/jpeg", true}, Case{"image/PNG", false},
                          Case{"image/jpg", false}, Case{"png", false}, Case{"", false}}) {
        SCOPED_TRACE(c.mime);
        EXPECT_EQ(hasImageEncoder(c.mime), c.present);
    }
    Folder folder;
    const ImageWriteResult result = writeImageFile(makePattern(2, 2, true), folder.path("x.png"), "image/PNG");
    EXPECT_EQ(result.failure, ImageFailure::NoEncoder);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST(ImageWrite, FailuresAreReportedAndLeaveNothingBehind) {
    Folder folder;
    const PixelImage image = makePattern(4, 4, true);
    ASSERT_TRUE(succeeded(writeImageFile(image, folder.path("keep.png"), "image/png")));
    QDir(folder.dir.path()).mkdir("sub");
    struct Case {
        const char* name;
        std::wstring path;
        PixelImage image;
    };
    PixelImage malformed = image;
    malformed.pixels.pop_back();
    const Case cases[] = {
        {"missing folder", folder.path("no/such/dir/a.png"), image},
        {"a folder in the way", folder.path("sub"), image},
        {"empty path", L"", image},
        {"empty image", folder.path("e.png"), PixelImage{}},
        {"pixels short of the size", folder.path("m.png"), malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageWriteResult result = writeImageFile(c.image, c.path, "image/png");
        EXPECT_EQ(result.failure, ImageFailure::WriteFailed);
        EXPECT_FALSE(result.reason.empty());
    }
    // Only what was there before: no partial or temporary files.
    EXPECT_EQ(folder.entries(), (QStringList{"keep.png", "sub"}));
    EXPECT_TRUE(QDir(folder.qpath("sub")).isEmpty());
    // Replacing an existing file works and gives the new content.
    const PixelImage other = makePattern(3, 3, true);
    ASSERT_TRUE(succeeded(writeImageFile(other, folder.path("keep.png"), "image/png")));
    EXPECT_EQ(readImageFile(folder.path("keep.png")).image.pixels, other.pixels);
    EXPECT_EQ(folder.entries(), (QStringList{"keep.png", "sub"}));
}

TEST(ImageDrawing, ThumbnailPlacementAndOutline) {
    // A 1024 x 512 image scaled into an 88-pixel thumbnail with a 6-pixel margin: 76 x 38 at (6, 25).
    PixelImage thumbnail = makePixelImage(88, 88, 0xFF3A404Eu);
    const PixelImage wide = makePixelImage(1024, 512, 0xFFFF0000u);
    drawImageStretched(thumbnail, wide, Rect{6, 25, 82, 63});
    drawImageRectOutline(thumbnail, Rect{0, 0, 88, 88}, 0xFF606878u);
    std::uint32_t p = 0;
    struct Probe {
        int x;
        int y;
        std::uint32_t argb;
    };
    for (const Probe& probe : {Probe{6, 25, 0xFFFF0000u}, Probe{81, 62, 0xFFFF0000u}, Probe{5, 30, 0xFF3A404Eu},
                               Probe{40, 24, 0xFF3A404Eu}, Probe{82, 30, 0xFF3A404Eu}, Probe{40, 63, 0xFF3A404Eu},
                               Probe{0, 0, 0xFF606878u}, Probe{87, 87, 0xFF606878u}, Probe{87, 40, 0xFF606878u},
                               Probe{1, 1, 0xFF3A404Eu}}) {
        ASSERT_TRUE(readImagePixel(thumbnail, probe.x, probe.y, p));
        EXPECT_EQ(p, probe.argb) << probe.x << "," << probe.y;
    }
    EXPECT_FALSE(readImagePixel(thumbnail, 88, 0, p));
    EXPECT_FALSE(readImagePixel(thumbnail, 0, -1, p));
    EXPECT_TRUE(makePixelImage(0, 5, 0).pixels.empty());
    // Drawing outside or with nothing does nothing.
    const PixelImage before = thumbnail;
    fillImageRect(thumbnail, Rect{90, 90, 100, 100}, 0xFF000000u);
    drawImageStretched(thumbnail, PixelImage{}, Rect{0, 0, 10, 10});
    drawImageStretched(thumbnail, wide, Rect{10, 10, 10, 20});
    EXPECT_EQ(thumbnail.pixels, before.pixels);
}

TEST(ImageDrawing, ScalingAveragesAndTranslucencyBlends) {
    // A one-pixel black and white checkerboard shrunk eightfold turns an even grey: every source
    // pixel counts, not just the nearest few.
    PixelImage checker = makePixelImage(64, 64, 0xFF000000u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x + y) % 2) checker.pixels[size_t(y * 64 + x)] = 0xFFFFFFFFu;
    PixelImage grid = makePixelImage(8, 8, 0xFF11161Eu);
    drawImageStretched(grid, checker, Rect{0, 0, 8, 8});
    for (const std::uint32_t pixel : grid.pixels) {
        EXPECT_NEAR(int((pixel >> 16) & 0xFF), 128, 12);
        EXPECT_EQ(pixel >> 24, 0xFFu);
    }
    // A 1 x 1 image fills its whole destination with its colour.
    PixelImage samples = makePixelImage(64, 64, 0xFF11161Eu);
    drawImageStretched(samples, makePixelImage(1, 1, 0xFF2080C0u), Rect{0, 0, 64, 64});
    for (const std::uint32_t pixel : samples.pixels) ASSERT_EQ(pixel, 0xFF2080C0u);
    // Half-transparent red over opaque blue blends; fully transparent leaves the background.
    PixelImage blend = makePixelImage(4, 1, 0xFF0000FFu);
    PixelImage source = makePixelImage(2, 1, 0x80FF0000u);
    source.pixels[1] = 0x00FF0000u;
    drawImageStretched(blend, source, Rect{0, 0, 2, 1});
    fillImageRect(blend, Rect{2, 0, 3, 1}, 0x80FF0000u);
    EXPECT_NEAR(int((blend.pixels[0] >> 16) & 0xFF), 128, 3);
    EXPECT_NEAR(int(blend.pixels[0] & 0xFF), 127, 3);
    EXPECT_EQ(blend.pixels[1], 0xFF0000FFu);
    EXPECT_EQ(blend.pixels[2], blend.pixels[0]);
    EXPECT_EQ(blend.pixels[3], 0xFF0000FFu);
}

TEST(ImageBitmaps, ConversionBothWaysAndEncodingARenderedBitmap) {
    PixelImage image = makePixelImage(3, 2, 0xFF102030u);
    image.pixels[1] = 0x80FF0000u;  // translucent: blended over the background
    image.pixels[2] = 0x00FFFFFFu;  // transparent: the background
    const BitmapHandle bitmap = createBitmapFromImage(image, rgb(0, 0, 255));
    ASSERT_TRUE(bitmap);
    PixelImage back;
    ASSERT_TRUE(readBitmapPixels(bitmap, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels[0], 0xFF102030u);
    EXPECT_EQ(back.pixels[1], 0xFF80007Fu);
    EXPECT_EQ(back.pixels[2], 0xFF0000FFu);
    // The bitmap works like any other: it can be selected and copied to a context.
    DrawingCanvas canvas(3, 2);
    const DcHandle dc = createCompatibleDc(canvas.dc);
    const BitmapHandle placeholder = selectObject(dc, bitmap);
    ASSERT_TRUE(bitBlt(canvas.dc, 0, 0, 3, 2, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.at(0, 0), rgb(0x10, 0x20, 0x30));
    selectObject(dc, placeholder);
    deleteDc(dc);
    deleteObject(bitmap);
    EXPECT_FALSE(readBitmapPixels(bitmap, back));
    EXPECT_FALSE(createBitmapFromImage(PixelImage{}, 0));

    // A drawn DIB whose pixels carry a zero top byte encodes as an opaque PNG.
    const BrushHandle green = createSolidBrush(rgb(0, 200, 0));
    fillRect(canvas.dc, Rect{0, 0, 2, 2}, green);
    canvas.bits[2] = 0x00112233u;
    PixelImage rendered;
    ASSERT_TRUE(readBitmapPixels(canvas.bitmap, rendered));
    Folder folder;
    ASSERT_TRUE(succeeded(writeImageFile(rendered, folder.path("still.png"), "image/png")));
    const ImageReadResult written = readImageFile(folder.path("still.png"));
    ASSERT_TRUE(succeeded(written));
    for (const std::uint32_t pixel : written.image.pixels) EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_EQ(written.image.pixels[0], 0xFF00C800u);
    EXPECT_EQ(written.image.pixels[2], 0xFF112233u);
    deleteObject(green);
}

TEST(ImageStart, StartSucceedsUnlessATestMakesItFail) {
    EXPECT_TRUE(startImaging());
    stopImaging();
    setImagingStartFailsForTests(true);
    EXPECT_FALSE(startImaging());
    setImagingStartFailsForTests(false);
    EXPECT_TRUE(startImaging());
    stopImaging();
}

}  // namespace
}  // namespace bh
