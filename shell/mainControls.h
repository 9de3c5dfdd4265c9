// Creation of everything inside the main window: the four chrome fonts, the two brushes and the
// 227 child controls from the control table, each stored in its UiHandles field (through the
// chrome's factories, chrome/chromeControls.h, which the modal dialog shares); and their release.
// Called from the main window's creation and destruction only.
#pragma once

#include <string>

#include "platform/handles.h"
#include "scene/uiRecords.h"
#include "shell/controlTable.h"

namespace bh {

// Window class names of the program's own windows.
constexpr const wchar_t* kMainWindowClass = L"BrimholtStudioPhase62Window";
constexpr const wchar_t* kViewportWindowClass = L"BrimholtStudioPhase62Viewport";
constexpr const wchar_t* kHoverTipWindowClass = L"BrimholtStudioPhase62HoverTip";
constexpr const wchar_t* kTexturePreviewWindowClass = L"BrimholtStudioPhase62TexturePreview";
constexpr const wchar_t* kInspectorScrollbarWindowClass = L"BrimholtStudioPhase64105InspectorScrollbar";

// The UiHandles field that holds a control's handle.
WindowHandle& controlHandle(UiHandles& ui, MainControl control);

// Builds the fonts, the brushes and every child control of the main window, in the table's
// order. A control or resource that cannot be created leaves its field null.
void createMainControls(WindowHandle mainWindow);

// Deletes the four fonts and the two brushes that exist and clears their fields.
void deleteChromeFontsAndBrushes();

}  // namespace bh
