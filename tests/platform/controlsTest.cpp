// Built-in controls on real widgets: the owner-drawn button (press, capture, click, double-click,
// Space, draw-item states, colours), the edit field (notifications, programmatic changes, keys,
// colours, clipboard), the static label (colours, wrapping, literal '&') and the owner-drawn list
// box (measure at creation, strings and data, selection without notification for the program,
// item from point, rows drawn, keys, wheel and context menu).
#include <gtest/gtest.h>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/gdiObjects.h"
#include "platform/input.h"
#include "platform/messageLoop.h"
#include "recordingWindows.h"

namespace bh {
namespace {

// The edit brush and the panel brush are close but distinct, and the text colour matches neither
// brush. A sampled pixel therefore shows which brush filled a control, or whether text was drawn
// there.
const ColorRef kEditBrush = rgb(24, 30, 40);
const ColorRef kPanelBrush = rgb(24, 29, 38);
const ColorRef kStaticBrush = rgb(90, 20, 20);
const ColorRef kText = rgb(250, 250, 0);

// A parent that answers the control colour messages with distinct brushes and the text colour
// above, and keeps a copy of every draw-item record it is sent.
struct ControlParent {
    WindowHandle window;
    BrushHandle edit = createSolidBrush(kEditBrush);
    BrushHandle panel = createSolidBrush(kPanelBrush);
    BrushHandle stat = createSolidBrush(kStaticBrush);
    // Copies of each WM_DRAWITEM and WM_MEASUREITEM record, in arrival order, across all child
    // controls.
    std::vector<DrawItemStruct> drawn;
    std::vector<MeasureItemStruct> measured;
    // Returned as the item height to every WM_MEASUREITEM, so a list created after this is set
    // uses it as its row height.
    int rowHeight = 30;

    // The handler is installed before any child exists, so messages a child sends while it is
    // being created, such as the list box's measure request, reach it.
    explicit ControlParent(int width = 400, int height = 300) {
        window = makeTopWindow(width, height);
        handle(window, [this](WindowHandle, MessageId m, WParam wp, LParam lp) -> std::optional<LResult> {
            switch (m) {
                // The device context arrives in wParam. Setting the text colour on it is how the
                // parent chooses the edit's text colour, and the returned brush fills the
                // background.
                case WM_CTLCOLOREDIT:
                    setTextColor(handleFromParam<DcHandle>(wp), kText);
                    return handleToResult(edit);
                case WM_CTLCOLORSTATIC:
                    setTextColor(handleFromParam<DcHandle>(wp), kText);
                    // Transparent mode keeps the label's text from painting its own background, so
                    // the static brush shows around the glyphs.
                    setBkMode(handleFromParam<DcHandle>(wp), TRANSPARENT);
                    return handleToResult(stat);
                case WM_CTLCOLORBTN:
                case WM_CTLCOLORLISTBOX: return handleToResult(panel);
                // The record is copied by value, so the tests can read it after the message has
                // returned.
                case WM_DRAWITEM: drawn.push_back(*reinterpret_cast<DrawItemStruct*>(lp)); return 1;
                case WM_MEASUREITEM: {
                    auto* item = reinterpret_cast<MeasureItemStruct*>(lp);
                    measured.push_back(*item);
                    // The answer is written into the caller's struct and becomes the list's item
                    // height.
                    item->itemHeight = rowHeight;
                    return 1;
                }
                default: return std::nullopt;
            }
        });
    }
    // The handler is erased before the window is destroyed, so messages sent during destruction
    // never reach the lambda that captures this. The brushes are deleted only after the window is
    // gone.
    ~ControlParent() {
        messageHandlers().erase(window.value);
        destroyWindow(window);
        deleteObject(edit);
        deleteObject(panel);
        deleteObject(stat);
    }
    void show() {
        showWindow(window, SW_SHOW);
        processPendingEvents();
    }
    // Filters the shared draw log down to one control's records, keeping their order.
    std::vector<DrawItemStruct> drawnFor(WindowHandle control) const {
        std::vector<DrawItemStruct> out;
        for (const DrawItemStruct& d : drawn)
            if (d.hwndItem == control) out.push_back(d);
        return out;
    }
};

WindowHandle makeButton(WindowHandle parent, Rect r, int id) {
    return makeChild(parent, r, id, L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, L"Button");
}

// updateWindow flushes any pending repaint first, so the last record reflects the current state.
// 0xFFFF marks "never drawn" and differs from every state the tests expect.
unsigned latestButtonState(const ControlParent& p, WindowHandle button) {
    updateWindow(button);
    const auto records = p.drawnFor(button);
    return records.empty() ? 0xFFFFu : records.back().itemState;
}

using ButtonTest = WindowTest;

TEST_F(ButtonTest, ClickOnReleaseInsideWithCaptureFocusAndSelectedState) {
    ControlParent p;
    const WindowHandle button = makeButton(p.window, Rect{10, 10, 110, 40}, 1101);
    const WindowHandle other = makeButton(p.window, Rect{10, 60, 110, 90}, 1102);
    p.show();
    // Pressing takes both the capture and the focus, and draws the button selected.
    pressMouse(button, Point{5, 5});
    EXPECT_EQ(getCapture(), button);
    EXPECT_EQ(getFocus(), button);
    EXPECT_EQ(latestButtonState(p, button), ODS_SELECTED | ODS_FOCUS);
    // While the mouse stays captured outside the button, the button drops the selected state.
    // Moving back inside restores it.
    moveMouse(button, Point{200, 5});  // still pressed, now outside
    EXPECT_EQ(latestButtonState(p, button), ODS_FOCUS);
    moveMouse(button, Point{6, 6});
    EXPECT_EQ(latestButtonState(p, button), ODS_SELECTED | ODS_FOCUS);
    // Nothing is sent before the release. The click comes only on release inside.
    EXPECT_TRUE(notificationsTo(p.window).empty());
    releaseMouse(button, Point{6, 6});
    EXPECT_FALSE(getCapture());
    const auto clicks = notificationsTo(p.window);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, 1101u);
    EXPECT_EQ(clicks[0].code, BN_CLICKED);
    EXPECT_EQ(clicks[0].sender, button);
    const DrawItemStruct last = p.drawnFor(button).back();
    EXPECT_EQ(last.ctlType, ODT_BUTTON);
    EXPECT_EQ(last.ctlId, 1101u);
    // The item rectangle is in the button's own coordinates: {10,10,110,40} becomes 100 x 30 from
    // the origin.
    EXPECT_EQ(last.rcItem, (Rect{0, 0, 100, 30}));
    // Released outside: no click; a lost capture ends the press without one too.
    pressMouse(other, Point{5, 5});
    releaseMouse(other, Point{5, 200});
    pressMouse(other, Point{5, 5});
    setCapture(p.window);
    releaseCapture();
    releaseMouse(other, Point{5, 5});
    EXPECT_EQ(notificationsTo(p.window).size(), 1u);
    // After both aborted presses, the other button keeps the focus but is no longer drawn
    // selected.
    EXPECT_EQ(latestButtonState(p, other), ODS_FOCUS);
}

TEST_F(ButtonTest, DoubleClickRunsTheCommandTwiceAndSpaceActivatesTheFocusedButton) {
    ControlParent p;
    const WindowHandle button = makeButton(p.window, Rect{10, 10, 110, 40}, 9001);
    p.show();
    // The first click sends BN_CLICKED, and the second arrives as BN_DOUBLECLICKED.
    doubleClickAt(button, Point{5, 5});
    std::vector<unsigned> codes;
    for (const Notification& n : notificationsTo(p.window)) codes.push_back(n.code);
    EXPECT_EQ(codes, (std::vector<unsigned>{BN_CLICKED, BN_DOUBLECLICKED}));
    messageLog().clear();
    setFocus(button);
    // Space down draws the button pressed without notifying. Space up sends the one BN_CLICKED.
    pressKey(VK_SPACE);
    EXPECT_EQ(latestButtonState(p, button), ODS_SELECTED | ODS_FOCUS);
    EXPECT_TRUE(notificationsTo(p.window).empty());
    releaseKey(VK_SPACE);
    ASSERT_EQ(notificationsTo(p.window).size(), 1u);
    EXPECT_EQ(notificationsTo(p.window)[0].code, BN_CLICKED);
    // Other keys stay with the button.
    typeKey(VK_F6);
    // The button keeps other keys: no WM_KEYDOWN reaches the parent.
    EXPECT_EQ(countOf(p.window, WM_KEYDOWN), 0);
}

TEST_F(ButtonTest, BackgroundComesFromTheParentBrushAndFontsAreKept) {
    ControlParent p;
    const WindowHandle button = makeButton(p.window, Rect{10, 10, 110, 40}, 1);
    const WindowHandle disabled = makeButton(p.window, Rect{10, 50, 110, 80}, 2);
    enableWindow(disabled, false);
    p.show();
    const PixelImage shot = grabWindow(button);
    // The draw handler only records, so this interior pixel shows the brush returned for
    // WM_CTLCOLORBTN.
    EXPECT_EQ(pixelAt(shot, 50, 15), kPanelBrush);
    EXPECT_EQ(latestButtonState(p, disabled), ODS_DISABLED);
    // An arbitrary value: the test only checks that WM_GETFONT hands back the handle given to
    // WM_SETFONT.
    const FontHandle font{12345};
    sendMessage(button, WM_SETFONT, handleToWParam(font), 1);
    EXPECT_EQ(handleFromParam<FontHandle>(static_cast<std::uint64_t>(sendMessage(button, WM_GETFONT, 0, 0))), font);
}

WindowHandle makeEdit(WindowHandle parent, Rect r, int id, unsigned extraStyle = 0) {
    return makeChild(parent, r, id, L"EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | extraStyle, L"");
}

// Filters by sender rather than id, because the plain field's id is 0.
std::vector<unsigned> editCodes(WindowHandle parent, WindowHandle edit) {
    std::vector<unsigned> codes;
    for (const Notification& n : notificationsTo(parent))
        if (n.sender == edit) codes.push_back(n.code);
    return codes;
}

using EditTest = WindowTest;

TEST_F(EditTest, FocusAndChangeNotificationsIncludingTheProgramsOwnText) {
    ControlParent p;
    const WindowHandle search = makeEdit(p.window, Rect{10, 10, 200, 36}, 7211);
    const WindowHandle plain = makeEdit(p.window, Rect{10, 50, 200, 76}, 0);
    p.show();
    setFocus(search);
    setWindowText(search, L"");
    typeText(L"ab");
    setFocus(plain);
    // Setting empty text counts as a change, even when the program does it. The sequence is
    // EN_SETFOCUS, then EN_CHANGE for the empty text, then "a" and "b", then EN_KILLFOCUS.
    EXPECT_EQ(editCodes(p.window, search),
              (std::vector<unsigned>{EN_SETFOCUS, EN_CHANGE, EN_CHANGE, EN_CHANGE, EN_KILLFOCUS}));
    EXPECT_EQ(notificationsTo(p.window).back().id, 0u);  // the plain field has no id
    EXPECT_EQ(notificationsTo(p.window).back().code, EN_SETFOCUS);
    EXPECT_EQ(windowText(search), L"ab");
    // Sending WM_SETTEXT directly also ends in EN_CHANGE. "Search..." has 9 characters.
    sendMessage(search, WM_SETTEXT, 0, reinterpret_cast<LParam>(L"Search..."));
    EXPECT_EQ(editCodes(p.window, search).back(), EN_CHANGE);
    EXPECT_EQ(windowText(search), L"Search...");
    EXPECT_EQ(getWindowTextLength(search), 9);
    // A click gives the field the focus.
    messageLog().clear();
    clickAt(search, Point{20, 10});
    EXPECT_EQ(getFocus(), search);
    EXPECT_EQ(editCodes(p.window, search), (std::vector<unsigned>{EN_SETFOCUS}));
}

TEST_F(EditTest, KeysEditTheFieldAndNeverReachTheParent) {
    ControlParent p;
    const WindowHandle a = makeEdit(p.window, Rect{10, 10, 200, 36}, 1);
    const WindowHandle b = makeEdit(p.window, Rect{10, 50, 200, 76}, 2);
    p.show();
    setFocus(a);
    typeText(L"hello");
    typeKey(VK_BACK);
    typeKey(VK_HOME);
    typeKey('J', kShift);
    // "hello" then Backspace gives "hell", and Home followed by Shift+J gives "Jhell". None of the
    // navigation or dialog keys change the text, move the focus, or reach the parent.
    for (int key : {VK_F6, VK_TAB, VK_ESCAPE, VK_RETURN, VK_DOWN}) typeKey(key);
    typeKey(VK_TAB, kShift);
    EXPECT_EQ(windowText(a), L"Jhell");
    EXPECT_EQ(getFocus(), a);
    EXPECT_EQ(countOf(p.window, WM_KEYDOWN), 0);
    EXPECT_EQ(countOf(p.window, WM_CHAR), 0);
    // Select all, copy, paste into the other field.
    typeKey('A', kControl);
    typeKey('C', kControl);
    setFocus(b);
    // Two pastes give the text twice. The first paste leaves no selection for the second to
    // replace.
    typeKey('V', kControl);
    typeKey('V', kControl);
    EXPECT_EQ(windowText(b), L"JhellJhell");
}

TEST_F(EditTest, EditableAndReadOnlyFieldsAskForTheirOwnColours) {
    ControlParent p;
    const WindowHandle editable = makeEdit(p.window, Rect{10, 10, 200, 36}, 1);
    const WindowHandle readOnly = makeEdit(p.window, Rect{10, 50, 200, 76}, 0, ES_READONLY);
    setWindowText(editable, L"WWWW");
    setWindowText(readOnly, L"WWWW");
    p.show();
    messageLog().clear();
    // Invalidating with erase after clearing the log means only these two repaints' colour
    // requests are counted.
    invalidateRect(editable, nullptr, true);
    invalidateRect(readOnly, nullptr, true);
    updateWindow(editable);
    updateWindow(readOnly);
    // Each colour request names the asking control in lParam. Collecting those shows which message
    // each field used.
    const auto askedBy = [&](MessageId m) {
        std::vector<WindowHandle> out;
        for (const LoggedMessage& l : messagesTo(p.window))
            if (l.message == m) out.push_back(handleFromParam<WindowHandle>(static_cast<std::uint64_t>(l.lParam)));
        return out;
    };
    EXPECT_EQ(askedBy(WM_CTLCOLOREDIT), (std::vector<WindowHandle>{editable}));
    EXPECT_EQ(askedBy(WM_CTLCOLORSTATIC), (std::vector<WindowHandle>{readOnly}));
    const PixelImage a = grabWindow(editable);
    const PixelImage b = grabWindow(readOnly);
    // A point near the right edge, past the short text, shows the fill brush each field received.
    EXPECT_EQ(pixelAt(a, 185, 3), kEditBrush);
    EXPECT_EQ(pixelAt(b, 185, 3), kStaticBrush);
    // The text is drawn in the colour the parent set on the device context.
    EXPECT_GT(countPixelsNear(a, kText, Rect{0, 0, 190, 26}), 10);
    EXPECT_GT(countPixelsNear(b, kText, Rect{0, 0, 190, 26}), 10);
    // Read-only text cannot be typed over.
    setFocus(readOnly);
    typeText(L"x");
    EXPECT_EQ(windowText(readOnly), L"WWWW");
}

using StaticTest = WindowTest;

TEST_F(StaticTest, LabelsFillWithTheParentBrushWrapAndShowAmpersands) {
    ControlParent p;
    const WindowHandle wrapped = makeChild(p.window, Rect{10, 10, 90, 200}, 0, L"STATIC", WS_CHILD | WS_VISIBLE,
                                           L"one two three four five six seven eight");
    const WindowHandle lines = makeChild(p.window, Rect{100, 10, 300, 200}, 0, L"STATIC", WS_CHILD | WS_VISIBLE,
                                         L"first\nsecond\nthird");
    // With '&' taken as a mnemonic marker "a&b" would be as wide as "ab".
    const WindowHandle withAmpersand =
        makeChild(p.window, Rect{310, 10, 390, 40}, 0, L"STATIC", WS_CHILD | WS_VISIBLE, L"a&b");
    const WindowHandle without = makeChild(p.window, Rect{310, 50, 390, 80}, 0, L"STATIC", WS_CHILD | WS_VISIBLE, L"ab");
    p.show();
    // The rows that hold text pixels, in line-sized bands.
    const auto textBands = [](const PixelImage& image) {
        int bands = 0;
        bool inText = false;
        for (int y = 0; y < image.height; ++y) {
            const bool hasText = countPixelsNear(image, kText, Rect{0, y, image.width, y + 1}) > 0;
            if (hasText && !inText) ++bands;
            inText = hasText;
        }
        return bands;
    };
    const PixelImage w = grabWindow(wrapped);
    // The far corner of the tall label lies beyond the wrapped text, so it shows the static brush.
    EXPECT_EQ(pixelAt(w, 79, 189), kStaticBrush);
    EXPECT_GE(textBands(w), 3);
    EXPECT_EQ(textBands(grabWindow(lines)), 3);
    const auto rightmostText = [](const PixelImage& image) {
        int right = -1;
        for (int x = 0; x < image.width; ++x)
            if (countPixelsNear(image, kText, Rect{x, 0, x + 1, image.height}) > 0) right = x;
        return right;
    };
    // "a&b" must end more than 4 pixels to the right of "ab", which means the '&' was drawn as a
    // glyph.
    EXPECT_GT(rightmostText(grabWindow(withAmpersand)), rightmostText(grabWindow(without)) + 4);
}

// The drawn-text records name the window whose paint drew each text and where its lines lie, cut
// to its rectangle: a line cut with "..." as drawn, a textOut line, and a static label's wrapped
// text cut to the label.
TEST_F(StaticTest, DrawnTextRecordsSayWhichPaintDrewWhere) {
    ControlParent p;
    // The parent's own paint draws an ellipsised line in the box x 20 to 80, y 200 to 230, and a
    // textOut at (20, 250). These two records are compared against the label's record.
    handle(p.window, [](WindowHandle w, MessageId m, WParam, LParam) -> std::optional<LResult> {
        if (m != WM_PAINT) return std::nullopt;
        PaintStruct ps;
        const DcHandle dc = beginPaint(w, ps);
        setBkMode(dc, TRANSPARENT);
        Rect box{20, 200, 80, 230};
        drawText(dc, L"a line far too long for its box", box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        textOut(dc, 20, 250, L"plain");
        endPaint(w, ps);
        return 0;
    });
    const WindowHandle label = makeChild(p.window, Rect{10, 10, 90, 40}, 0, L"STATIC", WS_CHILD | WS_VISIBLE,
                                         L"one two three four five six seven eight");
    p.show();
    // Recording starts after the first show, so only the forced repaints below are captured.
    startRecordingDrawnTexts();
    invalidateRect(p.window, nullptr, false);
    invalidateRect(label, nullptr, false);
    updateWindow(p.window);
    updateWindow(label);
    const std::vector<DrawnTextRecord> records = takeDrawnTexts();
    const DrawnTextRecord* cut = nullptr;
    const DrawnTextRecord* plain = nullptr;
    const DrawnTextRecord* wrapped = nullptr;
    for (const DrawnTextRecord& r : records) {
        if (r.window == p.window && r.text == L"a line far too long for its box") cut = &r;
        if (r.window == p.window && r.text == L"plain") plain = &r;
        if (r.window == label) wrapped = &r;
    }
    ASSERT_TRUE(cut && plain && wrapped);
    EXPECT_TRUE(cut->cut);
    EXPECT_EQ(cut->covered.left, 20);
    EXPECT_LE(cut->covered.right, 80);
    EXPECT_GE(cut->covered.top, 200);
    EXPECT_LE(cut->covered.bottom, 230);
    EXPECT_FALSE(plain->cut);
    EXPECT_EQ(plain->covered.left, 20);
    EXPECT_EQ(plain->covered.top, 250);
    EXPECT_GT(plain->covered.right, 20);
    EXPECT_EQ(wrapped->text, L"one two three four five six seven eight");
    EXPECT_TRUE(wrapped->cut);  // more lines than fit
    EXPECT_EQ(wrapped->covered.left, 0);
    EXPECT_EQ(wrapped->covered.top, 0);
    EXPECT_LE(wrapped->covered.right, 80);
    // 30 is the label's height (40 - 10): the wrapped text's area is cut to the label.
    EXPECT_EQ(wrapped->covered.bottom, 30);
}

WindowHandle makeList(WindowHandle parent, Rect r, unsigned style = 0x54210051) {
    // The list gets id 2001, which listCodes and the measure check rely on.
    return createWindowEx(0, L"LISTBOX", L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, 2001,
                          {}, nullptr);
}

using ListBoxTest = WindowTest;

TEST_F(ListBoxTest, TheOwnerMeasuresRowsWhileTheListIsCreated) {
    ControlParent p;
    p.rowHeight = 30;
    const WindowHandle list = makeList(p.window, Rect{0, 0, 200, 150});
    // Exactly one measure request arrives, during creation. It carries the list's width of 200,
    // and the 30 the parent answers becomes the item height.
    ASSERT_EQ(p.measured.size(), 1u);
    EXPECT_EQ(p.measured[0].ctlType, ODT_LISTBOX);
    EXPECT_EQ(p.measured[0].ctlId, 2001u);
    EXPECT_EQ(p.measured[0].itemWidth, 200);
    EXPECT_EQ(sendMessage(list, LB_GETITEMHEIGHT, 0, 0), 30);
}

TEST_F(ListBoxTest, StringsDataAndErrors) {
    ControlParent p;
    const WindowHandle list = makeList(p.window, Rect{0, 0, 200, 150});
    for (const wchar_t* text : {L"[Mesh] Starter Cube", L"[Camera] Camera  (active)", L"[Light] Point Light"}) {
        const LResult index = sendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(text));
        // LB_ADDSTRING returns the new index, and each row's data is set to 100 plus that index.
        EXPECT_EQ(sendMessage(list, LB_SETITEMDATA, static_cast<WParam>(index), 100 + index), LB_OKAY);
    }
    EXPECT_EQ(sendMessage(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(sendMessage(list, LB_GETITEMDATA, 2, 0), 102);
    // "[Camera] Camera  (active)" has 25 characters, counting the double space.
    EXPECT_EQ(sendMessage(list, LB_GETTEXTLEN, 1, 0), 25);
    wchar_t buffer[64];
    EXPECT_EQ(sendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LParam>(buffer)), 25);
    EXPECT_EQ(std::wstring(buffer), L"[Camera] Camera  (active)");
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    struct Case {
        MessageId message;
        WParam index;
    };
    // Index 3 is one past the last of three rows. Each out-of-range index, including -1 for
    // LB_GETTEXT, returns LB_ERR.
    for (const Case& c : {Case{LB_GETTEXTLEN, 3}, Case{LB_GETITEMDATA, 3}, Case{LB_SETITEMDATA, 9},
                          Case{LB_SETCURSEL, 5}, Case{LB_GETTEXT, static_cast<WParam>(-1)}})
        EXPECT_EQ(sendMessage(list, c.message, c.index, reinterpret_cast<LParam>(buffer)), LB_ERR) << c.message;
    EXPECT_EQ(sendMessage(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // Setting -1 clears the selection and still reports LB_ERR.
    EXPECT_EQ(sendMessage(list, LB_SETCURSEL, static_cast<WParam>(-1), 0), LB_ERR);
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    sendMessage(list, LB_SETCURSEL, 2, 0);
    // Resetting also clears the selection, and the next string added goes back to index 0.
    EXPECT_EQ(sendMessage(list, LB_RESETCONTENT, 0, 0), LB_OKAY);
    EXPECT_EQ(sendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(sendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(L"again")), 0);
}

void addRows(WindowHandle list, int count) {
    for (int i = 0; i < count; ++i) {
        const std::wstring text = L"Row " + std::to_wstring(i);
        sendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(text.c_str()));
        sendMessage(list, LB_SETITEMDATA, static_cast<WParam>(i), i * 10);
    }
}

// Keeps only notifications from the list, which makeList creates with id 2001.
std::vector<unsigned> listCodes(WindowHandle parent) {
    std::vector<unsigned> codes;
    for (const Notification& n : notificationsTo(parent))
        if (n.id == 2001) codes.push_back(n.code);
    return codes;
}

TEST_F(ListBoxTest, OnlyTheUserChangesTheSelectionWithANotification) {
    ControlParent p;
    const WindowHandle list = makeList(p.window, Rect{10, 10, 210, 160});  // five rows of 30
    addRows(list, 4);
    p.show();
    messageLog().clear();
    // A selection made by the program sends nothing.
    sendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_TRUE(listCodes(p.window).empty());
    // With 30-pixel rows, y 75 falls in row 75 / 30 = 2. The click sends LBN_SETFOCUS, then
    // LBN_SELCHANGE.
    clickAt(list, Point{20, 75});  // row 2
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(listCodes(p.window), (std::vector<unsigned>{LBN_SETFOCUS, LBN_SELCHANGE}));
    clickAt(list, Point{20, 75});  // the same row again: nothing changed
    EXPECT_EQ(listCodes(p.window).size(), 2u);
    typeKey(VK_DOWN);
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), 3);
    // Down on the last row changes nothing, so only Down to row 3 and Home to row 0 add
    // notifications: two more SELCHANGEs.
    typeKey(VK_DOWN);  // already the last row
    typeKey(VK_HOME);
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(listCodes(p.window),
              (std::vector<unsigned>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(countOf(p.window, WM_KEYDOWN), 0);
}

TEST_F(ListBoxTest, RowsAreDrawnByTheOwnerWithTheirDataAndState) {
    ControlParent p;
    const WindowHandle list = makeList(p.window, Rect{10, 10, 210, 160});
    p.show();
    invalidateRect(list, nullptr, false);
    updateWindow(list);
    ASSERT_FALSE(p.drawnFor(list).empty());
    // An empty list still sends one draw request, with itemId -1 and no row.
    EXPECT_EQ(p.drawnFor(list).back().itemId, -1);  // an empty list still asks, with no row
    addRows(list, 3);
    sendMessage(list, LB_SETCURSEL, 1, 0);
    p.drawn.clear();
    updateWindow(list);
    const auto rows = p.drawnFor(list);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].ctlType, ODT_LISTBOX);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].itemId, i);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].itemData, static_cast<std::uintptr_t>(i * 10));
        // Row i spans y 30i to 30i + 30 across the full 200-pixel width, with no scrollbar while
        // there are three rows.
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].rcItem, (Rect{0, 30 * i, 200, 30 * i + 30}));
        EXPECT_EQ((rows[static_cast<std::size_t>(i)].itemState & ODS_SELECTED) != 0, i == 1);
    }
    // y 140 is below the last row, which ends at 90, so the panel brush shows there.
    EXPECT_EQ(pixelAt(grabWindow(list), 100, 140), kPanelBrush);
}

TEST_F(ListBoxTest, ItemFromPointScrollingWheelAndScrollbar) {
    ControlParent p;
    const WindowHandle list = makeList(p.window, Rect{10, 10, 210, 160});  // five rows visible
    p.show();
    // On an empty list, the high word of the answer is 1, meaning the point is outside any item.
    EXPECT_EQ(hiWord(static_cast<std::uint64_t>(sendMessage(list, LB_ITEMFROMPOINT, 0, makeLParam(5, 5)))), 1u);
    addRows(list, 3);
    struct Case {
        Point point;
        unsigned index;
        unsigned outside;
    };
    const Case few[] = {
        {{5, 5}, 0, 0}, {{5, 65}, 2, 0}, {{5, 140}, 2, 0}, {{5, 170}, 2, 1}, {{-3, 40}, 1, 1}, {{250, 40}, 1, 1}};
    for (const Case& c : few) {
        const auto answer = static_cast<std::uint64_t>(sendMessage(list, LB_ITEMFROMPOINT, 0, makeLParam(c.point.x, c.point.y)));
        EXPECT_EQ(loWord(answer), c.index) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hiWord(answer), c.outside) << c.point.x << "," << c.point.y;
    }
    addRows(list, 17);  // 20 rows: the scrollbar takes the right edge
    p.drawn.clear();
    invalidateRect(list, nullptr, false);
    updateWindow(list);
    ASSERT_FALSE(p.drawnFor(list).empty());
    // With 20 rows, a scrollbar is present, so the rows end short of the 200-pixel width.
    EXPECT_LT(p.drawnFor(list).front().rcItem.right, 200);
    // One notch of -120 moves the top row to 3. The wheel message does not reach the parent, and
    // point (5, 5) then maps to row 3.
    turnWheel(list, Point{20, 20}, -120);
    EXPECT_EQ(sendMessage(list, LB_GETTOPINDEX, 0, 0), 3);
    EXPECT_EQ(countOf(p.window, WM_MOUSEWHEEL), 0);
    const auto scrolled = static_cast<std::uint64_t>(sendMessage(list, LB_ITEMFROMPOINT, 0, makeLParam(5, 5)));
    EXPECT_EQ(loWord(scrolled), 3u);
    // The scrollbar is not part of the rows, even before the window is shown.
    const WindowHandle hiddenParent = makeTopWindow(300, 300);
    // The hidden list's parent reuses p's handler, so measuring gives 30-pixel rows there too.
    handle(hiddenParent, messageHandlers()[p.window.value]);
    const WindowHandle hiddenList = makeList(hiddenParent, Rect{0, 0, 200, 150});
    addRows(hiddenList, 20);
    // x 195 lies on the scrollbar and is flagged outside, while x 150 lies on a row. This already
    // holds before the list is ever shown.
    EXPECT_EQ(hiWord(static_cast<std::uint64_t>(sendMessage(hiddenList, LB_ITEMFROMPOINT, 0, makeLParam(195, 5)))), 1u);
    EXPECT_EQ(hiWord(static_cast<std::uint64_t>(sendMessage(hiddenList, LB_ITEMFROMPOINT, 0, makeLParam(150, 5)))), 0u);
    sendMessage(list, LB_SETCURSEL, 19, 0);
    // Selecting row 19 scrolls the view so the five visible rows are 15 to 19.
    EXPECT_EQ(sendMessage(list, LB_GETTOPINDEX, 0, 0), 15);  // the selection is scrolled into view
    // Ten notches up would pass the top, so the top index stops at 0.
    turnWheel(list, Point{20, 20}, 1200);
    EXPECT_EQ(sendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListBoxTest, RightClickAndKeyboardAskTheParentForTheContextMenu) {
    ControlParent p;
    const WindowHandle list = makeList(p.window, Rect{10, 10, 210, 160});
    addRows(list, 3);
    p.show();
    clickAt(list, Point{20, 40}, MouseButton::Right);
    auto request = lastOf(p.window, WM_CONTEXTMENU);
    ASSERT_TRUE(request);
    EXPECT_EQ(handleFromParam<WindowHandle>(request->wParam), list);
    // A right click sends WM_CONTEXTMENU with the list in wParam and a real position in lParam.
    EXPECT_NE(getXLParam(request->lParam), -1);
    EXPECT_EQ(sendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);  // a right click selects nothing itself
    setFocus(list);
    typeKey(VK_F10, kShift);
    request = lastOf(p.window, WM_CONTEXTMENU);
    // Shift+F10 asks for the menu with lParam -1, the value used for a request from the keyboard.
    EXPECT_EQ(request->lParam, static_cast<LParam>(-1));
}

}  // namespace
}  // namespace bh
