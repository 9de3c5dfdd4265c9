/*
 * These tests check the bounded file readers, the base64 decoder and the glTF name and warning
 * helpers. The file tests run in the per-test temporary folder of ExchangeFilesTest. write() both
 * stores the bytes and returns the path, so reads take its result directly. Text and binary
 * readers are checked side by side, because each has its own cap handling and its own error
 * messages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "exchange/base64.h"
#include "exchange/boundedRead.h"
#include "exchange/gltfDocument.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using BoundedReadTest = ExchangeFilesTest;

// The cap is checked against the reported size (cap passes, cap + 1 does not) by both readers.
TEST_F(BoundedReadTest, CapIsInclusiveForBothReaders) {
    // The two files straddle the cap by one byte: exactly kMtlFileCap bytes must pass and
    // kMtlFileCap + 1 must fail.
    const std::wstring exact = write("exact.mtl", std::string(kMtlFileCap, 'a'));
    const std::wstring over = write("over.mtl", std::string(kMtlFileCap + 1, 'a'));
    // The sentinel shows that a successful read leaves the caller's error string unchanged.
    std::wstring error = L"untouched";
    auto text = readTextFileLimited(exact, kMtlFileCap, error);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), kMtlFileCap);
    EXPECT_EQ(error, L"untouched");
    EXPECT_FALSE(readTextFileLimited(over, kMtlFileCap, error));
    EXPECT_EQ(error, L"OBJ import blocked: file exceeds the Phase 61 safe size limit.");
    auto bytes = readBinaryFileLimited(exact, kMtlFileCap, error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), kMtlFileCap);
    EXPECT_FALSE(readBinaryFileLimited(over, kMtlFileCap, error));
    // The binary reader overwrites the message the text reader left at the previous line, so each
    // reader's wording is checked on its own.
    EXPECT_EQ(error, L"Phase 65 import blocked: file exceeds the safe size budget.");
}

// A missing file, a folder, a FIFO and a link to a FIFO are never opened (a FIFO would block).
TEST_F(BoundedReadTest, OnlyRegularFilesAreOpened) {
    fs::create_directories(folder / "dir");
    // Opening a FIFO for reading waits for a writer, so reaching an open() here would hang the
    // test rather than fail it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "pipe", folder / "link-to-pipe");
    for (const char* name : {"absent.obj", "dir", "pipe", "link-to-pipe"}) {
        SCOPED_TRACE(name);
        std::wstring error;
        EXPECT_FALSE(readTextFileLimited(pathOf(name), kObjFileCap, error));
        EXPECT_EQ(error, L"OBJ import failed: file could not be opened.");
        EXPECT_FALSE(readBinaryFileLimited(pathOf(name), kGlbFileCap, error));
        EXPECT_EQ(error, L"Phase 65 import failed: file could not be opened.");
    }
    // The link is dangling when made and resolves once real.bin exists, showing that links to
    // regular files are followed.
    fs::create_symlink(folder / "real.bin", folder / "link-to-file");
    write("real.bin", "abc");
    std::wstring error;
    auto viaLink = readBinaryFileLimited(pathOf("link-to-file"), 10, error);
    ASSERT_TRUE(viaLink);
    EXPECT_EQ(viaLink->size(), 3u);
}

// Bytes come back as stored: an empty file is a present, empty result; CR bytes stay.
TEST_F(BoundedReadTest, ContentIsReturnedUntranslated) {
    std::wstring error;
    auto empty = readTextFileLimited(write("empty.obj", ""), kObjFileCap, error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    auto crlf = readTextFileLimited(write("crlf.obj", "v 1 2 3\r\n"), kObjFileCap, error);
    ASSERT_TRUE(crlf);
    EXPECT_EQ(*crlf, "v 1 2 3\r\n");
    // The length argument is needed because the literal starts with NUL. CR, LF and 0x1a must come
    // back unchanged, so no text-mode translation happens.
    const std::string binary("\0\xff\r\n\x1a", 5);
    auto bytes = readBinaryFileLimited(write("b.bin", binary), 5, error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
}

// Line breaks, spaces and non-alphabet bytes are skipped, and '=' ends decoding. A lone trailing
// character gives only 6 bits, so no byte. For "/+/+", 63, 62, 63, 62 give the bits 111111 111110
// 111111 111110, which regroup as ff ef fe.
TEST(Base64Test, DecodesTolerantly) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"TWFu", "Man"},
        {"TW\nF u", "Man"},
        {"TWE=", "Ma"},
        {"TWE=TWFu", "Ma"},
        {"TWFuT", "Man"},
        {"T*W*F*u", "Man"},
        {"", ""},
        {"/+/+", "\xff\xef\xfe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const std::vector<std::uint8_t> bytes = decodeBase64(c.input);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
    }
    // 256 bytes are 85 groups of three plus one byte, so the round trip also covers "==" padding.
    const std::string all = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
        return s;
    }();
    const std::vector<std::uint8_t> round = decodeBase64(base64Of(all));
    EXPECT_EQ(std::string(round.begin(), round.end()), all);
}

// The decoder takes whole groups of four at once where it can: texts that mix groups with line
// breaks, junk, short runs and padding at every position decode as one character at a time does.
TEST(Base64Test, GroupsAndSingleCharactersDecodeAlike) {
    // bits starts at -8 so that a byte is emitted once 8 bits are held. After 'T' and 'W', bits is
    // 4; the top 8 of the 12 bits go out, and bits drops to -4.
    auto oneAtATime = [](const std::string& text) {
        static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        std::uint32_t accumulator = 0;
        int bits = -8;
        for (const char c : text) {
            if (c == '=') break;
            const std::size_t value = alphabet.find(c);
            // Bytes outside the alphabet are skipped, including each byte of a multi-byte UTF-8
            // sequence.
            if (value == std::string::npos || c == '\0') continue;
            accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
            bits += 6;
            if (bits >= 0) {
                out.push_back(static_cast<char>((accumulator >> bits) & 0xFFu));
                bits -= 8;
            }
        }
        return out;
    };
    const std::string body = base64Of(std::string("glTF buffers travel as base64 in data URIs, 0123456789\x01\xfe"));
    // The bytes just outside each range of the alphabet, too.
    const char* inserts[] = {"\n", "\r\n", " ", "*", "==", "\xc3\xa9", "A", "AB", "@", "[",
                             "`", "{", ",", "-", ".", ":", "\x7f", "\x80", "\xff"};
    for (std::size_t at = 0; at <= body.size(); ++at) {
        for (const char* insert : inserts) {
            // The trailing "\nQUJD" is a full group after a break, dropped only when an inserted
            // '=' stops decoding earlier.
            const std::string text = body.substr(0, at) + insert + body.substr(at) + "\nQUJD";
            SCOPED_TRACE(text);
            const std::vector<std::uint8_t> bytes = decodeBase64(text);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), oneAtATime(text));
        }
    }
}

// An empty suffix matches anything, and a string shorter than the suffix never matches. Without a
// file name, the source name falls back to a fixed label.
TEST(GltfNamesTest, SuffixAndSourceName) {
    EXPECT_TRUE(endsWithIgnoreCase(L"/tmp/Boat.GLB", L".glb"));
    EXPECT_FALSE(endsWithIgnoreCase(L"/tmp/boat.glb.gltf", L".glb"));
    EXPECT_FALSE(endsWithIgnoreCase(L"lb", L".glb"));
    EXPECT_TRUE(endsWithIgnoreCase(L"x", L""));
    EXPECT_EQ(gltfSourceName(L"/models/boat.glb"), L"boat");
    EXPECT_EQ(gltfSourceName(L"/models/"), L"Imported glTF");
}

// Equal texts stand once, found by hash; over-long and multi-line texts become one short line.
TEST(GltfWarningsTest, DeduplicatesAndCutsLines) {
    // Of five adds, the empty text and the repeated "a" are dropped. A newline becomes a space,
    // and the 1000-character text is cut to kMaxWarningChars.
    GltfImportDocument document;
    addGltfWarning(document, L"a");
    addGltfWarning(document, L"");
    addGltfWarning(document, L"a");
    addGltfWarning(document, L"line one\nline two");
    addGltfWarning(document, std::wstring(1000, L'x'));
    ASSERT_EQ(document.warnings.size(), 3u);
    EXPECT_EQ(document.warnings[1], L"line one line two");
    EXPECT_EQ(document.warnings[2].size(), kMaxWarningChars);
    // appendGltfWarning adds even a duplicate text. Long URIs display cut to 120 characters.
    appendGltfWarning(document, L"a");
    EXPECT_EQ(document.warnings.size(), 4u);
    EXPECT_EQ(displayGltfUri(L"data:image/png;base64,AAAA"), L"data URI");
    EXPECT_EQ(displayGltfUri(std::wstring(300, L'u')).size(), 120u);
}

}  // namespace
}  // namespace bh
