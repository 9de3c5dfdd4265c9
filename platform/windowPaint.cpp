// Painting of windows: each layer widget keeps the frame its procedure painted last; WM_PAINT is
// sent only for the window's own invalid part, into that frame, and Qt's paint events show it.
#include "platform/windowPaint.h"

#include <QPaintEvent>
#include <QPainter>

#include <memory>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/qtBridge.h"
#include "platform/window.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

// One running paint: a WM_PAINT sent by renderOwnFrame, or a beginPaint outside WM_PAINT, the only
// kind with ownPainter set. begun marks a context already claimed by beginPaint.
struct PaintContext {
    WindowHandle window;
    QPainter* painter = nullptr;
    QRect rect;
    bool erase = false;
    bool begun = false;
    DcHandle dc;
    std::unique_ptr<QPainter> ownPainter;  // beginPaint outside WM_PAINT
};

// The WM_PAINT sends running now, innermost last; each context lives on renderOwnFrame's stack.
std::vector<PaintContext*>& paintStack() {
    static std::vector<PaintContext*> stack;
    return stack;
}

// Contexts opened by beginPaint outside WM_PAINT, owned here until endPaint removes them.
std::vector<std::unique_ptr<PaintContext>>& loosePaints() {
    static std::vector<std::unique_ptr<PaintContext>> paints;
    return paints;
}

// Searches from the innermost paint and skips claimed contexts, so a second beginPaint in the same
// WM_PAINT finds none and takes the path outside WM_PAINT.
PaintContext* findPaintContext(WindowHandle window) {
    auto& stack = paintStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->window == window && !(*it)->begun) return *it;
    return nullptr;
}

// Checks running paints first, then loose ones; null for a context from getDc or one already
// ended.
PaintContext* findPaintContextOfDc(DcHandle dc) {
    for (PaintContext* c : paintStack())
        if (c->dc == dc) return c;
    for (auto& c : loosePaints())
        if (c->dc == dc) return c.get();
    return nullptr;
}

}  // namespace

// The area is clipped to the client rectangle: (50,50)-(100,100) on an 80x60 client leaves
// (50,50)-(80,60). The invalid part grows as the bounding rectangle of all invalidations, and
// erase stays asked once any invalidation asks for it.
void markWindowDirty(WindowRecord& r, const QRect& area, bool erase) {
    LayerWidget* w = r.widget;
    if (!w) return;
    const QRect client(0, 0, clientWidthOf(r), clientHeightOf(r));
    const QRect part = area.isNull() ? client : (area & client);
    if (part.isEmpty()) return;
    w->dirty = w->dirty.isEmpty() ? part : (w->dirty | part);
    w->eraseDirty = w->eraseDirty || erase;
    if (w->isVisible()) w->update(part);
}

QPainter* painterForDc(DcHandle dc) {
    if (!dc) return nullptr;
    PaintContext* context = findPaintContextOfDc(dc);
    return context ? context->painter : nullptr;
}

bool isPainting() { return !paintStack().empty(); }

WindowHandle paintingWindow() { return paintStack().empty() ? WindowHandle{} : paintStack().back()->window; }

// A changed client size reallocates the frame, keeping the old content at the top left on black,
// and invalidates the whole client with erase.
void renderOwnFrame(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r || !r->widget) return;
    LayerWidget* widget = r->widget;
    const QSize size(clientWidthOf(*r), clientHeightOf(*r));
    if (widget->frame.size() != size) {
        QImage next(size.isEmpty() ? QSize() : size, QImage::Format_RGB32);
        if (!next.isNull()) {
            next.fill(Qt::black);
            if (!widget->frame.isNull()) {
                QPainter copy(&next);
                copy.drawImage(0, 0, widget->frame);
            }
        }
        widget->frame = next;
        widget->dirty = QRect(QPoint(0, 0), size);
        widget->eraseDirty = true;
    }
    if (size.isEmpty()) {
        widget->dirty = QRect();
        return;
    }
    if (widget->dirty.isEmpty()) return;
    QPainter painter(&widget->frame);
    PaintContext context;
    context.window = window;
    context.painter = &painter;
    context.rect = widget->dirty & QRect(QPoint(0, 0), size);
    context.erase = widget->eraseDirty;
    // The invalid part is handed to this paint; invalidations made while it runs start a new one.
    widget->dirty = QRect();
    widget->eraseDirty = false;
    // Pushed only around the send, so a beginPaint in the procedure finds this context.
    paintStack().push_back(&context);
    sendMessage(window, WM_PAINT, 0, 0);
    paintStack().pop_back();
    // Closes a device context the procedure left open without endPaint, before the painter it
    // draws on goes away.
    if (context.dc) closePainterDc(context.dc);
}

bool invalidateRect(WindowHandle window, const Rect* rect, bool erase) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    markWindowDirty(*r, rect ? toQRect(*rect) : QRect(), erase);
    return true;
}

bool redrawWindow(WindowHandle window, const Rect* rect, unsigned flags) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    std::vector<WindowHandle> targets{window};
    if (flags & RDW_ALLCHILDREN) {
        targets.clear();
        collectSubtree(window, targets);
    }
    // A null area stays a null part below, which markWindowDirty takes as the whole client area.
    const QRect area = rect ? toQRect(*rect) : QRect();
    const Point origin = clientOriginOnScreen(window);
    for (WindowHandle w : targets) {
        WindowRecord* wr = findWindow(w);
        if (!wr) continue;
        QRect part;
        if (!area.isNull()) {
            // The rectangle is in the first window's client coordinates.
            const Point o = clientOriginOnScreen(w);
            // With the first window's origin at (100,100) on screen and a child's at (105,100),
            // (0,0)-(10,10) becomes (-5,0)-(5,10), which markWindowDirty clips to (0,0)-(5,10).
            part = area.translated(origin.x - o.x, origin.y - o.y);
            if (part.isEmpty()) continue;
        }
        if (flags & RDW_INVALIDATE) markWindowDirty(*wr, part, (flags & RDW_ERASE) && !(flags & RDW_NOERASE));
        if ((flags & RDW_VALIDATE) && wr->widget) wr->widget->dirty = QRect();
    }
    // Painting waits until every target is marked.
    if (flags & RDW_UPDATENOW)
        for (WindowHandle w : targets) updateWindow(w);
    return true;
}

bool updateWindow(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    LayerWidget* widget = r->widget;
    // A hidden window keeps its invalid part for later.
    if (!widget || widget->dirty.isEmpty() || !widget->isVisible()) return true;
    const QRect area = widget->dirty;
    renderOwnFrame(window);
    // Show the new frame now as well, unless a paint is already running (Qt forbids nesting).
    if (findWindow(window) && widget) {
        if (paintStack().empty()) widget->repaint(area);
        else widget->update(area);
    }
    return true;
}

DcHandle beginPaint(WindowHandle window, PaintStruct& outPaint) {
    outPaint = PaintStruct{};
    WindowRecord* r = findWindow(window);
    if (!r || !r->widget) return {};
    // Inside this window's WM_PAINT. erase is reported only when WM_ERASEBKGND returned 0, for
    // instance from defWindowProc with no class brush.
    if (PaintContext* context = findPaintContext(window)) {
        context->begun = true;
        context->dc = openPainterDc(*context->painter, clientWidthOf(*r), clientHeightOf(*r));
        outPaint.hdc = context->dc;
        outPaint.rcPaint = toRect(context->rect);
        if (context->erase && context->dc) {
            const LResult erased = sendMessage(window, WM_ERASEBKGND, handleToWParam(context->dc), 0);
            outPaint.erase = erased == 0;
        }
        return outPaint.hdc;
    }
    // Outside WM_PAINT: draw straight into the window's frame; it reaches the screen with the
    // next paint of the window.
    LayerWidget* widget = r->widget;
    const QSize size(clientWidthOf(*r), clientHeightOf(*r));
    if (size.isEmpty()) return {};
    // Unlike renderOwnFrame, a size change here drops the old frame content.
    if (widget->frame.size() != size) {
        widget->frame = QImage(size, QImage::Format_RGB32);
        widget->frame.fill(Qt::black);
    }
    auto context = std::make_unique<PaintContext>();
    context->window = window;
    context->ownPainter = std::make_unique<QPainter>(&widget->frame);
    context->painter = context->ownPainter.get();
    context->begun = true;
    context->dc = openPainterDc(*context->painter, size.width(), size.height());
    outPaint.hdc = context->dc;
    // Nothing invalid is being repaired, so the paint rectangle is empty.
    outPaint.rcPaint = Rect{0, 0, 0, 0};
    loosePaints().push_back(std::move(context));
    return outPaint.hdc;
}

// A loose paint is also destroyed, and the whole widget is scheduled for a Qt paint so the drawing
// shows. A WM_PAINT context stays on the stack with its dc cleared, so renderOwnFrame does not
// close it twice.
bool endPaint(WindowHandle window, const PaintStruct& paint) {
    if (!paint.hdc) return false;
    PaintContext* context = findPaintContextOfDc(paint.hdc);
    if (!context) return false;
    closePainterDc(context->dc);
    context->dc = {};
    auto& loose = loosePaints();
    for (auto it = loose.begin(); it != loose.end(); ++it) {
        if (it->get() == context) {
            loose.erase(it);
            if (WindowRecord* r = findWindow(window); r && r->widget) r->widget->update();
            break;
        }
    }
    return true;
}

// The scratch context is not tied to the window, which is only checked to exist; painterForDc
// returns null for it.
DcHandle getDc(WindowHandle window) {
    if (!findWindow(window)) return {};
    return openScratchDc();
}

int releaseDc(WindowHandle window, DcHandle dc) {
    if (!dc) return 0;
    deleteDc(dc);
    return 1;
}

}  // namespace bh
