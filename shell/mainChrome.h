// The main window's own painting under its child controls: background and glows, menu bar,
// shelf, rail, rail panel and its card, Left Tools header, viewport frame with its info strip,
// timeline with its track rows and keys, inspector with its section headers, footer and status
// pills. Reads the application state and the layout rectangles; never changes either.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

// Paints the whole client area of the main window into dc (the window's back buffer).
void paintMainChrome(DcHandle dc, const Rect& clientRect);

// The rows, ruler, current-frame line and key markers of the timeline panel.
void paintTimelineRows(DcHandle dc);

// One inspector section header: a rounded bar with a chevron ("v" open, ">" closed) and a title.
void drawSectionHeader(DcHandle dc, const Rect& rect, const std::wstring& title, bool open);

// The header title of an inspector section id (1 to 5); "SECTION" for any other id.
std::wstring inspectorSectionTitle(int sectionId);

// The info strip's text under the viewport: frame, range, fps, loop, focus, keys and projection.
std::wstring buildViewportInfoText();

}  // namespace bh
