// The built-in controls the program creates: owner-drawn BUTTON, single-line EDIT, STATIC label and
// the owner-drawn LISTBOX. Each is a window procedure like any other, so subclasses see its
// messages first; the parent paints owner-drawn parts and chooses colours through its messages.
//
// Sections:
//   Shared        notifications, colours, painting helpers
//   Button        press, capture, click, double-click, Space, draw-item
//   Edit          a QLineEdit inside; focus and change notifications, colours
//   Static        word-wrapped text on the parent's brush; transparent to the mouse
//   List box      rows, selection, scrolling, keys, item from point, draw-item per row
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cwctype>
#include <memory>

#include "platform/input.h"
#include "platform/qtBridge.h"
#include "platform/seamHooks.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

// ===== Shared ====================================================================================

void notifyParent(WindowHandle control, unsigned code) {
    // Only child windows notify, and only their parent hears of it. As WM_COMMAND expects, the id
    // and the code are packed into wParam and the control's handle goes in lParam.
    WindowRecord* r = findWindow(control);
    if (!r || !(r->style & WS_CHILD)) return;
    const WindowHandle parent = r->parent;
    sendMessage(parent, WM_COMMAND, makeWParam(static_cast<unsigned>(r->id), code), handleToLParam(control));
}

// Asks the parent for the control's colours on the paint's device context and fills the client
// area with the brush it answers. Without an answer the system's light defaults apply.
void fillWithParentBrush(WindowHandle control, MessageId colourMessage, DcHandle dc, const QRect& client,
                         const QColor& fallback) {
    WindowRecord* r = findWindow(control);
    if (!r) return;
    // A top-level control has no parent to ask, so the answer stays 0 and the fallback colour is
    // used.
    const LResult answer = (r->style & WS_CHILD)
                               ? sendMessage(r->parent, colourMessage, handleToWParam(dc), handleToLParam(control))
                               : 0;
    QPainter* painter = painterForDc(dc);
    if (!painter) return;
    ColorRef colour = 0;
    // The parent's answer is read as a brush handle. If it names no brush, readBrushColor fails
    // and the fallback colour applies.
    const QColor fill = readBrushColor(handleFromParam<BrushHandle>(static_cast<std::uint64_t>(answer)), colour)
                            ? qtColor(colour)
                            : fallback;
    // The transform and the clipping are dropped for the fill and restored afterwards, so the
    // whole client rectangle is covered however the painter was set.
    painter->save();
    painter->resetTransform();
    painter->setClipping(false);
    painter->fillRect(client, fill);
    painter->restore();
}

QRect clientQRect(WindowHandle window) {
    Rect rc;
    getClientRect(window, rc);
    // The width and height are right minus left and bottom minus top, as the client rectangle is
    // always at 0, 0.
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

bool pointInClient(WindowHandle window, LParam lParam) {
    // The point in lParam is in client coordinates, as mouse messages carry it.
    return clientQRect(window).contains(getXLParam(lParam), getYLParam(lParam));
}

LResult storeFont(WindowHandle window, WParam wParam, LParam lParam) {
    WindowRecord* r = findWindow(window);
    if (!r) return 0;
    // wParam carries the font handle. A line edit, if present, takes the font at once, and a
    // non-zero lParam asks for a repaint.
    r->font = handleFromParam<FontHandle>(wParam);
    if (r->lineEdit) r->lineEdit->setFont(qtFontFor(r->font));
    if (lParam) invalidateRect(window, nullptr, true);
    return 0;
}

LResult readFont(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    return r ? handleToResult(r->font) : 0;
}

// The fallback colours when the parent answers no colour message: a light face for buttons and
// read-only text, white for fields and lists.
const QColor kDefaultFace(240, 240, 240);
const QColor kDefaultField(255, 255, 255);

// ===== Button ====================================================================================

unsigned buttonState(const WindowRecord& r) {
    unsigned state = 0;
    // The button is drawn pressed while the mouse is held and still over it, or while Space is
    // held. The parent reads these flags from the draw-item record.
    if ((r.button.pressed && r.button.inside) || r.button.spacePressed) state |= ODS_SELECTED;
    if (getFocus() == r.handle) state |= ODS_FOCUS;
    if (!r.enabled) state |= ODS_DISABLED;
    return state;
}

LResult onButtonPaint(WindowHandle button) {
    PaintStruct ps;
    const DcHandle dc = beginPaint(button, ps);
    WindowRecord* r = findWindow(button);
    if (dc && r) {
        const QRect client = clientQRect(button);
        fillWithParentBrush(button, WM_CTLCOLORBTN, dc, client, kDefaultFace);
        // The record is looked up again because the parent's colour handler ran in between and may
        // have removed the window.
        r = findWindow(button);
        if (r && (r->style & WS_CHILD)) {
            DrawItemStruct item;
            item.ctlType = ODT_BUTTON;
            item.ctlId = static_cast<unsigned>(r->id);
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = buttonState(*r);
            item.hwndItem = button;
            item.hdc = dc;
            // The item rectangle is in client coordinates from 0, 0, the same area the background
            // fill covered.
            item.rcItem = Rect{0, 0, client.width(), client.height()};
            // lParam points at a stack record that is valid only for the duration of this send.
            sendMessage(r->parent, WM_DRAWITEM, static_cast<WParam>(r->id), reinterpret_cast<LParam>(&item));
        }
    }
    // endPaint is paired with beginPaint even when no device context or record was found.
    endPaint(button, ps);
    return 0;
}

LResult onButtonDown(WindowHandle button) {
    // Focus is taken first, so the button is drawn with its focus state during the press.
    if (getFocus() != button) setFocus(button);
    WindowRecord* r = findWindow(button);
    if (!r) return 0;
    r->button.pressed = true;
    r->button.inside = true;
    // Capture keeps mouse moves and the release coming to the button after the pointer leaves it.
    setCapture(button);
    invalidateRect(button, nullptr, false);
    return 0;
}

LResult onButtonMove(WindowHandle button, LParam lParam) {
    WindowRecord* r = findWindow(button);
    if (!r || !r->button.pressed) return 0;
    const bool inside = pointInClient(button, lParam);
    // The button repaints only when the pointer crosses its edge, not on every move.
    if (inside != r->button.inside) {
        r->button.inside = inside;
        invalidateRect(button, nullptr, false);
    }
    return 0;
}

LResult onButtonUp(WindowHandle button, LParam lParam) {
    WindowRecord* r = findWindow(button);
    if (!r || !r->button.pressed) return 0;
    // Where the button is released decides the click: letting go outside it cancels the press.
    const bool inside = pointInClient(button, lParam);
    // The press is cleared before capture is released, so a capture-changed message arriving then
    // finds no press left to cancel.
    r->button.pressed = false;
    r->button.inside = false;
    invalidateRect(button, nullptr, false);
    if (getCapture() == button) releaseCapture();
    // The parent may destroy the button while handling the click; nothing follows it.
    if (inside) notifyParent(button, BN_CLICKED);
    return 0;
}

LResult onButtonCaptureChanged(WindowHandle button) {
    WindowRecord* r = findWindow(button);
    if (r && r->button.pressed) {
        // Capture taken away mid-press: the press ends without a click.
        r->button.pressed = false;
        r->button.inside = false;
        invalidateRect(button, nullptr, false);
    }
    return 0;
}

LResult onButtonKey(WindowHandle button, MessageId message, WParam key, LParam lParam) {
    WindowRecord* r = findWindow(button);
    if (!r || key != static_cast<WParam>(VK_SPACE)) return defWindowProc(button, message, key, lParam);
    // Bit 30 of the key data is set when the key was already down, which marks an auto-repeat.
    const bool repeat = (lParam & (1 << 30)) != 0;
    if (message == WM_KEYDOWN) {
        // Holding Space therefore presses the button once rather than on every repeat.
        if (!repeat && !r->button.spacePressed) {
            r->button.spacePressed = true;
            invalidateRect(button, nullptr, false);
        }
        return 0;
    }
    // A Space release clicks only after a press on this button. A key-up with no matching
    // key-down, for example one that began in another window, does nothing.
    if (r->button.spacePressed) {
        r->button.spacePressed = false;
        invalidateRect(button, nullptr, false);
        notifyParent(button, BN_CLICKED);
    }
    return 0;
}

LResult onButtonFocusChange(WindowHandle button, bool gained) {
    WindowRecord* r = findWindow(button);
    // Losing focus cancels a held Space without a click, and the repaint drops the focus state.
    if (r && !gained) r->button.spacePressed = false;
    invalidateRect(button, nullptr, false);
    return 0;
}

LResult buttonProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_PAINT: return onButtonPaint(window);
        // Claims the erase as done, because the paint handler fills the background itself.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return onButtonDown(window);
        // The owner hears of a double-click as a second command; it starts no press.
        case WM_LBUTTONDBLCLK: notifyParent(window, BN_DOUBLECLICKED); return 0;
        case WM_MOUSEMOVE: return onButtonMove(window, lParam);
        case WM_LBUTTONUP: return onButtonUp(window, lParam);
        case WM_CAPTURECHANGED: return onButtonCaptureChanged(window);
        case WM_KEYDOWN:
        case WM_KEYUP: return onButtonKey(window, message, wParam, lParam);
        // WM_CHAR is swallowed so that the Space key does not also reach the default handling.
        case WM_CHAR: return 0;
        case WM_SETFOCUS: return onButtonFocusChange(window, true);
        case WM_KILLFOCUS: return onButtonFocusChange(window, false);
        case WM_ENABLE: invalidateRect(window, nullptr, false); return 0;
        case WM_SETFONT: return storeFont(window, wParam, lParam);
        case WM_GETFONT: return readFont(window);
        case WM_SETTEXT: {
            // The default procedure stores the text first, then the button is repainted to show
            // it.
            const LResult result = defWindowProc(window, message, wParam, lParam);
            invalidateRect(window, nullptr, false);
            return result;
        }
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

// ===== Edit ======================================================================================

bool editUsesStaticColours(const WindowRecord& r) { return (r.style & ES_READONLY) != 0 || !r.enabled; }

LResult onEditPaint(WindowHandle edit) {
    PaintStruct ps;
    const DcHandle dc = beginPaint(edit, ps);
    WindowRecord* r = findWindow(edit);
    if (dc && r) {
        const bool readOnly = editUsesStaticColours(*r);
        fillWithParentBrush(edit, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc, clientQRect(edit),
                            readOnly ? kDefaultFace : kDefaultField);
        r = findWindow(edit);
        // The inner line edit draws its text over this background in the colour the parent chose.
        if (r && r->lineEdit) {
            // This is the text colour that the parent's colour handler set on the device context
            // during fillWithParentBrush.
            const QColor text = qtColor(readDcTextColor(dc));
            QPalette palette = r->lineEdit->palette();
            // The palette is only replaced when the colour differs, so repeated paints leave a
            // matching palette alone.
            if (palette.color(QPalette::Active, QPalette::Text) != text ||
                palette.color(QPalette::Disabled, QPalette::Text) != text) {
                // All three groups are set so the text keeps the parent's colour whether the field
                // is active, inactive or disabled.
                for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                    palette.setColor(group, QPalette::Text, text);
                    palette.setColor(group, QPalette::WindowText, text);
                }
                r->lineEdit->setPalette(palette);
            }
        }
    }
    endPaint(edit, ps);
    return 0;
}

LResult onEditSetText(WindowHandle edit, LParam lParam) {
    WindowRecord* r = findWindow(edit);
    if (!r) return 0;
    const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
    // A null pointer clears the text. The record keeps its own copy, so the text is still there
    // when no line edit exists.
    r->text = text ? std::wstring(text) : std::wstring();
    if (r->lineEdit) r->lineEdit->setText(QString::fromStdWString(r->text));
    // A program's own change is reported like a typed one, which is why callers keep a guard flag.
    notifyParent(edit, EN_CHANGE);
    // Returns 1 to report that the text was set.
    return 1;
}

std::wstring editText(const WindowRecord& r) {
    // When a line edit exists its text wins, because typing changes only the line edit and not the
    // record.
    return r.lineEdit ? r.lineEdit->text().toStdWString() : r.text;
}

LResult onEditGetText(WindowHandle edit, WParam capacity, LParam lParam) {
    WindowRecord* r = findWindow(edit);
    wchar_t* buffer = reinterpret_cast<wchar_t*>(lParam);
    // With zero capacity there is no room even for the terminator, so nothing is written.
    if (!r || !buffer || capacity == 0) return 0;
    const std::wstring text = editText(*r);
    // At most capacity - 1 characters are copied and the buffer is always terminated. Example:
    // "hello" into a capacity of 4 gives "hel" and returns 3.
    const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), buffer);
    buffer[count] = L'\0';
    return static_cast<LResult>(count);
}

LResult editProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_PAINT: return onEditPaint(window);
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT: return onEditSetText(window, lParam);
        case WM_GETTEXT: return onEditGetText(window, wParam, lParam);
        case WM_GETTEXTLENGTH: {
            WindowRecord* r = findWindow(window);
            return r ? static_cast<LResult>(editText(*r).size()) : 0;
        }
        // The field itself sends nothing else on focus changes; only the parent is told.
        case WM_SETFOCUS: notifyParent(window, EN_SETFOCUS); return 0;
        case WM_KILLFOCUS: notifyParent(window, EN_KILLFOCUS); return 0;
        case WM_LBUTTONDOWN:
            // Focus first, then the line edit places the caret; the capture keeps a drag-select
            // going outside the field.
            setFocus(window);
            setCapture(window);
            return 0;
        case WM_LBUTTONUP:
            if (getCapture() == window) releaseCapture();
            return 0;
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        // Editing keys are the line edit's; none goes on to the parent.
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        // The line edit shows its own clipboard menu.
        case WM_CONTEXTMENU: return 0;
        case WM_ENABLE: invalidateRect(window, nullptr, false); return 0;
        case WM_SETFONT: return storeFont(window, wParam, lParam);
        case WM_GETFONT: return readFont(window);
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

// ===== Static ====================================================================================

LResult onStaticPaint(WindowHandle label) {
    PaintStruct ps;
    const DcHandle dc = beginPaint(label, ps);
    WindowRecord* r = findWindow(label);
    if (dc && r) {
        const QRect client = clientQRect(label);
        fillWithParentBrush(label, WM_CTLCOLORSTATIC, dc, client, kDefaultFace);
        r = findWindow(label);
        QPainter* painter = painterForDc(dc);
        if (r && painter && !r->text.empty()) {
            QString text = QString::fromStdWString(r->text);
            // Carriage returns are removed so that CR LF pairs break the line once.
            text.remove(QLatin1Char('\r'));
            painter->save();
            painter->resetTransform();
            painter->setClipRect(client);
            painter->setFont(qtFontFor(r->font));
            // A disabled label is drawn in a fixed grey instead of the colour the parent chose.
            painter->setPen(r->enabled ? qtColor(readDcTextColor(dc)) : QColor(109, 109, 109));
            // Word-wrapped, honouring line breaks; '&' is shown as typed.
            QRect drawn;
            painter->drawText(client, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &drawn);
            painter->restore();
            if (isRecordingDrawnTexts()) {
                DrawnTextRecord record;
                record.text = r->text;
                record.shown = r->text;
                record.box = toRect(client);
                // cut records whether the laid-out text ran past the client area.
                record.cut = !client.contains(drawn);
                // covered keeps only the part of the drawn box that lies inside the client area.
                drawn &= client;
                if (!drawn.isEmpty()) record.covered = toRect(drawn);
                recordDrawnText(std::move(record));
            }
        }
    }
    endPaint(label, ps);
    return 0;
}

LResult staticProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_PAINT: return onStaticPaint(window);
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT: {
            const LResult result = defWindowProc(window, message, wParam, lParam);
            // Erase is requested because the new text may be shorter than the old.
            invalidateRect(window, nullptr, true);
            return result;
        }
        case WM_ENABLE: invalidateRect(window, nullptr, true); return 0;
        case WM_SETFONT: return storeFont(window, wParam, lParam);
        case WM_GETFONT: return readFont(window);
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

// ===== List box ==================================================================================

constexpr int kScrollBarWidth = 12;
// The number of rows one full wheel notch scrolls.
constexpr int kWheelRows = 3;

bool listNotifies(const WindowRecord& r) { return (r.style & LBS_NOTIFY) != 0; }

int listRowsWidth(const WindowRecord& r) {
    const int width = r.rect.right - r.rect.left;
    // isHidden, not isVisible: the list's window may not be shown yet.
    return (r.scrollBar && !r.scrollBar->isHidden()) ? std::max(0, width - kScrollBarWidth) : std::max(0, width);
}

int listClientHeight(const WindowRecord& r) { return std::max(0, r.rect.bottom - r.rect.top); }

// There is always at least one visible row, even when the list is shorter than an item. Example: a
// height of 100 with 18-pixel items gives 5 rows.
int listVisibleRows(const WindowRecord& r) { return std::max(1, listClientHeight(r) / std::max(1, r.list.itemHeight)); }

int listMaxTop(const WindowRecord& r) {
    // Example: 20 items with 5 visible rows give a highest top row of 15; a list that fits gives
    // 0.
    return std::max(0, static_cast<int>(r.list.items.size()) - listVisibleRows(r));
}

// Shows the scrollbar only while the rows do not fit, and keeps it in step with the top row.
void syncListScrollBar(WindowRecord& r) {
    // The top row is clamped even without a scrollbar, because a resize or a shorter item list can
    // leave it past the end.
    r.list.top = std::clamp(r.list.top, 0, listMaxTop(r));
    if (!r.scrollBar) return;
    const int maxTop = listMaxTop(r);
    const bool needed = maxTop > 0;
    const int width = r.rect.right - r.rect.left;
    r.scrollBar->setGeometry(std::max(0, width - kScrollBarWidth), 0, kScrollBarWidth, listClientHeight(r));
    // Blocks the bar's signals so that setValue does not call back into setListTop while the bar
    // is being synced.
    const QSignalBlocker block(r.scrollBar);
    r.scrollBar->setRange(0, maxTop);
    r.scrollBar->setPageStep(listVisibleRows(r));
    r.scrollBar->setValue(r.list.top);
    r.scrollBar->setVisible(needed);
}

void setListTop(WindowHandle list, int top) {
    WindowRecord* r = findWindow(list);
    if (!r) return;
    // Out-of-range requests are clamped, and an unchanged top row neither repaints nor touches the
    // bar.
    const int clamped = std::clamp(top, 0, listMaxTop(*r));
    if (clamped == r->list.top) return;
    r->list.top = clamped;
    syncListScrollBar(*r);
    invalidateRect(list, nullptr, false);
}

void ensureListRowVisible(WindowHandle list, int index) {
    WindowRecord* r = findWindow(list);
    if (!r || index < 0) return;
    const int rows = listVisibleRows(*r);
    // Scrolls so the row becomes the top row or the last visible row, whichever side it lies off.
    // Example: top 0 with 5 rows and index 7 gives top 3.
    if (index < r->list.top) setListTop(list, index);
    else if (index >= r->list.top + rows) setListTop(list, index - rows + 1);
}

// Moves the selection as the user asked; returns whether it changed.
bool selectListRow(WindowHandle list, int index) {
    WindowRecord* r = findWindow(list);
    if (!r || r->list.items.empty()) return false;
    // A request past either end stops at the first or last row, so keys and drags beyond the list
    // stay on it.
    index = std::clamp(index, 0, static_cast<int>(r->list.items.size()) - 1);
    ensureListRowVisible(list, index);
    r = findWindow(list);
    // Returns false when the row was already current, and callers notify the parent only on true.
    if (!r || r->list.current == index) return false;
    r->list.current = index;
    invalidateRect(list, nullptr, false);
    return true;
}

// Rounds toward negative infinity. Example: floorDivide(17, 18) is 0, but floorDivide(-1, 18) is
// -1, so a point above the list maps to the row above the top.
int floorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int listRowAt(const WindowRecord& r, int y) {
    return r.list.top + floorDivide(y, std::max(1, r.list.itemHeight));
}

LResult onListCreate(WindowHandle list) {
    WindowRecord* r = findWindow(list);
    if (!r) return -1;
    // Only owner-drawn, fixed-height child lists ask their owner; every other list keeps its
    // current row height.
    if ((r->style & LBS_OWNERDRAWFIXED) && (r->style & WS_CHILD)) {
        // The owner chooses the row height while the list is being created.
        MeasureItemStruct measure;
        measure.ctlType = ODT_LISTBOX;
        measure.ctlId = static_cast<unsigned>(r->id);
        measure.itemWidth = r->rect.right - r->rect.left;
        measure.itemHeight = r->list.itemHeight;
        const WindowHandle parent = r->parent;
        // The owner may change measure.itemHeight, and the record is looked up again afterwards
        // because the owner's handler runs in between.
        sendMessage(parent, WM_MEASUREITEM, static_cast<WParam>(r->id), reinterpret_cast<LParam>(&measure));
        r = findWindow(list);
        if (!r) return -1;
        // The owner's answer is kept within 1..255 pixels.
        r->list.itemHeight = std::clamp(measure.itemHeight, 1, 255);
    }
    return 0;
}

LResult onListPaint(WindowHandle list) {
    PaintStruct ps;
    const DcHandle dc = beginPaint(list, ps);
    WindowRecord* r = findWindow(list);
    if (dc && r) {
        fillWithParentBrush(list, WM_CTLCOLORLISTBOX, dc, clientQRect(list), kDefaultField);
        r = findWindow(list);
        if (r && (r->style & WS_CHILD)) {
            // These values are read before any draw-item message, because the owner's handler runs
            // between the sends.
            const WindowHandle parent = r->parent;
            const int id = r->id;
            const int height = r->list.itemHeight;
            const int rowsWidth = listRowsWidth(*r);
            const int clientHeight = listClientHeight(*r);
            const bool focused = getFocus() == list;
            const int count = static_cast<int>(r->list.items.size());
            DrawItemStruct item;
            item.ctlType = ODT_LISTBOX;
            item.ctlId = static_cast<unsigned>(id);
            item.hwndItem = list;
            item.hdc = dc;
            // An empty list still sends one focus-only draw with item id -1, so the owner can show
            // focus on an empty list.
            if (count == 0) {
                item.itemId = -1;
                item.itemAction = ODA_FOCUS;
                item.itemState = focused ? ODS_FOCUS : 0;
                item.rcItem = Rect{0, 0, rowsWidth, height};
                sendMessage(parent, WM_DRAWITEM, static_cast<WParam>(id), reinterpret_cast<LParam>(&item));
            }
            for (int row = 0;; ++row) {
                // The record is looked up again for each row, because each draw-item send may
                // change or remove the list. The loop stops past the last item or below the client
                // area.
                r = findWindow(list);
                if (!r) break;
                const int index = r->list.top + row;
                const int top = row * height;
                if (index >= static_cast<int>(r->list.items.size()) || top >= clientHeight) break;
                item.itemId = index;
                item.itemAction = ODA_DRAWENTIRE;
                item.itemState = 0;
                if (index == r->list.current) item.itemState |= ODS_SELECTED | (focused ? ODS_FOCUS : 0);
                if (!r->enabled) item.itemState |= ODS_DISABLED;
                item.rcItem = Rect{0, top, rowsWidth, top + height};
                item.itemData = r->list.items[static_cast<std::size_t>(index)].data;
                sendMessage(parent, WM_DRAWITEM, static_cast<WParam>(id), reinterpret_cast<LParam>(&item));
            }
        }
    }
    endPaint(list, ps);
    return 0;
}

LResult onListAddString(WindowHandle list, LParam lParam) {
    WindowRecord* r = findWindow(list);
    if (!r) return LB_ERR;
    ListBoxItem item;
    // Plain lists always store text. An owner-drawn list without LBS_HASSTRINGS stores lParam as
    // the item's data instead.
    const bool hasStrings = (r->style & LBS_HASSTRINGS) || !(r->style & LBS_OWNERDRAWFIXED);
    if (hasStrings) {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
        item.text = text ? std::wstring(text) : std::wstring();
    } else {
        item.data = static_cast<std::uintptr_t>(lParam);
    }
    r->list.items.push_back(std::move(item));
    syncListScrollBar(*r);
    invalidateRect(list, nullptr, false);
    // Returns the index of the new item, which is always the last one.
    return static_cast<LResult>(r->list.items.size() - 1);
}

LResult onListResetContent(WindowHandle list) {
    WindowRecord* r = findWindow(list);
    if (!r) return LB_ERR;
    r->list.items.clear();
    r->list.current = -1;
    r->list.top = 0;
    syncListScrollBar(*r);
    invalidateRect(list, nullptr, true);
    return LB_OKAY;
}

LResult onListSetCurSel(WindowHandle list, WParam wParam) {
    WindowRecord* r = findWindow(list);
    if (!r) return LB_ERR;
    // wParam is read as a signed index. -1, or any out-of-range value, clears the selection and
    // returns LB_ERR.
    const auto index = static_cast<long long>(static_cast<std::intptr_t>(wParam));
    const bool valid = index >= 0 && index < static_cast<long long>(r->list.items.size());
    const int next = valid ? static_cast<int>(index) : -1;
    if (next != r->list.current) {
        r->list.current = next;
        invalidateRect(list, nullptr, false);
    }
    if (!valid) return LB_ERR;
    ensureListRowVisible(list, next);
    // A selection made by the program is never reported back as a user change.
    return next;
}

const ListBoxItem* listItem(const WindowRecord& r, WParam index) {
    // The index is unsigned, so a negative value wraps to a huge number and yields no item.
    if (index >= r.list.items.size()) return nullptr;
    return &r.list.items[index];
}

LResult onListGetText(WindowHandle list, WParam index, LParam lParam) {
    WindowRecord* r = findWindow(list);
    const ListBoxItem* item = r ? listItem(*r, index) : nullptr;
    wchar_t* buffer = reinterpret_cast<wchar_t*>(lParam);
    if (!item || !buffer) return LB_ERR;
    // The caller must provide room for the text plus its terminator, for example sized with
    // LB_GETTEXTLEN.
    std::copy(item->text.begin(), item->text.end(), buffer);
    buffer[item->text.size()] = L'\0';
    return static_cast<LResult>(item->text.size());
}

LResult onListItemFromPoint(WindowHandle list, LParam lParam) {
    WindowRecord* r = findWindow(list);
    if (!r) return LB_ERR;
    const int x = getXLParam(lParam);
    const int y = getYLParam(lParam);
    // A point over the scrollbar counts as outside, because the width used is the rows' width.
    const bool outside = x < 0 || y < 0 || x >= listRowsWidth(*r) || y >= listClientHeight(*r);
    const int count = static_cast<int>(r->list.items.size());
    // With no rows there is no nearest item; the point counts as outside.
    if (count == 0) return makeLResult(0, 1);
    // The nearest row is returned in the low word, with the high word set when the point is
    // outside. Example: 3 items of height 18 and y 100 give row 5, clamped to 2.
    const int index = std::clamp(listRowAt(*r, y), 0, count - 1);
    return makeLResult(index, outside ? 1 : 0);
}

void endListTracking(WindowHandle list) {
    WindowRecord* r = findWindow(list);
    // The tracking flag makes this run once per press, whether the release or the capture change
    // arrives first.
    if (!r || !r->list.tracking) return;
    r->list.tracking = false;
    // The selection is compared with the one at the press, so a drag that ends on its starting row
    // reports nothing.
    const bool changed = r->list.current != r->list.selectionAtPress;
    if (changed && listNotifies(*r)) notifyParent(list, LBN_SELCHANGE);
}

LResult onListButtonDown(WindowHandle list, LParam lParam) {
    if (getFocus() != list) setFocus(list);
    WindowRecord* r = findWindow(list);
    if (!r) return 0;
    r->list.tracking = true;
    r->list.selectionAtPress = r->list.current;
    setCapture(list);
    r = findWindow(list);
    // A click below the last row starts tracking without changing the selection; the row area is
    // (items - top) × item height pixels tall.
    if (r && !r->list.items.empty() && getYLParam(lParam) < static_cast<int>(r->list.items.size() - r->list.top) * r->list.itemHeight)
        selectListRow(list, listRowAt(*r, getYLParam(lParam)));
    return 0;
}

LResult onListMouseMove(WindowHandle list, LParam lParam) {
    WindowRecord* r = findWindow(list);
    if (!r || !r->list.tracking || r->list.items.empty()) return 0;
    // A drag above or below the list is clamped to the first or last row, and selectListRow
    // scrolls to follow it.
    selectListRow(list, listRowAt(*r, getYLParam(lParam)));
    return 0;
}

LResult onListButtonUp(WindowHandle list) {
    WindowRecord* r = findWindow(list);
    if (!r || !r->list.tracking) return 0;
    if (getCapture() == list) {
        // The capture-changed message ends the tracking and reports the change.
        releaseCapture();
    }
    endListTracking(list);
    return 0;
}

LResult onListKey(WindowHandle list, WParam key, LParam lParam) {
    WindowRecord* r = findWindow(list);
    if (!r) return 0;
    const int count = static_cast<int>(r->list.items.size());
    // A page is one row fewer than the visible rows, but at least 1. Example: 10 visible rows give
    // a page of 9.
    const int page = std::max(1, listVisibleRows(*r) - 1);
    const int current = r->list.current;
    int next = current;
    switch (static_cast<int>(key)) {
        // With no selection, every movement key except End selects the first row.
        case VK_UP: next = current < 0 ? 0 : current - 1; break;
        case VK_DOWN: next = current < 0 ? 0 : current + 1; break;
        case VK_PRIOR: next = current < 0 ? 0 : current - page; break;
        case VK_NEXT: next = current < 0 ? 0 : current + page; break;
        case VK_HOME: next = 0; break;
        case VK_END: next = count - 1; break;
        default: return defWindowProc(list, WM_KEYDOWN, key, lParam);
    }
    // Checked after the switch, so unhandled keys still reach the default procedure on an empty
    // list.
    if (count == 0) return 0;
    if (selectListRow(list, next)) {
        r = findWindow(list);
        if (r && listNotifies(*r)) notifyParent(list, LBN_SELCHANGE);
    }
    return 0;
}

LResult onListWheel(WindowHandle list, WParam wParam) {
    WindowRecord* r = findWindow(list);
    if (!r) return 0;
    const int delta = getWheelDeltaWParam(wParam);
    // A delta of WHEEL_DELTA scrolls 3 rows, and a positive delta moves the top up. Example: a
    // delta of 40 gives 40 · 3 / 120 = 1; 20 gives 0, which is raised to 1.
    int rows = delta * kWheelRows / WHEEL_DELTA;
    if (rows == 0 && delta != 0) rows = delta > 0 ? 1 : -1;
    setListTop(list, r->list.top - rows);
    return 0;
}

LResult onListFocusChange(WindowHandle list, bool gained) {
    invalidateRect(list, nullptr, false);
    WindowRecord* r = findWindow(list);
    if (r && listNotifies(*r)) notifyParent(list, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

LResult listBoxProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_CREATE: return onListCreate(window);
        case WM_PAINT: return onListPaint(window);
        case WM_ERASEBKGND: return 1;
        case WM_SIZE: {
            if (WindowRecord* r = findWindow(window)) syncListScrollBar(*r);
            return 0;
        }
        case LB_ADDSTRING: return onListAddString(window, lParam);
        case LB_RESETCONTENT: return onListResetContent(window);
        case LB_SETCURSEL: return onListSetCurSel(window, wParam);
        case LB_GETCURSEL: {
            WindowRecord* r = findWindow(window);
            return (r && r->list.current >= 0) ? r->list.current : LB_ERR;
        }
        case LB_GETTEXT: return onListGetText(window, wParam, lParam);
        case LB_GETTEXTLEN: {
            WindowRecord* r = findWindow(window);
            const ListBoxItem* item = r ? listItem(*r, wParam) : nullptr;
            return item ? static_cast<LResult>(item->text.size()) : LB_ERR;
        }
        case LB_GETCOUNT: {
            WindowRecord* r = findWindow(window);
            return r ? static_cast<LResult>(r->list.items.size()) : LB_ERR;
        }
        case LB_GETTOPINDEX: {
            WindowRecord* r = findWindow(window);
            return r ? r->list.top : LB_ERR;
        }
        // The top row is clamped by setListTop, and LB_OKAY is returned even when it changed
        // nothing.
        case LB_SETTOPINDEX: setListTop(window, static_cast<int>(wParam)); return LB_OKAY;
        case LB_SETITEMDATA: {
            WindowRecord* r = findWindow(window);
            if (!r || wParam >= r->list.items.size()) return LB_ERR;
            r->list.items[wParam].data = static_cast<std::uintptr_t>(lParam);
            return LB_OKAY;
        }
        case LB_GETITEMDATA: {
            WindowRecord* r = findWindow(window);
            const ListBoxItem* item = r ? listItem(*r, wParam) : nullptr;
            return item ? static_cast<LResult>(item->data) : LB_ERR;
        }
        case LB_GETITEMHEIGHT: {
            WindowRecord* r = findWindow(window);
            return r ? r->list.itemHeight : LB_ERR;
        }
        case LB_ITEMFROMPOINT: return onListItemFromPoint(window, lParam);
        case WM_LBUTTONDOWN: return onListButtonDown(window, lParam);
        case WM_MOUSEMOVE: return onListMouseMove(window, lParam);
        case WM_LBUTTONUP: return onListButtonUp(window);
        // Losing capture ends a drag and reports any change, for example when another window takes
        // capture.
        case WM_CAPTURECHANGED: endListTracking(window); return 0;
        case WM_LBUTTONDBLCLK: {
            WindowRecord* r = findWindow(window);
            // The owner hears of a double-click only when the list has LBS_NOTIFY; the selection
            // is not changed here.
            if (r && listNotifies(*r)) notifyParent(window, LBN_DBLCLK);
            return 0;
        }
        case WM_KEYDOWN: return onListKey(window, wParam, lParam);
        case WM_CHAR: return 0;
        case WM_MOUSEWHEEL: return onListWheel(window, wParam);
        case WM_SETFOCUS: return onListFocusChange(window, true);
        case WM_KILLFOCUS: return onListFocusChange(window, false);
        case WM_ENABLE: invalidateRect(window, nullptr, false); return 0;
        case WM_SETFONT: return storeFont(window, wParam, lParam);
        case WM_GETFONT: return readFont(window);
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

ClassRecord* makeBuiltInClass(const wchar_t* name, WindowProc proc, ControlKind kind, int cursor) {
    auto* c = new ClassRecord;
    c->name = name;
    c->foldedName = name;
    // The folded name is the lowercased class name.
    for (wchar_t& ch : c->foldedName) ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    // CS_DBLCLKS lets the controls receive the double-click messages that buttonProc, editProc and
    // listBoxProc handle.
    c->style = CS_DBLCLKS;
    c->proc = proc;
    c->cursor = CursorHandle{static_cast<std::uint64_t>(cursor)};
    c->kind = kind;
    return c;
}

}  // namespace

// Each class record is allocated here and handed over to outClasses.
void registerBuiltInClasses(std::vector<ClassRecord*>& outClasses) {
    outClasses.push_back(makeBuiltInClass(L"BUTTON", &buttonProc, ControlKind::Button, IDC_ARROW));
    outClasses.push_back(makeBuiltInClass(L"EDIT", &editProc, ControlKind::Edit, IDC_IBEAM));
    outClasses.push_back(makeBuiltInClass(L"STATIC", &staticProc, ControlKind::Static, IDC_ARROW));
    outClasses.push_back(makeBuiltInClass(L"LISTBOX", &listBoxProc, ControlKind::ListBox, IDC_ARROW));
}

void setUpControlWidgets(WindowRecord& record) {
    LayerWidget* widget = record.widget;
    if (!widget) return;
    if (record.kind == ControlKind::Edit) {
        auto* edit = new QLineEdit(widget);
        edit->setFrame(false);
        // Qt never gives the line edit focus on its own; focus comes through the edit window's
        // messages.
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setMouseTracking(true);
        edit->setReadOnly((record.style & ES_READONLY) != 0);
        edit->setEnabled(record.enabled);
        QPalette palette = edit->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, Qt::transparent);
        edit->setPalette(palette);
        edit->setAutoFillBackground(false);
        edit->setText(QString::fromStdWString(record.text));
        // The line edit covers the whole control, and layOutControlWidgets keeps it that way after
        // a resize.
        edit->setGeometry(0, 0, record.rect.right - record.rect.left, record.rect.bottom - record.rect.top);
        const WindowHandle handle = record.handle;
        // Only the user's edits come through here; the program's go through WM_SETTEXT.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [handle](const QString&) { notifyParent(handle, EN_CHANGE); });
        record.lineEdit = edit;
    } else if (record.kind == ControlKind::ListBox && (record.style & WS_VSCROLL)) {
        auto* bar = new QScrollBar(Qt::Vertical, widget);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setStyleSheet(QStringLiteral(
            "QScrollBar:vertical { background: rgb(18,23,31); width: 12px; margin: 0; }"
            "QScrollBar::handle:vertical { background: rgb(58,68,84); min-height: 24px; border-radius: 4px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
        // The bar stays hidden until syncListScrollBar finds that the rows do not fit.
        bar->hide();
        const WindowHandle handle = record.handle;
        // Dragging the bar scrolls the list through setListTop. The signal blocker in
        // syncListScrollBar keeps the program's own updates from coming back this way.
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [handle](int value) { setListTop(handle, value); });
        record.scrollBar = bar;
    }
}

void layOutControlWidgets(WindowRecord& record) {
    const int width = record.rect.right - record.rect.left;
    const int height = record.rect.bottom - record.rect.top;
    if (record.lineEdit) record.lineEdit->setGeometry(0, 0, width, height);
    // Syncing also repositions the bar against the new width and re-clamps the top row for the new
    // height.
    if (record.scrollBar) syncListScrollBar(record);
}

}  // namespace bh
