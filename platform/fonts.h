// Fonts: creation from a LogFont, the stock GUI font, and the process-wide font setup.
// The face "Segoe UI" (and an empty face) maps to Open Sans, with DejaVu Sans for glyphs it
// lacks and for faces not installed here. Called by the shell and the painters. No Qt types.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

// Weights.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;

struct LogFont {
    int height = 0;  // negative: em height in pixels; positive: cell height; 0: default size
    int weight = FW_DONTCARE;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::wstring faceName;
};

// A font for the description; never null once the platform has started.
FontHandle createFontIndirect(const LogFont& logFont);

// DEFAULT_GUI_FONT; a null handle for any other id.
FontHandle getStockFont(int id);

// False for a null, stale or stock font. Deleting a font selected into a device context is
// harmless: the context falls back to the stock GUI font.
bool deleteObject(FontHandle font);

// number * numerator / denominator in 64 bits, rounded half away from zero, as font heights are
// scaled; -1 when the denominator is 0 or the result does not fit 32 bits.
int mulDiv(int number, int numerator, int denominator);

// Installs the face substitutions and the application's default font. Called once by
// startPlatform after the application object exists.
void setupPlatformFonts();

}  // namespace bh
