// Test seams of the platform layer: drive real windows with mouse, wheel and keys through the
// layer's own input path, let pending events run, grab a window's pixels, queue actions for the
// next nested loop, give modal steps scripted answers and read back what they showed. The test main
// switches the seams on; nothing here changes what a person sees otherwise. No Qt types here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/handles.h"

namespace bh {

// ---- Switching on and resetting -----------------------------------------------------------------

// Turns the seams on for the whole process (the test main calls it once). From then on no modal
// step waits for a person: without a scripted answer or a queued action it ends at once with its
// dismiss/cancel answer and records that.
void enableTestSeams();
bool areTestSeamsEnabled();
// Destroys every window, drops posted messages, the quit request, focus, capture, key state,
// scripted answers, queued actions and records, so the next test starts clean.
void resetPlatformForTest();

// ---- Loops --------------------------------------------------------------------------------------

// Queues an action that runs inside the next nested loop that goes idle (a getMessage loop with
// nothing to do, a popup menu, a message box or file dialog shown for real). A modal step still
// open after its action ends with its dismiss answer; a getMessage loop idle with no action left
// returns WM_QUIT.
void queueNestedLoopAction(std::function<void()> action);
// How many nested getMessage loops ended because nothing was scripted for them.
int unscriptedLoopCount();
// Lets Qt deliver what is pending (input, paint, timers, posted messages, deferred deletions).
void processPendingEvents();
// Keeps delivering events for about this long (for timers); only for waits a test cannot avoid.
void processEventsFor(int milliseconds);
// Delivers events until the condition holds or the time is up (for timers on a busy machine);
// returns the condition.
bool processEventsUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 3000);

// ---- Timers -------------------------------------------------------------------------------------

// Switches window timers to a manual clock until the platform is reset: a timer set from now on
// never fires by itself; advanceTimerClock moves the clock on and delivers WM_TIMER for every
// timer whose time has come, in order (a timer again for every interval that passed).
void useManualTimerClock();
void advanceTimerClock(int milliseconds);

// ---- Input --------------------------------------------------------------------------------------

enum class MouseButton { Left, Right, Middle };

// Modifier flags for the input calls.
constexpr unsigned kShift = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kAlt = 4;

// Mouse input at a point of a window's client area (or of the screen), delivered to the Qt widget
// a real mouse would reach, so capture, focus, double-clicks and notifications work as for a
// person. Buttons stay down between press and release.
void moveMouse(WindowHandle window, Point client, unsigned modifiers = 0);
void pressMouse(WindowHandle window, Point client, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
void releaseMouse(WindowHandle window, Point client, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
void clickAt(WindowHandle window, Point client, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
// Press, release, double-click, release: what a fast second click produces.
void doubleClickAt(WindowHandle window, Point client, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
void moveMouseOnScreen(Point screen, unsigned modifiers = 0);
void clickOnScreen(Point screen, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
// One wheel event; 120 is one notch away from the user.
void turnWheel(WindowHandle window, Point client, int delta, unsigned modifiers = 0);
void turnWheelOnScreen(Point screen, int delta, unsigned modifiers = 0);

// Keys as a US keyboard produces them (Shift+1 arrives as '!' with the 1 key), delivered where Qt
// delivers keys: an open popup menu, a modal Qt dialog, else the focus window.
void pressKey(int virtualKey, unsigned modifiers = 0, bool autoRepeat = false);
void releaseKey(int virtualKey, unsigned modifiers = 0);
void typeKey(int virtualKey, unsigned modifiers = 0);
// Types printable text character by character.
void typeText(const std::wstring& text);
// A key of another keyboard layout, pressed and released: the physical key's native scan code
// (X11 key codes; 10 to 19 are the main row's 1 to 0) and the character that layout puts on it
// ("\u00E0" on the 0 key of a French layout), which is also the key Qt reports.
void typeLayoutKey(unsigned scanCode, wchar_t character);

// As the window manager's close button: a close request to a top-level window's system window,
// delivered the way the system delivers it (while the program may be inside a nested loop).
void requestCloseFromWindowManager(WindowHandle window);

// ---- Reading back -------------------------------------------------------------------------------

// The window's client area as it is shown now (its children included).
PixelImage grabWindow(WindowHandle window);
// The pixels the screen shows for a shown window's client area: what the paints so far have
// delivered to the window system, a part that no paint renewed included (grabWindow paints the
// window afresh and cannot show such a part). Empty for a hidden window.
PixelImage grabShownPixels(WindowHandle window);
// The system cursor id (IDC_ARROW, IDC_CROSS, ...) a window shows.
int readWindowCursor(WindowHandle window);
// Whether the Qt widget of a window is shown on screen right now.
bool isShownOnScreen(WindowHandle window);

// ---- Drawn texts --------------------------------------------------------------------------------

// One text a paint drew: a drawText call (measuring calls are not recorded), a textOut line or a
// static label's text.
struct DrawnTextRecord {
    std::wstring text;   // as asked for
    std::wstring shown;  // as drawn: its lines joined by "\n", with the end ellipsis where one went
                         // (a static label's text as asked for)
    Rect box;            // the rectangle, in the device context's coordinates (textOut: its line's cell)
    bool cut = false;    // some of the text is not shown: an ellipsis took its place, a line is
                         // wider than the box, or lines fell below it
    WindowHandle window;  // the window whose paint drew it; null outside a window's paint
    Rect covered;  // where the cells of the shown lines lie, cut to the box and to the context: in
                   // the window's client coordinates when its paint drew on its own context or on a
                   // back buffer it copies to its client origin; empty when nothing shows
};

// Records every drawText call, textOut line and static label that draws, from now until
// takeDrawnTexts.
void startRecordingDrawnTexts();
// What was recorded since startRecordingDrawnTexts, in order; recording stops.
std::vector<DrawnTextRecord> takeDrawnTexts();

// ---- Text widths --------------------------------------------------------------------------------

// Measures every text with measure in place of its font, from now until a call with an empty
// function or the reset between tests: how text is measured, cut and placed can then be checked
// against the widths of a font this machine may not have (a character pair drawn as one glyph
// narrower than half of it drawn as the replacement glyph). Glyphs are still the font's.
void measureTextWidthsWith(std::function<int(const std::wstring&)> measure);

// Cuts text between code points, as when ICU cannot open its character rules, from now until a
// call with false or the reset between tests: the fallback can then be checked on any machine.
void cutTextWithoutCharacterRules(bool without);

// ---- Filled polygons ----------------------------------------------------------------------------

// One polygon a polygon call filled: its points and the brush's colour.
struct FilledPolygonRecord {
    std::vector<Point> points;
    ColorRef color = 0;
};

// Records every polygon call that fills (a brush that is not hollow, three points or more), from
// now until takeFilledPolygons: what a benchmark replays as the floor of a paint.
void startRecordingFilledPolygons();
// What was recorded since startRecordingFilledPolygons, in order; recording stops.
std::vector<FilledPolygonRecord> takeFilledPolygons();

// ---- Message boxes ------------------------------------------------------------------------------

struct MessageBoxRecord {
    WindowHandle owner;
    std::wstring caption;
    std::wstring text;  // as shown, after cutting
    unsigned type = 0;
    int answer = 0;
    bool ownerDisabled = false;  // the owner was disabled while the box was up
    bool shown = false;          // a real box appeared (a queued action drove it)
};

// The next message box answers this without showing.
void scriptMessageBoxAnswer(int answer);
const std::vector<MessageBoxRecord>& messageBoxRecords();
// From a queued action while a real message box is open: presses the button of that answer.
bool pressMessageBoxButton(int answer);

// ---- File dialogs -------------------------------------------------------------------------------

// What the person does in the next file dialog round: types or picks a name (relative names are
// taken in the current folder) and confirms, or cancels.
struct FileDialogAnswer {
    bool ok = true;
    std::wstring fileName;
};

struct FileDialogRecord {
    bool save = false;
    WindowHandle owner;
    std::vector<FileFilter> filters;
    std::vector<std::wstring> qtNameFilters;  // the filters as handed to Qt's dialog
    std::wstring defaultExtension;
    std::wstring suggestedName;
    unsigned flags = 0;
    bool ownerDisabled = false;
    int rounds = 0;  // how often the dialog was asked (a refused name asks again)
    bool ok = false;
    std::wstring path;
};

void scriptFileDialogAnswer(const FileDialogAnswer& answer);
const std::vector<FileDialogRecord>& fileDialogRecords();
// From a queued action while a real file dialog is open: the filters it offers, the one selected,
// and accepting it with a typed name.
std::vector<std::wstring> readOpenFileDialogFilters();
std::wstring readOpenFileDialogSelectedFilter();
bool acceptOpenFileDialogWith(const std::wstring& fileName);

// ---- Popup menus --------------------------------------------------------------------------------

struct MenuItemRecord {
    unsigned flags = 0;  // MF_*
    int id = 0;          // command id; 0 for separators and submenu entries
    std::uintptr_t itemData = 0;
    std::wstring label;  // the text of an owner-drawn item (its data) or of a string item
    int width = 0;       // as measured by the owner
    int height = 0;
    std::vector<MenuItemRecord> submenu;
};

struct MenuRecord {
    WindowHandle owner;
    Point at;
    unsigned flags = 0;  // TPM_*
    std::vector<MenuItemRecord> items;
    int answer = 0;
    bool shown = false;  // the menu appeared on screen (a queued action drove it)
};

// The next popup menu returns this id (0: dismissed) without showing; its items are still
// measured and recorded.
void scriptMenuAnswer(int id);
const std::vector<MenuRecord>& menuRecords();

// One item of a popup menu open on screen, for queued actions that drive it.
struct OpenMenuItem {
    int level = 0;  // 0 the menu itself, 1 its open submenu, ...
    int index = 0;  // position in its menu
    int id = 0;
    Rect screenRect;  // where it is shown; empty when scrolled out of view
    bool highlighted = false;
    bool separator = false;
    bool opensSubmenu = false;
};
std::vector<OpenMenuItem> readOpenMenuItems();
// The screen rectangles of the open menu windows, outermost first.
std::vector<Rect> readOpenMenuRects();
// The pixels of an open menu window (0: the menu itself, 1: its open submenu, ...).
PixelImage grabOpenMenu(int level);

}  // namespace bh
