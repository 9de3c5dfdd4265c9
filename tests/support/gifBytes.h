// GIF files made byte by byte for the image-reading tests: a logical screen of any size and
// frames of any offset and size, each frame a one-pixel LZW stream (the decoder fills the rest
// with its background), so a file of a few dozen bytes can ask for a canvas of any size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bh {

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
};

// A GIF89a file: the screen, an optional two-colour global table (red, black), the frames, the
// trailer. Without the table the file is 29 bytes for one frame.
inline std::string makeGifBytes(int screenWidth, int screenHeight, const std::vector<GifFrame>& frames,
                                bool colourTable = true) {
    std::string out = "GIF89a";
    const auto word = [&](int value) {
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>((value >> 8) & 0xFF));
    };
    word(screenWidth);
    word(screenHeight);
    out.push_back(static_cast<char>(colourTable ? 0x80 : 0x00));  // a table of 2 entries, or none
    out.push_back('\0');                                           // background colour index
    out.push_back('\0');                                           // pixel aspect
    if (colourTable) out.append("\xff\x00\x00\x00\x00\x00", 6);
    for (const GifFrame& frame : frames) {
        out.push_back(',');
        word(frame.left);
        word(frame.top);
        word(frame.width);
        word(frame.height);
        out.push_back('\0');                  // no local table, not interlaced
        out.append("\x02\x02\x44\x01\x00", 5);  // code size 2; one sub-block: clear, index 0, end
    }
    out.push_back(';');
    return out;
}

}  // namespace bh
