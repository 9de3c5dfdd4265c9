// Test helper: windows of recording classes. Every message such a window receives is logged in
// order; a test can give a window a handler that answers messages itself (everything else goes to
// the default procedure).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace bh {

// One entry per message that recordingProc received, with its raw parameters, so tests can check
// wParam and lParam afterwards.
struct LoggedMessage {
    WindowHandle window;
    MessageId message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

using MessageHandler = std::function<std::optional<LResult>(WindowHandle, MessageId, WParam, LParam)>;

// A function-local static in an inline function is one object in the whole program, so every test
// file that includes this header shares the same log. Only WindowTest::SetUp clears it.
inline std::vector<LoggedMessage>& messageLog() {
    static std::vector<LoggedMessage> log;
    return log;
}

// Keyed by window.value, with at most one handler per window: a later handle() call for the same
// window replaces the earlier one.
inline std::map<std::uint64_t, MessageHandler>& messageHandlers() {
    static std::map<std::uint64_t, MessageHandler> handlers;
    return handlers;
}

// Given to the next window created, from WM_NCCREATE on (for tests of creation itself).
inline MessageHandler& nextCreatedHandler() {
    static MessageHandler handler;
    return handler;
}

// Every message is logged before any handler runs, so messages a handler answers still appear in
// the log. A handler that returns nullopt lets the message fall through to defWindowProc.
inline LResult recordingProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    messageLog().push_back(LoggedMessage{window, message, wParam, lParam});
    // The pending handler is moved to the window that gets WM_NCCREATE and then cleared, so it
    // applies to exactly one window.
    if (message == WM_NCCREATE && nextCreatedHandler()) {
        messageHandlers()[window.value] = nextCreatedHandler();
        nextCreatedHandler() = nullptr;
    }
    auto it = messageHandlers().find(window.value);
    if (it != messageHandlers().end()) {
        // The copy keeps the running function object alive if the handler calls handle() on its
        // own window, which would overwrite the map entry.
        const MessageHandler handler = it->second;  // the handler may replace itself
        if (std::optional<LResult> answer = handler(window, message, wParam, lParam)) return *answer;
    }
    return defWindowProc(window, message, wParam, lParam);
}

// "BhRecording": double-clicks on, arrow cursor. "BhRecordingNoDbl": no CS_DBLCLKS.
// "BhRecordingCross": the cross cursor.
inline void ensureRecordingClasses() {
    // Classes are registered only once per process. Later calls, such as the one in each SetUp,
    // return at once.
    static bool done = false;
    if (done) return;
    done = true;
    // One WindowClass is reused, and each registration changes only some fields. The second class
    // keeps the arrow cursor; the third has CS_DBLCLKS again with the cross cursor.
    WindowClass wc;
    wc.proc = &recordingProc;
    wc.style = CS_DBLCLKS;
    wc.cursor = loadCursor({}, IDC_ARROW);
    wc.className = L"BhRecording";
    registerClass(wc);
    wc.style = 0;
    wc.className = L"BhRecordingNoDbl";
    registerClass(wc);
    wc.style = CS_DBLCLKS;
    wc.cursor = loadCursor({}, IDC_CROSS);
    wc.className = L"BhRecordingCross";
    registerClass(wc);
}

// The window is placed at (100, 100), is titled "Test", and has id 0 and a default instance.
inline WindowHandle makeTopWindow(int width = 400, int height = 300, unsigned style = WS_OVERLAPPEDWINDOW,
                                  const wchar_t* className = L"BhRecording", unsigned exStyle = 0,
                                  WindowHandle owner = {}) {
    ensureRecordingClasses();
    return createWindowEx(exStyle, className, L"Test", style, 100, 100, width, height, owner, 0, {}, nullptr);
}

// Turns the Rect into position and size: Rect{10, 20, 50, 60} gives a child at (10, 20) that is 40
// by 40. id goes in the id argument.
inline WindowHandle makeChild(WindowHandle parent, Rect rect, int id = 0, const wchar_t* className = L"BhRecording",
                              unsigned style = WS_CHILD | WS_VISIBLE, const wchar_t* text = L"") {
    ensureRecordingClasses();
    return createWindowEx(0, className, text, style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, id, {}, nullptr);
}

inline void handle(WindowHandle window, MessageHandler handler) { messageHandlers()[window.value] = std::move(handler); }

inline std::vector<LoggedMessage> messagesTo(WindowHandle window) {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : messageLog())
        if (m.window == window) out.push_back(m);
    return out;
}

// The ids of the messages a window received, keeping only those in `interesting`.
inline std::vector<MessageId> sequenceOf(WindowHandle window, const std::vector<MessageId>& interesting) {
    std::vector<MessageId> out;
    for (const LoggedMessage& m : messageLog())
        if (m.window == window && std::find(interesting.begin(), interesting.end(), m.message) != interesting.end())
            out.push_back(m.message);
    return out;
}

// Adds each match as 1, since the bool converts to 0 or 1.
inline int countOf(WindowHandle window, MessageId message) {
    int n = 0;
    for (const LoggedMessage& m : messageLog()) n += (m.window == window && m.message == message);
    return n;
}

// Scans the whole log and keeps the last match; the result is nullopt when the window never
// received the message.
inline std::optional<LoggedMessage> lastOf(WindowHandle window, MessageId message) {
    std::optional<LoggedMessage> found;
    for (const LoggedMessage& m : messageLog())
        if (m.window == window && m.message == message) found = m;
    return found;
}

// WM_COMMAND notifications a parent received, as (id, code, sender).
struct Notification {
    unsigned id = 0;
    unsigned code = 0;
    WindowHandle sender;
};
// For each WM_COMMAND, the id is taken from the low word of wParam, the code from the high word,
// and the sender window from lParam.
inline std::vector<Notification> notificationsTo(WindowHandle parent) {
    std::vector<Notification> out;
    for (const LoggedMessage& m : messageLog())
        if (m.window == parent && m.message == WM_COMMAND)
            out.push_back(Notification{loWord(m.wParam), hiWord(m.wParam), handleFromParam<WindowHandle>(
                                                                              static_cast<std::uint64_t>(m.lParam))});
    return out;
}

// Pixels are stored row by row, width values per row, as 0x00RRGGBB: 0x00FF8000 reads back as
// rgb(255, 128, 0). x and y must lie inside the image.
inline ColorRef pixelAt(const PixelImage& image, int x, int y) {
    const std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)];
    return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

inline int countPixels(const PixelImage& image, ColorRef colour, Rect area) {
    int n = 0;
    // The area is clipped to the image, with right and bottom exclusive: area {-5, -5, 3, 3} on a
    // 10 by 10 image counts a 3 by 3 block, 9 pixels.
    for (int y = std::max(0, area.top); y < std::min(image.height, area.bottom); ++y)
        for (int x = std::max(0, area.left); x < std::min(image.width, area.right); ++x) n += pixelAt(image, x, y) == colour;
    return n;
}

// Pixels within `tolerance` of a colour in every channel (text is drawn smoothed).
inline int countPixelsNear(const PixelImage& image, ColorRef colour, Rect area, int tolerance = 90) {
    int n = 0;
    for (int y = std::max(0, area.top); y < std::min(image.height, area.bottom); ++y)
        for (int x = std::max(0, area.left); x < std::min(image.width, area.right); ++x) {
            const ColorRef c = pixelAt(image, x, y);
            // All three channels must be within tolerance. Against black with the default of 90,
            // (80, 80, 80) counts but (100, 0, 0) does not.
            n += std::abs(getRValue(c) - getRValue(colour)) <= tolerance &&
                 std::abs(getGValue(c) - getGValue(colour)) <= tolerance &&
                 std::abs(getBValue(c) - getBValue(colour)) <= tolerance;
        }
    return n;
}

inline std::wstring windowText(WindowHandle window) {
    // One extra character leaves room for the terminator. The result is cut to the count
    // getWindowText returns, and a negative count gives an empty string.
    std::wstring text(static_cast<std::size_t>(getWindowTextLength(window)) + 1, L'\0');
    const int n = getWindowText(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

// Every test starts with an empty log and no handlers (the platform itself is reset by the test
// main after each test).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureRecordingClasses();
        messageLog().clear();
        messageHandlers().clear();
        nextCreatedHandler() = nullptr;
    }
    // Handlers are dropped at teardown, so none of them can run after the test whose locals it may
    // capture. The log is kept until the next SetUp.
    void TearDown() override {
        messageHandlers().clear();
        nextCreatedHandler() = nullptr;
    }
};

}  // namespace bh
