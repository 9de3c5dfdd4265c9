// Sections: styles and children, factories.
#include "chrome/chromeControls.h"

#include "platform/menu.h"
#include "scene/appState.h"

namespace bh {

// ===== Styles and children =======================================================================

WindowHandle createChildControl(const wchar_t* className, const std::wstring& text, unsigned style,
                                WindowHandle parent, int id) {
    // The zero position and size leave placement to the layout. The instance handle is read from
    // appState, so it must be set before any control is made.
    return createWindowEx(0, className, text, style, 0, 0, 0, 0, parent, id, appState.hInstance, nullptr);
}

void setControlFont(WindowHandle control, FontHandle font) {
    // The final argument of 1 asks the control to redraw with the new font straight away.
    if (control && font) sendMessage(control, WM_SETFONT, handleToWParam(font), 1);
}

// ===== Factories =================================================================================

WindowHandle createOwnerDrawButton(WindowHandle parent, const std::wstring& text, int id) {
    const WindowHandle button = createChildControl(L"BUTTON", text, kButtonStyle, parent, id);
    setControlFont(button, appState.ui.boldFont);
    return button;
}

WindowHandle createEditField(WindowHandle parent) {
    const WindowHandle field = createChildControl(L"EDIT", L"", kEditStyle, parent, 0);
    setControlFont(field, appState.ui.uiFont);
    return field;
}

WindowHandle createLabel(WindowHandle parent, const std::wstring& text, FontHandle font) {
    const WindowHandle label = createChildControl(L"STATIC", text, kLabelStyle, parent, 0);
    // A null font falls back to the UI font; if that is null too, setControlFont skips the call
    // and the platform's font stays.
    setControlFont(label, font ? font : appState.ui.uiFont);
    return label;
}

MenuHandle createDarkPopupMenu() {
    const MenuHandle menu = createPopupMenu();
    MenuInfo info;
    // Only the background is marked valid in the mask, so setMenuInfo leaves every other menu
    // setting as it was.
    info.mask = MIM_BACKGROUND;
    info.style = 0;
    info.background = appState.ui.panelBrush;
    setMenuInfo(menu, info);
    return menu;
}

}  // namespace bh
