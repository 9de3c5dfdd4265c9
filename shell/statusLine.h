// The services every command ends with: showing the status line and the unsaved-changes state
// that scene/documentStatus.h records (its setters are declared there and reach every caller
// through this header), number fields, the inspector scroll position, the status-bar labels,
// the refresh of the panels, and the progress pump of long imports. Every control is looked up
// in appState.ui and skipped while null, so all of this runs (and changes only appState) before
// the main window exists.
#pragma once

#include <cstdint>
#include <string>

#include "platform/handles.h"
#include "scene/documentStatus.h"

namespace bh {

// The control's text becomes the value with exactly two decimals ("1.50", "-0.25").
void setFieldDouble(WindowHandle control, double value);
// The control's text becomes the value in decimal.
void setFieldInt(WindowHandle control, std::int32_t value);

// Moves the inspector to the requested scroll position, clamped to 0..inspectorMaxScroll; an
// unchanged position only repaints the inspector's scrollbar.
void setInspectorScroll(std::int32_t requested);

// After a change of the document: the status bar, then the viewport and the main window repaint.
void refreshAllPanels();
// After a selection or mode change: the status bar, the outliner list and the viewport repaint.
void refreshInspectorAndStatus();
// While navigating: the status bar and the viewport.
void refreshStatusAndViewport();
// The view buttons' labels and the seven status-bar labels.
void refreshStatusBar();
// The texts of the projection, camera and shading buttons; the viewport header buttons repaint.
void refreshViewButtonLabels();

// The progress pump of long imports: shows the text at once, repaints the object-count label and
// the main window, and handles at most 8 pending messages (a quit is posted again).
void reportProgress(const std::wstring& text);

}  // namespace bh
