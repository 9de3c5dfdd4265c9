// The small factories of the chrome's child controls: the owner-drawn push button, the edit
// field, the static label and the dark popup menu, with the styles they are made with. The main
// window's controls and the modal dialog are both built from them. Fonts and the panel brush come
// from appState.ui; a missing one leaves the control with the platform's font or background.
#pragma once

#include <string>

#include "platform/handles.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace bh {

// Styles per kind of control.
constexpr unsigned kChildBase = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr unsigned kButtonStyle = kChildBase | WS_TABSTOP | BS_OWNERDRAW;
constexpr unsigned kEditStyle = kChildBase | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr unsigned kLabelStyle = kChildBase | SS_LEFT;

// A child window of the class with the text, style and id, at (0, 0) with no size until the
// layout places it; null on failure.
WindowHandle createChildControl(const wchar_t* className, const std::wstring& text, unsigned style,
                                WindowHandle parent, int id);

// Sends the font to the control (redrawing it); a null control or font is skipped.
void setControlFont(WindowHandle control, FontHandle font);

// An owner-drawn push button with the bold font (when both exist); null on failure.
WindowHandle createOwnerDrawButton(WindowHandle parent, const std::wstring& text, int id);

// An empty single-line edit field without id, with the UI font; null on failure.
WindowHandle createEditField(WindowHandle parent);

// A static left-aligned label with the font (the UI font when null); null on failure.
WindowHandle createLabel(WindowHandle parent, const std::wstring& text, FontHandle font);

// A new empty popup menu whose free area shows the panel brush: every popup menu of the program
// starts here.
MenuHandle createDarkPopupMenu();

}  // namespace bh
