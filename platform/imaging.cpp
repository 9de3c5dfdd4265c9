// Sections: start and stop · reading · drawing on pixel images · bitmaps · writing
#include "platform/imaging.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/gdiObjects.h"
#include "platform/gdiTables.h"
#include "platform/qtBridge.h"

namespace bh {

// ===== Start and stop ============================================================================

namespace {
bool& startFails() {
    static bool fails = false;
    return fails;
}
}  // namespace

bool startImaging() { return !startFails(); }
void stopImaging() {}
void setImagingStartFailsForTests(bool fails) { startFails() = fails; }

// ===== Reading ===================================================================================

namespace {

bool isValid(const PixelImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == size_t(image.width) * size_t(image.height);
}

ImageReadResult readFailure(ImageFailure failure, std::wstring reason) {
    ImageReadResult result;
    result.failure = failure;
    result.reason = std::move(reason);
    return result;
}

std::wstring toWide(const QString& text) { return text.toStdWString(); }

std::wstring numberText(std::uint64_t value) { return std::to_wstring(value); }

// The file's bytes, read through one descriptor that is checked to be a regular file, so a
// FIFO or device never blocks the reader and the checked file is the one read.
ImageReadResult readFileBytes(const std::wstring& path, const ImageLimits& limits, QByteArray& outBytes) {
    const QByteArray native = QString::fromStdWString(path).toUtf8();
    if (native.isEmpty()) return readFailure(ImageFailure::NotFound, L"No file name was given.");
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return readFailure(ImageFailure::NotFound, L"The file does not exist.");
        return readFailure(ImageFailure::Unreadable, L"The file could not be examined.");
    }
    if (!S_ISREG(info.st_mode)) return readFailure(ImageFailure::NotRegularFile, L"The path is not a regular file.");
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return readFailure(ImageFailure::Unreadable, L"The file could not be opened.");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return readFailure(ImageFailure::NotRegularFile, L"The path is not a regular file.");
    const std::uint64_t size = std::uint64_t(info.st_size);
    if (size > limits.maxFileBytes)
        return readFailure(ImageFailure::FileTooLarge, L"The file is larger than the " +
                                                           numberText(limits.maxFileBytes) + L"-byte limit.");
    QByteArray bytes;
    bytes.resize(qsizetype(size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return readFailure(ImageFailure::Unreadable, L"The file could not be read.");
        if (got == 0) break;  // it shrank meanwhile: decode what is there
        done += got;
    }
    bytes.truncate(done);
    outBytes = std::move(bytes);
    return ImageReadResult{};
}

bool isAllowedFormat(const QByteArray& format) {
    static const QByteArray allowed[] = {"png", "jpeg", "jpg", "bmp", "tga", "webp", "gif"};
    return std::find(std::begin(allowed), std::end(allowed), format.toLower()) != std::end(allowed);
}

// The format the file's name suggests, for formats whose content has no signature (TGA).
QByteArray formatHint(const std::wstring& path) {
    const QString name = QString::fromStdWString(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || dot < slash) return {};
    return name.mid(dot + 1).toLower().toLatin1();
}

std::uint8_t byteAt(const QByteArray& bytes, qsizetype at) { return std::uint8_t(bytes[at]); }

// The markers of a JPEG file (every marker after the start-of-image one, the end marker
// included, restart markers and stuffed bytes not), counted up to one past `budget`. Walks the
// segment lengths, and inside entropy-coded data looks for the next marker; 0 for a file that
// does not start like a JPEG.
int countJpegMarkers(const QByteArray& bytes, int budget) {
    if (bytes.size() < 2 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return 0;
    int count = 0;
    qsizetype at = 2;
    while (at + 1 < bytes.size() && count <= budget) {
        if (byteAt(bytes, at) != 0xFF) {  // entropy-coded data (or damage): on to the next 0xFF
            ++at;
            continue;
        }
        const std::uint8_t marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7)) {  // stuffed 0xFF, restart marker
            at += 2;
            continue;
        }
        ++count;
        if (marker == 0xD9) break;  // end of image
        if (marker == 0x01 || marker == 0xD8) {  // no length follows
            at += 2;
            continue;
        }
        if (at + 3 >= bytes.size()) break;
        const qsizetype length = (qsizetype(byteAt(bytes, at + 2)) << 8) | byteAt(bytes, at + 3);
        if (length < 2) break;
        at += 2 + length;
    }
    return count;
}

// The pixel data an uncompressed TGA file (types 1, 2 and 3) must hold after its header, ID
// field and colour map; -1 for another type or a header too short to tell.
qsizetype findTgaRequiredBytes(const QByteArray& bytes) {
    if (bytes.size() < 18) return -1;
    const int imageType = byteAt(bytes, 2);
    if (imageType != 1 && imageType != 2 && imageType != 3) return -1;
    const auto word = [&](int at) { return qsizetype(byteAt(bytes, at)) | (qsizetype(byteAt(bytes, at + 1)) << 8); };
    const qsizetype mapBytes = byteAt(bytes, 1) == 1 ? word(5) * ((qsizetype(byteAt(bytes, 7)) + 7) / 8) : 0;
    const qsizetype pixelBytes = word(12) * word(14) * ((qsizetype(byteAt(bytes, 16)) + 7) / 8);
    return 18 + qsizetype(byteAt(bytes, 0)) + mapBytes + pixelBytes;
}

// The canvas Qt's GIF decoder allocates for a file: the logical screen, widened to the extent
// (offset plus size) of every frame, since a screen of zero width or height takes the first
// frame's and no frame is clipped before the canvas is made. The screen alone is what the
// decoder reports as the size, so a 2-row screen can hide a 65535-row frame. Walks the blocks up
// to the trailer or the first damage; an empty size for bytes that do not start like a GIF.
QSize findGifCanvasSize(const QByteArray& bytes) {
    if (bytes.size() < 13 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) return {};
    const auto word = [&](qsizetype at) { return int(byteAt(bytes, at)) | (int(byteAt(bytes, at + 1)) << 8); };
    // A colour table's bytes from a flags byte (bit 7 says there is one, bits 0-2 its size).
    const auto colourTableBytes = [](std::uint8_t flags) {
        return flags & 0x80 ? 3 * (qsizetype(2) << (flags & 7)) : 0;
    };
    // Past a run of data sub-blocks (each a length byte and its bytes; a zero length ends them).
    const auto skipSubBlocks = [&](qsizetype at) {
        while (at < bytes.size()) {
            const qsizetype length = byteAt(bytes, at);
            ++at;
            if (length == 0) return at;
            at += length;
        }
        return bytes.size();
    };
    int width = word(6);
    int height = word(8);
    qsizetype at = 13 + colourTableBytes(byteAt(bytes, 10));
    while (at < bytes.size()) {
        const std::uint8_t introducer = byteAt(bytes, at);
        if (introducer == 0x21) {  // extension: its label, then sub-blocks
            at = skipSubBlocks(at + 2);
        } else if (introducer == 0x2C && at + 10 <= bytes.size()) {  // image descriptor
            width = std::max(width, word(at + 1) + word(at + 5));
            height = std::max(height, word(at + 3) + word(at + 7));
            at += 10 + colourTableBytes(byteAt(bytes, at + 9));
            at = skipSubBlocks(at + 1);  // past the LZW code size, then the image data
        } else {
            break;  // the trailer, or damage the decoder will find for itself
        }
    }
    return QSize(width, height);
}

// Qt's allocation guard is one setting for the whole process. Each read sets it from its own
// pixel cap at the widest pixel Qt decodes into (8 bytes: 16-bit PNG) and puts the previous
// value back, so the answer for the same bytes never depends on what was read before.
struct AllocationLimitScope {
    int previous = QImageReader::allocationLimit();
    explicit AllocationLimitScope(std::uint64_t maxPixels) {
        const std::uint64_t pixels = std::min<std::uint64_t>(maxPixels, std::uint64_t(1) << 40);
        const std::uint64_t megabytes = (pixels * 8 + (std::uint64_t(1) << 20) - 1) >> 20;
        QImageReader::setAllocationLimit(int(std::clamp<std::uint64_t>(megabytes, 1, INT_MAX)));  // 0 means none
    }
    ~AllocationLimitScope() { QImageReader::setAllocationLimit(previous); }
    AllocationLimitScope(const AllocationLimitScope&) = delete;
    AllocationLimitScope& operator=(const AllocationLimitScope&) = delete;
};

ImageReadResult tooManyPixels(std::uint64_t width, std::uint64_t height, const ImageLimits& limits) {
    return readFailure(ImageFailure::TooManyPixels, L"The image is " + numberText(width) + L" x " +
                                                        numberText(height) + L" pixels, more than the " +
                                                        numberText(limits.maxPixels) + L"-pixel limit.");
}

}  // namespace

ImageReadResult readImageFile(const std::wstring& path, const ImageLimits& limits) {
    QByteArray bytes;
    ImageReadResult opened = readFileBytes(path, limits, bytes);
    if (!succeeded(opened)) return opened;

    if (countJpegMarkers(bytes, limits.maxJpegMarkers) > limits.maxJpegMarkers)
        return readFailure(ImageFailure::Unreadable, L"The JPEG file holds more than " +
                                                         numberText(std::uint64_t(std::max(limits.maxJpegMarkers, 0))) +
                                                         L" markers.");
    const QByteArray hint = formatHint(path);
    static const QByteArray kTgaSignature("TRUEVISION-XFILE.\0", 18);
    // The bytes a TGA file holds for its header and pixels: the footer of the format's second
    // version (26 bytes) is no pixel data.
    const qsizetype tgaBytes = bytes.size() - (bytes.endsWith(kTgaSignature) ? 26 : 0);
    // Qt's TGA reader decodes only files ending in the version 2 footer, which many TGA files
    // (version 1) lack; an empty footer (no extension or developer area) says nothing more.
    if (hint == "tga" && !bytes.endsWith(kTgaSignature)) {
        bytes.append(QByteArray(8, '\0'));
        bytes.append(kTgaSignature);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The name's format is tried first, then the content decides. (Qt's TGA reader fails when the
    // content alone decides, so the name's format must come first.)
    QImageReader hinted(&buffer, hint);
    QImageReader byContent;
    QImageReader* chosen = &hinted;
    if (hint.isEmpty() || !hinted.canRead()) {
        buffer.seek(0);
        byContent.setDevice(&buffer);
        chosen = &byContent;
    }
    QImageReader& reader = *chosen;
    if (!reader.canRead() || !isAllowedFormat(reader.format()))
        return readFailure(ImageFailure::UnsupportedFormat,
                           L"The file is not a PNG, JPEG, BMP, TGA, WebP or GIF image.");
    // Qt's TGA reader takes a file cut short for whole and makes up the missing pixels.
    if (reader.format() == "tga") {
        const qsizetype required = findTgaRequiredBytes(bytes);
        if (required >= 0 && tgaBytes < required)
            return readFailure(ImageFailure::Unreadable, L"The TGA file ends before its last pixel.");
    }
    QSize size = reader.size();
    // A BMP stored top row first says so with a negative height, which Qt's reader decodes but
    // reports as it stands.
    if (reader.format() == "bmp" && size.height() < 0 && size.height() > INT_MIN) size.setHeight(-size.height());
    if (!size.isValid() || size.width() < 1 || size.height() < 1)
        return readFailure(ImageFailure::Unreadable, L"The image's size could not be read from its header.");
    if (reader.format() == "gif") size = size.expandedTo(findGifCanvasSize(bytes));
    if (std::uint64_t(size.width()) * std::uint64_t(size.height()) > limits.maxPixels)
        return tooManyPixels(std::uint64_t(size.width()), std::uint64_t(size.height()), limits);
    QImage decoded;
    {
        const AllocationLimitScope allocationLimit(limits.maxPixels);
        if (!reader.read(&decoded) || decoded.isNull())
            return readFailure(ImageFailure::Unreadable,
                               L"The image could not be decoded: " + toWide(reader.errorString()));
    }
    // What came out is checked too: a decoder may make more than its header announced.
    if (std::uint64_t(decoded.width()) * std::uint64_t(decoded.height()) > limits.maxPixels)
        return tooManyPixels(std::uint64_t(decoded.width()), std::uint64_t(decoded.height()), limits);
    if (decoded.format() != QImage::Format_ARGB32) decoded = decoded.convertToFormat(QImage::Format_ARGB32);
    ImageReadResult result;
    result.image.width = decoded.width();
    result.image.height = decoded.height();
    result.image.pixels.resize(size_t(decoded.width()) * size_t(decoded.height()));
    for (int y = 0; y < decoded.height(); ++y)
        std::memcpy(result.image.pixels.data() + size_t(y) * size_t(decoded.width()), decoded.constScanLine(y),
                    size_t(decoded.width()) * 4);
    return result;
}

// ===== Drawing on pixel images ===================================================================

namespace {

// A QImage over the pixel vector (no copy), for drawing with a painter.
QImage wrap(PixelImage& image) {
    return QImage(reinterpret_cast<uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                  QImage::Format_ARGB32);
}

QImage wrapConst(const PixelImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                  QImage::Format_ARGB32);
}

QRect clipped(const PixelImage& image, const Rect& rect) {
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, image.width);
    const int bottom = std::min(rect.bottom, image.height);
    if (left >= right || top >= bottom) return {};
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

PixelImage makePixelImage(int width, int height, std::uint32_t argb) {
    PixelImage image;
    if (width < 1 || height < 1 || std::uint64_t(width) * std::uint64_t(height) > ImageLimits{}.maxPixels)
        return image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), argb);
    return image;
}

void fillImageRect(PixelImage& target, const Rect& rect, std::uint32_t argb) {
    if (!isValid(target)) return;
    const QRect area = clipped(target, rect);
    if (area.isEmpty()) return;
    if ((argb >> 24) == 0xFF) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill_n(target.pixels.begin() + ptrdiff_t(size_t(y) * size_t(target.width) + size_t(area.left())),
                        area.width(), argb);
        return;
    }
    QImage surface = wrap(target);
    QPainter painter(&surface);
    painter.fillRect(area, QColor::fromRgba(argb));
}

void drawImageStretched(PixelImage& target, const PixelImage& source, const Rect& dest) {
    if (!isValid(target) || !isValid(source)) return;
    const int width = dest.right - dest.left;
    const int height = dest.bottom - dest.top;
    if (width < 1 || height < 1) return;
    // Smooth scaling averages every source pixel into the result (a plain bilinear lookup would
    // skip most of a large image); premultiplied so transparent pixels do not bleed colour.
    const QImage scaled = wrapConst(source)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage surface = wrap(target);
    QPainter painter(&surface);
    painter.drawImage(QPoint(dest.left, dest.top), scaled);
}

void drawImageRectOutline(PixelImage& target, const Rect& rect, std::uint32_t argb) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    fillImageRect(target, Rect{rect.left, rect.top, rect.right, rect.top + 1}, argb);
    if (rect.bottom - rect.top > 1) fillImageRect(target, Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, argb);
    fillImageRect(target, Rect{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, argb);
    if (rect.right - rect.left > 1) fillImageRect(target, Rect{rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, argb);
}

bool readImagePixel(const PixelImage& image, int x, int y, std::uint32_t& outArgb) {
    if (!isValid(image) || x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    outArgb = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
    return true;
}

// ===== Bitmaps ===================================================================================

BitmapHandle createBitmapFromImage(const PixelImage& image, ColorRef background) {
    if (!isValid(image)) return {};
    const BitmapHandle bitmap = createCompatibleBitmap(DcHandle{}, image.width, image.height);
    QImage* target = bitmapImage(bitmap);
    if (!target) return {};
    const int bgR = getRValue(background), bgG = getGValue(background), bgB = getBValue(background);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(target->scanLine(y));
        const std::uint32_t* in = image.pixels.data() + size_t(y) * size_t(image.width);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = in[x];
            const int a = int(p >> 24);
            const int r = (int((p >> 16) & 0xFF) * a + bgR * (255 - a) + 127) / 255;
            const int g = (int((p >> 8) & 0xFF) * a + bgG * (255 - a) + 127) / 255;
            const int b = (int(p & 0xFF) * a + bgB * (255 - a) + 127) / 255;
            row[x] = 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
        }
    }
    return bitmap;
}

bool readBitmapPixels(BitmapHandle bitmap, PixelImage& outImage) {
    const BitmapRecord* record = bitmapTable().find(bitmap.value);
    if (!record || record->stock) return false;
    const QImage& source = record->image;
    PixelImage image;
    image.width = source.width();
    image.height = source.height();
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
        std::uint32_t* out = image.pixels.data() + size_t(y) * size_t(image.width);
        for (int x = 0; x < image.width; ++x) out[x] = row[x] | 0xFF000000u;
    }
    outImage = std::move(image);
    return true;
}

// ===== Writing ===================================================================================

namespace {

ImageWriteResult writeFailure(ImageFailure failure, std::wstring reason) {
    ImageWriteResult result;
    result.failure = failure;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

bool hasImageEncoder(const std::string& mimeType) {
    const QList<QByteArray> types = QImageWriter::supportedMimeTypes();
    return std::any_of(types.begin(), types.end(),
                       [&](const QByteArray& type) { return type == QByteArray::fromStdString(mimeType); });
}

ImageWriteResult encodeImage(const PixelImage& image, const std::string& mimeType, int quality, std::string& outBytes) {
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(QByteArray::fromStdString(mimeType));
    if (!hasImageEncoder(mimeType) || formats.isEmpty())
        return writeFailure(ImageFailure::NoEncoder,
                            L"No encoder is available for " + QString::fromStdString(mimeType).toStdWString() + L".");
    if (!isValid(image)) return writeFailure(ImageFailure::WriteFailed, L"There is no image to write.");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, formats.first());
    if (quality >= 0) writer.setQuality(std::min(quality, 100));
    if (!writer.write(wrapConst(image)))
        return writeFailure(ImageFailure::WriteFailed, L"The image could not be encoded: " + toWide(writer.errorString()));
    outBytes.assign(bytes.constData(), std::size_t(bytes.size()));
    return ImageWriteResult{};
}

ImageWriteResult writeImageFile(const PixelImage& image, const std::wstring& path, const std::string& mimeType,
                                int quality) {
    std::string bytes;
    const ImageWriteResult encoded = encodeImage(image, mimeType, quality, bytes);
    if (!succeeded(encoded)) return encoded;
    if (path.empty()) return writeFailure(ImageFailure::WriteFailed, L"No file name was given.");

    QSaveFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(ImageFailure::WriteFailed, L"The file could not be created: " + toWide(file.errorString()));
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        file.cancelWriting();
        return writeFailure(ImageFailure::WriteFailed, L"The file could not be written: " + toWide(file.errorString()));
    }
    if (!file.commit())
        return writeFailure(ImageFailure::WriteFailed, L"The file could not be written: " + toWide(file.errorString()));
    return ImageWriteResult{};
}

}  // namespace bh
