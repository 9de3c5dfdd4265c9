// Sections: running state, the dialog, its window procedure, geometry.
#include "chrome/modalDialog.h"

#include <algorithm>

#include "chrome/chromeControls.h"
#include "chrome/chromeShapes.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/messageLoop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/commandIds.h"

namespace bh {
namespace {

constexpr const wchar_t* kDialogClass = L"BrimholtStudioPhase62Dialog";
constexpr unsigned kDwmUseImmersiveDarkMode = 20;

// Points at the state local to the running showModalDialog call, and every handler of the window
// procedure reaches the dialog through it.
ModalDialogState* runningDialog = nullptr;  // null when no dialog runs
// When this is null, owner-drawn buttons go unpainted, yet WM_DRAWITEM still reports them as
// handled.
DialogButtonPainter buttonPainter = nullptr;  // the shell's, installed before any dialog runs
bool dialogClassRegistered = false;
// Counts the NestedLoopScope objects that are alive, so nested loops stack; isNestedLoopRunning is
// true while any of them exists.
int nestedLoopDepth = 0;

// Ends the dialog with its answer; the first answer counts.
void finishDialog(int answer) {
    // The guard on result 0 keeps the first answer. A click is followed by destroyWindow, and its
    // WM_DESTROY would otherwise overwrite the click with the second button.
    if (runningDialog && runningDialog->result == 0) runningDialog->result = answer;
}

void setDarkTitleBar(WindowHandle window) {
    const int on = 1;
    dwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &on, sizeof(on));
}

}  // namespace

// ===== Running state =============================================================================

NestedLoopScope::NestedLoopScope() { ++nestedLoopDepth; }
NestedLoopScope::~NestedLoopScope() { --nestedLoopDepth; }

bool isNestedLoopRunning() { return nestedLoopDepth > 0; }

const ModalDialogState* runningModalDialog() { return runningDialog; }

void setDialogButtonPainter(DialogButtonPainter painter) { buttonPainter = painter; }

// ===== The dialog ================================================================================

int showModalDialog(const std::wstring& title, const std::wstring& message, const std::wstring& firstButton,
                    const std::wstring& secondButton, bool danger) {
    // One dialog at a time: a second one would take over the running state and leave the first
    // without a way to end. The safe answer is the second button.
    if (runningDialog) return kDialogSecondButton;
    if (!dialogClassRegistered) {
        WindowClass windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.proc = dialogWindowProc;
        windowClass.instance = appState.hInstance;
        windowClass.cursor = loadCursor(InstanceHandle{}, IDC_ARROW);
        windowClass.className = kDialogClass;
        registerClass(windowClass);
        dialogClassRegistered = true;
    }

    // The state lives in this stack frame; runningDialog is cleared before returning, so no
    // handler is left pointing into it.
    ModalDialogState state;
    state.title = title;
    state.message = message;
    state.firstButton = firstButton;
    state.secondButton = secondButton;
    state.danger = danger;
    // This is set before createWindowEx, because WM_CREATE is delivered during that call and
    // onDialogCreate reads it.
    runningDialog = &state;

    const WindowHandle mainWindow = appState.ui.mainWindow;
    Rect mainRect;
    getWindowRect(mainWindow, mainRect);
    const DialogSize size = chooseDialogSize(title, message);
    const Point at = computeDialogPosition(mainRect, size);
    const WindowHandle dialog =
        createWindowEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kDialogClass, title, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                       at.x, at.y, size.width, size.height, mainWindow, 0, appState.hInstance, nullptr);
    if (dialog) {
        NestedLoopScope nested;
        // Disabling the main window for the length of the loop is what makes the dialog modal; it
        // is enabled again before focus goes back to it.
        enableWindow(mainWindow, false);
        showWindow(dialog, SW_SHOW);
        updateWindow(dialog);
        setForegroundWindow(dialog);
        setFocus(dialog);
        Msg msg;
        // The dialog runs its own message loop until a handler sets result, and meanwhile it
        // dispatches messages for every window, the main one included.
        while (state.result == 0) {
            if (getMessage(msg, WindowHandle{}, 0, 0) == 0) {
                // The quit belongs to the main loop: handed back, and the dialog ends unanswered.
                postQuitMessage(static_cast<int>(msg.wParam));
                state.result = kDialogSecondButton;
                break;
            }
            translateMessage(msg);
            dispatchMessage(msg);
        }
        if (isWindow(dialog)) destroyWindow(dialog);  // still open after a quit message
        enableWindow(mainWindow, true);
        setForegroundWindow(mainWindow);
    }
    runningDialog = nullptr;
    return dialog ? state.result : kDialogSecondButton;
}

// ===== Window procedure ==========================================================================

namespace {

// Runs inside createWindowEx. The second button is created only when it has text, and its handle
// stays null otherwise.
LResult onDialogCreate(WindowHandle window) {
    setDarkTitleBar(window);
    ModalDialogState* state = runningDialog;
    if (!state) return 0;
    state->window = window;
    state->titleLabel = createLabel(window, state->title, appState.ui.titleFont);
    state->messageLabel = createLabel(window, state->message, appState.ui.uiFont);
    state->firstButtonWindow = createOwnerDrawButton(window, state->firstButton, kDialogFirstButton);
    if (!state->secondButton.empty()) {
        state->secondButtonWindow = createOwnerDrawButton(window, state->secondButton, kDialogSecondButton);
    }
    return 0;
}

LResult onDialogSize(LParam lParam) {
    ModalDialogState* state = runningDialog;
    if (!state) return 0;
    // WM_SIZE carries the client width in the low word of lParam and the height in the high word.
    // place skips null handles, such as a missing second button.
    const DialogControlRects r =
        computeDialogControlRects(static_cast<int>(loWord(static_cast<std::uint64_t>(lParam))),
                                  static_cast<int>(hiWord(static_cast<std::uint64_t>(lParam))), !state->secondButton.empty());
    auto place = [](WindowHandle w, const Rect& rect) {
        if (w) moveWindow(w, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, true);
    };
    place(state->titleLabel, r.title);
    place(state->messageLabel, r.message);
    place(state->firstButtonWindow, r.firstButton);
    place(state->secondButtonWindow, r.secondButton);
    return 0;
}

LResult onDialogPaint(WindowHandle window) {
    PaintStruct paint;
    const DcHandle dc = beginPaint(window, paint);
    Rect client;
    getClientRect(window, client);
    // In danger mode the 6-pixel accent bar turns red instead of blue. A 48-pixel header band with
    // a rule under it sits to the right of the bar.
    const bool danger = runningDialog && runningDialog->danger;
    fillVerticalGradient(dc, client, rgb(18, 23, 31), rgb(13, 18, 26));
    const BrushHandle accent = createSolidBrush(danger ? rgb(197, 73, 79) : rgb(54, 143, 246));
    fillRect(dc, Rect{0, 0, 6, client.bottom}, accent);
    deleteObject(accent);
    fillVerticalGradient(dc, Rect{6, 0, client.right, 48}, rgb(24, 31, 42), rgb(19, 24, 33));
    drawHorizontalLine(dc, 6, client.right, 48, rgb(51, 61, 76));
    endPaint(window, paint);
    return 0;
}

LResult onDialogCommand(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    const int id = static_cast<int>(loWord(wParam));
    // Commands from anything other than the two buttons, or arriving when no dialog runs, go to
    // the default procedure.
    if (!runningDialog || (id != kDialogFirstButton && id != kDialogSecondButton)) {
        return defWindowProc(window, message, wParam, lParam);
    }
    finishDialog(id);
    // The answer is recorded before destroyWindow, so the WM_DESTROY that follows finds it already
    // set.
    destroyWindow(window);
    return 0;
}

LResult onDialogClose(WindowHandle window) {
    finishDialog(kDialogSecondButton);
    destroyWindow(window);
    return 0;
}

// The dialog can also be destroyed from outside (with its owner); its loop must end then too.
LResult onDialogDestroy() {
    finishDialog(kDialogSecondButton);
    return 0;
}

LResult onDialogControlColour(WParam wParam, bool transparentText) {
    // Buttons and statics share this handler: both get light text and the panel brush; labels draw
    // transparently, buttons on the panel colour.
    const DcHandle dc = handleFromParam<DcHandle>(wParam);
    setTextColor(dc, rgb(228, 234, 244));
    if (transparentText) setBkMode(dc, TRANSPARENT);
    else setBkColor(dc, rgb(24, 29, 38));
    return handleToResult(appState.ui.panelBrush);
}

}  // namespace

LResult dialogWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_CREATE: return onDialogCreate(window);
        case WM_SIZE: return onDialogSize(lParam);
        case WM_PAINT: return onDialogPaint(window);
        // Erasing is reported as done, because WM_PAINT fills the whole client area with the
        // gradient.
        case WM_ERASEBKGND: return 1;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DrawItemStruct*>(lParam);
            if (!item || item->ctlType != ODT_BUTTON) return 0;
            if (buttonPainter) buttonPainter(*item);
            return 1;
        }
        case WM_COMMAND: return onDialogCommand(window, message, wParam, lParam);
        case WM_CLOSE: return onDialogClose(window);
        case WM_DESTROY: return onDialogDestroy();
        case WM_CTLCOLORBTN: return onDialogControlColour(wParam, false);
        case WM_CTLCOLORSTATIC: return onDialogControlColour(wParam, true);
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

// ===== Geometry ==================================================================================

DialogSize chooseDialogSize(const std::wstring& title, const std::wstring& message) {
    // A message longer than 420 characters, or a title containing that name, gets the large 720 x
    // 430 size; anything else gets 520 x 248.
    const bool large = message.size() > 420 || title.find(L"Brimholt Studio") != std::wstring::npos;
    return large ? DialogSize{720, 430} : DialogSize{520, 248};
}

Point computeDialogPosition(const Rect& main, DialogSize size) {
    // For example, a main window at (100, 100, 1300, 900) with size 520 x 248 gives (440, 376); a
    // negative half-gap is clamped to 0.
    return Point{main.left + std::max(0, (main.right - size.width - main.left) / 2),
                 main.top + std::max(0, (main.bottom - size.height - main.top) / 2)};
}

DialogControlRects computeDialogControlRects(int clientWidth, int clientHeight, bool twoButtons) {
    // Below 320 x 220 the layout is worked out as if at that size, so the controls may reach past
    // a smaller client area.
    const int width = std::max(clientWidth, 320);
    const int height = std::max(clientHeight, 220);
    DialogControlRects r;
    // The side margins are 34 pixels; the message runs from y 66 to 72 above the bottom and is at
    // least 88 tall.
    r.title = Rect{34, 22, 34 + (width - 68), 22 + 30};
    r.message = Rect{34, 66, 34 + (width - 68), 66 + std::max(height - 138, 88)};
    const int y = height - 54;
    if (twoButtons) {
        // Two 190-wide buttons, 12 apart, end 34 pixels from the right edge, with the second
        // button on the left. In a 520-wide client x0 is 94, giving 94-284 and 296-486.
        const int x0 = width - 392 - 34;
        r.secondButton = Rect{x0, y, x0 + 190, y + 36};
        r.firstButton = Rect{x0 + 202, y, x0 + 202 + 190, y + 36};
    } else {
        // A lone 164-wide button also ends 34 pixels from the right edge and sits 54 above the
        // bottom.
        const int x = width - 164 - 34;
        r.firstButton = Rect{x, y, x + 164, y + 36};
    }
    return r;
}

}  // namespace bh
