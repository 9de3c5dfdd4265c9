// Popup menus: the menu table, and the tracker that shows a menu and its submenus as popup
// windows of its own (QMenu has no owner-drawn items, no separators on a chosen background and no
// return-command mode).
//
// Sections:
//   Menu table       handles, items, background, destruction
//   Tracker          measuring, placing, scrolling, highlighting, submenus, choosing
//   Popup widget     painting items through the owner, mouse, wheel and keys
//   Tracking         trackPopupMenu, scripted answers and records
#include "platform/menu.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/messageLoop.h"
#include "platform/messages.h"
#include "platform/qtBridge.h"
#include "platform/seamHooks.h"
#include "platform/window.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

// ===== Menu table ================================================================================

struct MenuItem {
    // MF_* bits. This file checks MF_SEPARATOR, MF_POPUP and MF_OWNERDRAW and copies the whole
    // value into records.
    unsigned flags = 0;
    // The command id, which appendMenu sets only for items that are neither popups nor separators,
    // so it stays 0 for those two kinds.
    int id = 0;
    // Used only when MF_POPUP is set; opensSubmenu also needs the handle to still be in the table.
    MenuHandle submenu;
    // For MF_OWNERDRAW items, appendMenu stores the text pointer here. It is handed back to the
    // owner in WM_MEASUREITEM and WM_DRAWITEM and is never dereferenced in this file.
    std::uintptr_t itemData = 0;
    std::wstring label;
};

// The background brush stays an empty handle until setMenuInfo sets it. When readBrushColor cannot
// read it, measure keeps kDefaultMenuBackground.
struct MenuData {
    std::vector<MenuItem> items;
    BrushHandle background;
};

// Maps a handle's value to its menu. next only grows (one per createPopupMenu and never
// decremented), so each handle value is issued once.
struct MenuTable {
    std::unordered_map<std::uint64_t, MenuData> menus;
    std::uint64_t next = 0x20000;
};

// Function-local static, built on first use and shared by every function here.
MenuTable& menuTable() {
    static MenuTable t;
    return t;
}

// Returns null for an empty handle or one not in the table. Pointers into an unordered_map survive
// later inserts, so the result stays usable until that menu is erased.
MenuData* findMenu(MenuHandle menu) {
    if (!menu) return nullptr;
    auto it = menuTable().menus.find(menu.value);
    return it == menuTable().menus.end() ? nullptr : &it->second;
}

// ===== Tracker ===================================================================================

constexpr int kFrame = 3;               // border and padding around the items
constexpr int kScrollArrowHeight = 18;  // the scroll areas of a menu taller than the screen
constexpr int kSeparatorHeight = 9;
// How long the pointer must rest on an item before its submenu opens.
constexpr int kSubmenuDelayMs = 300;
// Interval of the repeating scroll timer; each tick moves the view one item.
constexpr int kAutoScrollMs = 40;
// Items scrolled per wheel notch.
constexpr int kWheelItems = 3;
// Used when the menu has no readable brush, and for popups that are detached or whose owner is
// gone.
const QColor kDefaultMenuBackground(240, 240, 240);

// An item as laid out for one showing. top is the sum of the heights before it, so heights 24, 9
// and 24 give tops 0, 24 and 33.
struct ShownItem {
    MenuItem item;
    int width = 0;
    int height = 0;
    int top = 0;  // offset from the first item
};

class MenuPopup;

// One open popup: index 0 is the menu passed to trackPopupMenu and each deeper index is a submenu.
// openLevel sets screenRect and scrolls, highlighted is -1 when nothing is lit, and the QPointer
// turns null once Qt deletes the widget.
struct Level {
    MenuHandle menu;
    std::vector<ShownItem> items;
    QColor background = kDefaultMenuBackground;
    int itemWidth = 0;
    int contentHeight = 0;
    QRect screenRect;
    bool scrolls = false;
    int firstVisible = 0;
    int highlighted = -1;
    QPointer<MenuPopup> widget;
};

// Only separators are unselectable; no other flag is consulted for hovering, stepping or choosing.
bool isSelectable(const MenuItem& item) { return !(item.flags & MF_SEPARATOR); }
// A popup item whose submenu handle has since been destroyed counts as a plain item here.
bool opensSubmenu(const MenuItem& item) { return (item.flags & MF_POPUP) && findMenu(item.submenu); }

QColor blend(const QColor& from, const QColor& to, double f) {
    return QColor(static_cast<int>(from.red() + (to.red() - from.red()) * f),
                  static_cast<int>(from.green() + (to.green() - from.green()) * f),
                  static_cast<int>(from.blue() + (to.blue() - from.blue()) * f));
}

// The screen holding the point, else the primary screen, else a fixed rectangle when Qt reports no
// screen at all.
QRect workAreaNear(QPoint p) {
    QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

// Drives one trackPopupMenu call. run measures and opens level 0, then blocks in a nested event
// loop. The popups forward their input to the on* handlers, which open and close deeper levels.
// finish records the result once and exits the loop. Two member timers share the handlers' state:
// a single-shot one that opens a hovered submenu, and a repeating one that scrolls while the
// pointer rests on a scroll arrow.
class MenuTracker {
public:
    // The lambdas capture this. The timers are members, so they and their connections go away with
    // the tracker.
    MenuTracker(WindowHandle owner, unsigned flags) : owner_(owner), flags_(flags) {
        submenuTimer_.setSingleShot(true);
        QObject::connect(&submenuTimer_, &QTimer::timeout, [this] { openPendingSubmenu(); });
        scrollTimer_.setInterval(kAutoScrollMs);
        QObject::connect(&scrollTimer_, &QTimer::timeout, [this] { autoScroll(); });
    }
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Measures a menu through its owner, as the owner-drawn items need.
    Level measure(MenuHandle menu) const;
    // Appends one record per item of menu, measured through the owner, and fills each record's
    // submenu list recursively.
    void recordItems(MenuHandle menu, std::vector<MenuItemRecord>& out) const;

    // Blocks until finish is called and returns its result; 0 when the menu is empty.
    int run(MenuHandle menu, QPoint at);
    // Only the first call counts; later results are ignored.
    void finish(int result);
    bool isFinished() const { return finished_; }

    // Input from the popup windows, in screen coordinates.
    void onMouseMove(QPoint global);
    void onMousePress(QPoint global, Qt::MouseButton button);
    void onMouseRelease(QPoint global, Qt::MouseButton button);
    void onWheel(QPoint global, int delta);
    void onKey(int key);
    void onPopupClosed(int level);

    const std::vector<Level>& levels() const { return levels_; }
    WindowHandle owner() const { return owner_; }
    // Item i's rectangle in its popup window (empty when scrolled out of view).
    QRect itemRect(const Level& level, int i) const;
    QRect upArrowRect(const Level& level) const;
    QRect downArrowRect(const Level& level) const;
    int maxFirstVisible(const Level& level) const;

private:
    void openLevel(Level level, QRect anchor, bool asSubmenu);
    void closeLevelsFrom(int level);
    void setHighlight(int level, int index);
    void ensureVisible(int level, int index);
    void scrollBy(int level, int items);
    void openSubmenu(int level, int index, bool highlightFirst);
    void openPendingSubmenu();
    void autoScroll();
    void choose(int level, int index);
    void step(int level, int direction);
    // The level and item under a screen point; item -1 when over the level but not an item.
    bool hitTest(QPoint global, int& outLevel, int& outItem) const;
    void repaint(int level);

    WindowHandle owner_;
    unsigned flags_ = 0;
    std::vector<Level> levels_;
    bool finished_ = false;
    int result_ = 0;
    // Points at run's local event loop only while run is executing, so finish can exit it.
    QEventLoop* loop_ = nullptr;
    QTimer submenuTimer_;
    // The item whose submenu the single-shot timer will open, provided that item is still
    // highlighted when the timer fires.
    int pendingLevel_ = -1;
    int pendingIndex_ = -1;
    QTimer scrollTimer_;
    // The level being auto-scrolled and the step per tick: -1 toward the first item, +1 toward the
    // last.
    int scrollLevel_ = -1;
    int scrollDirection_ = 0;
};

// The tracker whose menu is on screen, or null. trackPopupMenu refuses to start a second menu
// while it is set, and the read functions at the end of this file read through it.
MenuTracker*& activeTracker() {
    static MenuTracker* tracker = nullptr;
    return tracker;
}

// ===== Popup widget ==============================================================================

class MenuPopup : public QWidget {
public:
    // A frameless top-level Qt popup. Opaque painting means paintEvent must cover every pixel,
    // mouse tracking delivers hover moves with no button down, and strong focus lets key presses
    // reach keyPressEvent.
    MenuPopup(MenuTracker* tracker, int level) : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint),
                                                 tracker_(tracker), level_(level) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Cuts the popup off from its tracker before teardown, so later events are ignored and
    // painting falls back to the default background.
    void detach() { tracker_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override {
        if (tracker_) tracker_->onMouseMove(event->globalPosition().toPoint());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (tracker_) tracker_->onMousePress(event->globalPosition().toPoint(), event->button());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (tracker_) tracker_->onMouseRelease(event->globalPosition().toPoint(), event->button());
    }
    // A double click counts as one more press.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (tracker_) tracker_->onMousePress(event->globalPosition().toPoint(), event->button());
    }
    void wheelEvent(QWheelEvent* event) override {
        if (tracker_) tracker_->onWheel(event->globalPosition().toPoint(), event->angleDelta().y());
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (tracker_) tracker_->onKey(event->key());
    }
    void closeEvent(QCloseEvent* event) override {
        // Qt closes popups on its own (another window activated); the menu is then dismissed.
        if (tracker_) tracker_->onPopupClosed(level_);
        QWidget::closeEvent(event);
    }

private:
    MenuTracker* tracker_;
    int level_;
};

// Draws one of three kinds of item into rect, in popup coordinates: a separator line, an
// owner-drawn item, or a plain text label.
void paintItem(QPainter& painter, const MenuTracker& tracker, const Level& level, int index, QRect rect) {
    const ShownItem& shown = level.items[static_cast<std::size_t>(index)];
    const bool selected = index == level.highlighted;
    if (shown.item.flags & MF_SEPARATOR) {
        painter.fillRect(rect, level.background);
        // A 1-pixel line at half the height, inset 2 pixels on each side.
        const int y = rect.top() + rect.height() / 2;
        painter.fillRect(QRect(rect.left() + 2, y, rect.width() - 4, 1), blend(level.background, Qt::white, 0.18));
        return;
    }
    if (shown.item.flags & MF_OWNERDRAW) {
        // The owner draws into an image of the item, so nothing it draws spills over its neighbours
        // or the scroll areas.
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(level.background);
        {
            QPainter itemPainter(&image);
            const DcHandle dc = openPainterDc(itemPainter, rect.width(), rect.height());
            DrawItemStruct item;
            item.ctlType = ODT_MENU;
            // Submenu items are reported with id 0 here, the same id measure sends, so the owner
            // sees matching ids in both messages.
            item.itemId = opensSubmenu(shown.item) ? 0 : shown.item.id;
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = selected ? ODS_SELECTED : 0;
            item.menu = level.menu;
            item.hdc = dc;
            item.rcItem = Rect{0, 0, rect.width(), rect.height()};
            item.itemData = shown.item.itemData;
            sendMessage(tracker.owner(), WM_DRAWITEM, 0, reinterpret_cast<LParam>(&item));
            closePainterDc(dc);
        }
        painter.drawImage(rect.topLeft(), image);
        return;
    }
    // Plain items: the application palette's highlight colours when selected, the label inset 24
    // pixels, and a ">" 8 pixels from the right edge for items with a submenu.
    const QPalette palette = QApplication::palette();
    painter.fillRect(rect, selected ? palette.color(QPalette::Highlight) : level.background);
    painter.setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::WindowText));
    painter.drawText(rect.adjusted(24, 0, -24, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdWString(shown.item.label));
    if (opensSubmenu(shown.item))
        painter.drawText(rect.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral(">"));
}

// A 10 by 6 pixel triangle centred in area, drawn brighter when the view can still scroll that way
// and dimmer when it cannot.
void paintArrow(QPainter& painter, const Level& level, QRect area, bool up, bool enabled) {
    painter.fillRect(area, level.background);
    const QColor colour = enabled ? blend(level.background, Qt::white, 0.7) : blend(level.background, Qt::white, 0.25);
    const int cx = area.center().x();
    const int cy = area.center().y();
    QPolygon triangle;
    if (up) triangle << QPoint(cx - 5, cy + 3) << QPoint(cx + 5, cy + 3) << QPoint(cx, cy - 3);
    else triangle << QPoint(cx - 5, cy - 3) << QPoint(cx + 5, cy - 3) << QPoint(cx, cy + 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
}

// Paints the frame, the scroll arrows when the level scrolls, then the visible items from
// firstVisible down.
void MenuPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A detached popup, or one whose level has already been popped, just fills with the default
    // colour.
    if (!tracker_ || level_ >= static_cast<int>(tracker_->levels().size())) {
        painter.fillRect(rect(), kDefaultMenuBackground);
        return;
    }
    if (!bh::isWindow(tracker_->owner())) {
        // Nobody left to draw the items: the menu ends.
        painter.fillRect(rect(), kDefaultMenuBackground);
        tracker_->finish(0);
        return;
    }
    const Level& level = tracker_->levels()[static_cast<std::size_t>(level_)];
    painter.fillRect(rect(), level.background);
    painter.setPen(blend(level.background, Qt::white, 0.18));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel border inside the widget's edge.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QRect clip = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    if (level.scrolls) {
        paintArrow(painter, level, tracker_->upArrowRect(level), true, level.firstVisible > 0);
        paintArrow(painter, level, tracker_->downArrowRect(level), false,
                   level.firstVisible < tracker_->maxFirstVisible(level));
        // The clip keeps the bottom part of a partly visible item off the down arrow area, since
        // itemRect does not trim it.
        clip = clip.adjusted(0, kScrollArrowHeight, 0, -kScrollArrowHeight);
    }
    painter.setClipRect(clip);
    for (int i = level.firstVisible; i < static_cast<int>(level.items.size()); ++i) {
        const QRect r = tracker_->itemRect(level, i);
        // An empty rect means the item starts below the view, and every later item starts lower
        // still.
        if (r.isEmpty()) break;
        paintItem(painter, *tracker_, level, i, r);
        // The owner may have ended the menu (its window went away) while drawing.
        if (!tracker_ || tracker_->isFinished()) break;
    }
}

// ---- Tracker implementation ---------------------------------------------------------------------

MenuTracker::~MenuTracker() {
    // The same teardown closeLevelsFrom does, applied to every level including level 0.
    for (Level& level : levels_) {
        if (level.widget) {
            level.widget->detach();
            level.widget->hide();
            level.widget->deleteLater();
        }
    }
}

// Builds a level from the table without placing it. A separator is 9 high. A plain item is as high
// as the font plus 8 and as wide as its text plus 48: a 16-pixel font and 100-pixel label give 24
// by 148. Owner-drawn items take whatever size the owner writes back, with width at least 0 and
// height at least 1. An unknown handle gives a level with no items.
Level MenuTracker::measure(MenuHandle menu) const {
    Level level;
    level.menu = menu;
    const MenuData* data = findMenu(menu);
    if (!data) return level;
    ColorRef colour = 0;
    if (readBrushColor(data->background, colour)) level.background = qtColor(colour);
    const QFontMetrics metrics(QApplication::font());
    int top = 0;
    for (const MenuItem& item : data->items) {
        ShownItem shown;
        shown.item = item;
        if (item.flags & MF_SEPARATOR) {
            shown.height = kSeparatorHeight;
        } else if (item.flags & MF_OWNERDRAW) {
            MeasureItemStruct measure;
            measure.ctlType = ODT_MENU;
            measure.itemId = opensSubmenu(item) ? 0 : item.id;
            // The plain item height is offered as a default, which the owner may keep or
            // overwrite.
            measure.itemHeight = metrics.height() + 8;
            measure.itemData = item.itemData;
            sendMessage(owner_, WM_MEASUREITEM, 0, reinterpret_cast<LParam>(&measure));
            shown.width = std::max(0, measure.itemWidth);
            shown.height = std::max(1, measure.itemHeight);
        } else {
            shown.width = metrics.horizontalAdvance(QString::fromStdWString(item.label)) + 48;
            shown.height = metrics.height() + 8;
        }
        shown.top = top;
        top += shown.height;
        level.itemWidth = std::max(level.itemWidth, shown.width);
        level.items.push_back(std::move(shown));
    }
    // The widest item, but never narrower than 40.
    level.itemWidth = std::max(level.itemWidth, 40);
    level.contentHeight = top;
    return level;
}

// Calls measure, so each level sends WM_MEASUREITEM for its owner-drawn items. Popup and separator
// items are recorded with id 0.
void MenuTracker::recordItems(MenuHandle menu, std::vector<MenuItemRecord>& out) const {
    const Level level = measure(menu);
    for (const ShownItem& shown : level.items) {
        MenuItemRecord record;
        record.flags = shown.item.flags;
        record.id = (shown.item.flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : shown.item.id;
        record.itemData = shown.item.itemData;
        record.label = shown.item.label;
        record.width = shown.width;
        record.height = shown.height;
        if (opensSubmenu(shown.item)) recordItems(shown.item.submenu, record.submenu);
        out.push_back(std::move(record));
    }
}

// The two scroll areas span the inner width, one at the top inside the frame and one at the
// bottom; they are used only when the level scrolls.
QRect MenuTracker::upArrowRect(const Level& level) const {
    return QRect(kFrame, kFrame, level.screenRect.width() - 2 * kFrame, kScrollArrowHeight);
}

QRect MenuTracker::downArrowRect(const Level& level) const {
    return QRect(kFrame, level.screenRect.height() - kFrame - kScrollArrowHeight, level.screenRect.width() - 2 * kFrame,
                 kScrollArrowHeight);
}

// Without scrolling an item sits at its top offset inside the frame. With scrolling it is placed
// relative to the first visible item, below the up arrow. In a 600-high popup the view runs from
// 21 to 579; with firstVisible's top at 250, an item whose top is 500 lands at y 271. An item
// starting at or below 579 gets an empty rect.
QRect MenuTracker::itemRect(const Level& level, int i) const {
    if (i < 0 || i >= static_cast<int>(level.items.size())) return QRect();
    const ShownItem& shown = level.items[static_cast<std::size_t>(i)];
    if (!level.scrolls) return QRect(kFrame, kFrame + shown.top, level.itemWidth, shown.height);
    if (i < level.firstVisible) return QRect();
    const int viewTop = kFrame + kScrollArrowHeight;
    const int viewBottom = level.screenRect.height() - kFrame - kScrollArrowHeight;
    const int y = viewTop + shown.top - level.items[static_cast<std::size_t>(level.firstVisible)].top;
    if (y >= viewBottom) return QRect();
    return QRect(kFrame, y, level.itemWidth, shown.height);
}

// The largest firstVisible whose tail of items still fits the view. The view is height − 6 − 36: a
// 600-high popup gives 558. With 100 items of 24 pixels, 23 items fit (552), so the result is 77.
int MenuTracker::maxFirstVisible(const Level& level) const {
    if (!level.scrolls || level.items.empty()) return 0;
    const int view = level.screenRect.height() - 2 * kFrame - 2 * kScrollArrowHeight;
    int index = static_cast<int>(level.items.size()) - 1;
    int used = level.items.back().height;
    while (index > 0 && used + level.items[static_cast<std::size_t>(index - 1)].height <= view) {
        --index;
        used += level.items[static_cast<std::size_t>(index)].height;
    }
    return index;
}

// Fits the level to the work area and places it. A submenu opens to the right of its item,
// overlapping by kFrame, or flips to the left when it would pass the right edge. The top level
// applies the TPM alignment flags and is pushed left to fit. On bottom overflow an unaligned top
// level flips above the point if room allows; otherwise the menu is pushed up to end at the work
// area's bottom. Example: a 300-high menu at y 1000 on a 1080-high area opens at 700.
void MenuTracker::openLevel(Level level, QRect anchor, bool asSubmenu) {
    const QRect work = workAreaNear(anchor.topLeft());
    // Wider than the screen: the menu takes the screen's width and its items are drawn that wide.
    level.itemWidth = std::max(std::min(level.itemWidth, work.width() - 2 * kFrame), 1);
    const int width = level.itemWidth + 2 * kFrame;
    int height = level.contentHeight + 2 * kFrame;
    if (height > work.height()) {
        // Taller than the screen: the menu takes the screen's height and scrolls.
        level.scrolls = true;
        height = work.height();
    }
    int x = anchor.left();
    int y = anchor.top();
    if (asSubmenu) {
        x = anchor.right() + 1 - kFrame;
        y = anchor.top() - kFrame;
        if (x + width > work.right() + 1) x = anchor.left() - width + kFrame;
    } else {
        if (flags_ & TPM_RIGHTALIGN) x -= width;
        else if (flags_ & TPM_CENTERALIGN) x -= width / 2;
        if (flags_ & TPM_BOTTOMALIGN) y -= height;
        else if (flags_ & TPM_VCENTERALIGN) y -= height / 2;
        if (x + width > work.right() + 1) x = work.right() + 1 - width;
    }
    if (y + height > work.bottom() + 1) {
        const int above = asSubmenu ? anchor.bottom() + 1 + kFrame - height : anchor.top() - height;
        y = (!asSubmenu && !(flags_ & (TPM_BOTTOMALIGN | TPM_VCENTERALIGN)) && above >= work.top()) ? above
                                                                                                  : work.bottom() + 1 - height;
    }
    x = std::max(x, work.left());
    y = std::max(y, work.top());
    level.screenRect = QRect(x, y, width, height);
    // The position the level will take in levels_, which the popup keeps to find it again.
    const int index = static_cast<int>(levels_.size());
    auto* popup = new MenuPopup(this, index);
    popup->setGeometry(level.screenRect);
    level.widget = popup;
    levels_.push_back(std::move(level));
    // Shown only after the level is stored, so the first paintEvent finds it.
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}

// Pops every level at index level or deeper, but never level 0, because of the max with 1. The
// auto-scroll timer stops once the level it scrolls is gone.
void MenuTracker::closeLevelsFrom(int level) {
    while (static_cast<int>(levels_.size()) > std::max(level, 1)) {
        Level& last = levels_.back();
        if (last.widget) {
            last.widget->detach();
            last.widget->hide();
            last.widget->deleteLater();
        }
        levels_.pop_back();
    }
    if (scrollLevel_ >= static_cast<int>(levels_.size())) scrollTimer_.stop();
}

void MenuTracker::repaint(int level) {
    if (level >= 0 && level < static_cast<int>(levels_.size()) && levels_[static_cast<std::size_t>(level)].widget)
        levels_[static_cast<std::size_t>(level)].widget->update();
}

// Repaints only when the highlight really changes; out-of-range levels are ignored.
void MenuTracker::setHighlight(int level, int index) {
    if (level < 0 || level >= static_cast<int>(levels_.size())) return;
    Level& l = levels_[static_cast<std::size_t>(level)];
    if (l.highlighted == index) return;
    l.highlighted = index;
    repaint(level);
}

// Going up, the index becomes the first visible item. Going down, firstVisible advances one item
// at a time until the item's bottom lies inside the view or maxFirstVisible is reached.
void MenuTracker::ensureVisible(int level, int index) {
    Level& l = levels_[static_cast<std::size_t>(level)];
    if (!l.scrolls || index < 0) return;
    if (index < l.firstVisible) {
        l.firstVisible = index;
    } else {
        while (l.firstVisible < maxFirstVisible(l)) {
            const QRect r = itemRect(l, index);
            const int viewBottom = l.screenRect.height() - kFrame - kScrollArrowHeight;
            if (!r.isEmpty() && r.bottom() < viewBottom) break;
            ++l.firstVisible;
        }
    }
    repaint(level);
}

// The new first item is clamped to 0..maxFirstVisible. Deeper levels close because the items they
// were opened from have moved.
void MenuTracker::scrollBy(int level, int items) {
    Level& l = levels_[static_cast<std::size_t>(level)];
    if (!l.scrolls) return;
    const int next = std::clamp(l.firstVisible + items, 0, maxFirstVisible(l));
    if (next == l.firstVisible) return;
    l.firstVisible = next;
    closeLevelsFrom(level + 1);
    repaint(level);
}

// Deeper levels close first. measure sends WM_MEASUREITEM, after which the menu may already have
// ended; that case and an empty submenu open nothing. Keyboard callers pass highlightFirst, so the
// first selectable item of the new level is lit.
void MenuTracker::openSubmenu(int level, int index, bool highlightFirst) {
    submenuTimer_.stop();
    closeLevelsFrom(level + 1);
    const Level& parent = levels_[static_cast<std::size_t>(level)];
    const MenuItem& item = parent.items[static_cast<std::size_t>(index)].item;
    if (!opensSubmenu(item)) return;
    Level sub = measure(item.submenu);
    if (isFinished() || sub.items.empty()) return;
    const QRect r = itemRect(parent, index).translated(parent.screenRect.topLeft());
    openLevel(std::move(sub), r, true);
    if (highlightFirst) step(level + 1, 1);
}

// Opens only if the hovered item is still highlighted when the timer fires; the pending level is
// cleared either way.
void MenuTracker::openPendingSubmenu() {
    if (pendingLevel_ < 0 || pendingLevel_ >= static_cast<int>(levels_.size())) return;
    const Level& l = levels_[static_cast<std::size_t>(pendingLevel_)];
    if (l.highlighted == pendingIndex_) openSubmenu(pendingLevel_, pendingIndex_, false);
    pendingLevel_ = -1;
}

// Stops itself once the scrolled level no longer exists.
void MenuTracker::autoScroll() {
    if (scrollLevel_ < 0 || scrollLevel_ >= static_cast<int>(levels_.size())) {
        scrollTimer_.stop();
        return;
    }
    scrollBy(scrollLevel_, scrollDirection_);
}

// Separators do nothing and submenu items open their submenu; anything else ends the menu with its
// id.
void MenuTracker::choose(int level, int index) {
    const MenuItem& item = levels_[static_cast<std::size_t>(level)].items[static_cast<std::size_t>(index)].item;
    if (!isSelectable(item)) return;
    if (opensSubmenu(item)) {
        openSubmenu(level, index, false);
        return;
    }
    finish(item.id);
}

// Moves the highlight by direction, wrapping and skipping separators, with at most count tries.
// Adding count keeps the modulus non-negative: with 5 items, -1 from 0 gives (0 − 1 + 5) % 5 = 4,
// and +1 from 4 gives 0. With nothing highlighted it starts at the first or the last item.
void MenuTracker::step(int level, int direction) {
    Level& l = levels_[static_cast<std::size_t>(level)];
    const int count = static_cast<int>(l.items.size());
    if (count == 0) return;
    int index = l.highlighted;
    for (int tries = 0; tries < count; ++tries) {
        if (index < 0) index = direction > 0 ? 0 : count - 1;
        else index = (index + direction + count) % count;
        if (isSelectable(l.items[static_cast<std::size_t>(index)].item)) break;
    }
    setHighlight(level, index);
    ensureVisible(level, index);
}

// Checks the deepest level first, since a submenu may lie over its parent. Over a level but on its
// frame, an arrow area or below the last item, outItem stays -1.
bool MenuTracker::hitTest(QPoint global, int& outLevel, int& outItem) const {
    for (int i = static_cast<int>(levels_.size()) - 1; i >= 0; --i) {
        const Level& l = levels_[static_cast<std::size_t>(i)];
        if (!l.screenRect.contains(global)) continue;
        outLevel = i;
        outItem = -1;
        const QPoint local = global - l.screenRect.topLeft();
        for (int k = l.firstVisible; k < static_cast<int>(l.items.size()); ++k) {
            const QRect r = itemRect(l, k);
            if (r.isEmpty()) break;
            if (r.contains(local)) {
                outItem = k;
                break;
            }
        }
        return true;
    }
    return false;
}

void MenuTracker::onMouseMove(QPoint global) {
    int level = -1;
    int item = -1;
    if (!hitTest(global, level, item)) {
        // Leaving every popup stops auto-scrolling.
        scrollTimer_.stop();
        // Off the menus: the deepest level loses its highlight unless it has a submenu open.
        const int deepest = static_cast<int>(levels_.size()) - 1;
        if (deepest >= 0) {
            const Level& l = levels_[static_cast<std::size_t>(deepest)];
            if (l.highlighted >= 0 && !opensSubmenu(l.items[static_cast<std::size_t>(l.highlighted)].item))
                setHighlight(deepest, -1);
        }
        return;
    }
    const Level& l = levels_[static_cast<std::size_t>(level)];
    const QPoint local = global - l.screenRect.topLeft();
    // Resting on an arrow starts the repeating scroll. A running timer is left alone, so moving
    // within the arrow keeps a steady pace.
    if (l.scrolls && (upArrowRect(l).contains(local) || downArrowRect(l).contains(local))) {
        scrollLevel_ = level;
        scrollDirection_ = upArrowRect(l).contains(local) ? -1 : 1;
        if (!scrollTimer_.isActive()) scrollTimer_.start();
        return;
    }
    scrollTimer_.stop();
    // Separators, the frame and the current item leave the highlight and open submenus as they
    // are.
    if (item < 0 || !isSelectable(l.items[static_cast<std::size_t>(item)].item)) return;
    if (l.highlighted == item) return;
    setHighlight(level, item);
    // Another item of this level: its submenu (if any) opens after a short rest, others close.
    if (static_cast<int>(levels_.size()) > level + 1) closeLevelsFrom(level + 1);
    if (opensSubmenu(l.items[static_cast<std::size_t>(item)].item)) {
        pendingLevel_ = level;
        pendingIndex_ = item;
        submenuTimer_.start(kSubmenuDelayMs);
    }
}

// A press outside every popup ends the menu with 0. A press on a submenu item opens it at once;
// commands are taken on release, not on press.
void MenuTracker::onMousePress(QPoint global, Qt::MouseButton) {
    int level = -1;
    int item = -1;
    if (!hitTest(global, level, item)) {
        finish(0);  // a click elsewhere dismisses the menu
        return;
    }
    if (item < 0) return;
    const MenuItem& chosen = levels_[static_cast<std::size_t>(level)].items[static_cast<std::size_t>(item)].item;
    setHighlight(level, item);
    if (opensSubmenu(chosen)) openSubmenu(level, item, false);
}

// The right button chooses only with TPM_RIGHTBUTTON, and other buttons never choose. A release on
// a submenu item does nothing, as its press already opened it.
void MenuTracker::onMouseRelease(QPoint global, Qt::MouseButton button) {
    if (button == Qt::RightButton && !(flags_ & TPM_RIGHTBUTTON)) return;
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    int level = -1;
    int item = -1;
    if (!hitTest(global, level, item) || item < 0) return;
    const MenuItem& chosen = levels_[static_cast<std::size_t>(level)].items[static_cast<std::size_t>(item)].item;
    if (opensSubmenu(chosen)) return;
    choose(level, item);
}

// At least one notch, so a delta smaller than WHEEL_DELTA still scrolls. A positive delta scrolls
// toward the first item: two notches one way move 6 items.
void MenuTracker::onWheel(QPoint global, int delta) {
    int level = -1;
    int item = -1;
    if (!hitTest(global, level, item) || delta == 0) return;
    const int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    scrollBy(level, (delta > 0 ? -1 : 1) * notches * kWheelItems);
}

// Keys act on the deepest open level. Home and End clear the highlight so that step starts from an
// end. Page keys take 10 steps and can wrap. Left and Escape close the deepest submenu; at level
// 0, Escape ends the menu with 0.
void MenuTracker::onKey(int key) {
    if (levels_.empty()) return;
    int level = static_cast<int>(levels_.size()) - 1;
    Level& l = levels_[static_cast<std::size_t>(level)];
    switch (key) {
        case Qt::Key_Down: step(level, 1); break;
        case Qt::Key_Up: step(level, -1); break;
        case Qt::Key_Home:
            l.highlighted = -1;
            step(level, 1);
            break;
        case Qt::Key_End:
            l.highlighted = -1;
            step(level, -1);
            break;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: {
            const int direction = key == Qt::Key_PageDown ? 1 : -1;
            for (int i = 0; i < 10; ++i) step(level, direction);
            break;
        }
        case Qt::Key_Right:
            if (l.highlighted >= 0 && opensSubmenu(l.items[static_cast<std::size_t>(l.highlighted)].item))
                openSubmenu(level, l.highlighted, true);
            break;
        case Qt::Key_Left:
            if (level > 0) closeLevelsFrom(level);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (l.highlighted >= 0) {
                if (opensSubmenu(l.items[static_cast<std::size_t>(l.highlighted)].item))
                    openSubmenu(level, l.highlighted, true);
                else choose(level, l.highlighted);
            }
            break;
        case Qt::Key_Escape:
            if (level > 0) closeLevelsFrom(level);
            else finish(0);
            break;
        default: break;
    }
}

// Only the top level's closing dismisses the menu; submenu popups closing are ignored.
void MenuTracker::onPopupClosed(int level) {
    if (level == 0) finish(0);
}

// Stops both timers. If run's loop has not started yet, run sees finished_ and never enters it.
void MenuTracker::finish(int result) {
    if (finished_) return;
    finished_ = true;
    result_ = result;
    submenuTimer_.stop();
    scrollTimer_.stop();
    if (loop_) loop_->exit(0);
}

// The nested loop runs through runForeignModal, with a predicate saying the menu is still open and
// a callback that ends it with 0.
int MenuTracker::run(MenuHandle menu, QPoint at) {
    Level top = measure(menu);
    if (top.items.empty() || finished_) return 0;
    openLevel(std::move(top), QRect(at, QSize(1, 1)), false);
    QEventLoop loop;
    loop_ = &loop;
    runForeignModal([&] {
        if (!finished_) loop.exec();
    },
                    [this] { return !finished_; }, [this] { finish(0); });
    // Cleared because the loop is a local that is about to go away.
    loop_ = nullptr;
    return result_;
}

}  // namespace

// ===== Menu table ================================================================================

MenuHandle createPopupMenu() {
    // Each new menu starts empty with no background brush.
    MenuTable& t = menuTable();
    const MenuHandle handle{t.next++};
    t.menus.emplace(handle.value, MenuData{});
    return handle;
}

// A popup item needs an existing submenu other than the menu itself; separators keep id 0. Labels
// are copied for all non-separator items. Returns false without adding anything when the menu or
// submenu is unknown.
bool appendMenu(MenuHandle menu, unsigned flags, std::uintptr_t idOrSubmenu, const wchar_t* text) {
    MenuData* data = findMenu(menu);
    if (!data) return false;
    MenuItem item;
    item.flags = flags;
    if (flags & MF_POPUP) {
        item.submenu = MenuHandle{static_cast<std::uint64_t>(idOrSubmenu)};
        if (!findMenu(item.submenu) || item.submenu == menu) return false;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = static_cast<int>(idOrSubmenu);
    }
    if (flags & MF_OWNERDRAW) item.itemData = reinterpret_cast<std::uintptr_t>(text);
    if (text && !(flags & MF_SEPARATOR)) item.label = text;
    data->items.push_back(std::move(item));
    return true;
}

// Only the background is read from info, and only when its mask bit is set.
bool setMenuInfo(MenuHandle menu, const MenuInfo& info) {
    MenuData* data = findMenu(menu);
    if (!data) return false;
    if (info.mask & MIM_BACKGROUND) data->background = info.background;
    return true;
}

// The submenu handles are collected first because data becomes invalid at erase. Each is then
// destroyed recursively; ones already gone just return false.
bool destroyMenu(MenuHandle menu) {
    MenuData* data = findMenu(menu);
    if (!data) return false;
    std::vector<MenuHandle> submenus;
    for (const MenuItem& item : data->items)
        if (item.flags & MF_POPUP) submenus.push_back(item.submenu);
    menuTable().menus.erase(menu.value);
    for (MenuHandle sub : submenus) destroyMenu(sub);
    return true;
}

bool isMenu(MenuHandle menu) { return findMenu(menu) != nullptr; }

// -1 marks an unknown handle, distinct from an empty menu's 0.
int getMenuItemCount(MenuHandle menu) {
    const MenuData* data = findMenu(menu);
    return data ? static_cast<int>(data->items.size()) : -1;
}

// ===== Tracking ==================================================================================

int trackPopupMenu(MenuHandle menu, unsigned flags, int x, int y, WindowHandle owner) {
    // Returns 0 without showing anything if the menu or owner is unknown, there is no application,
    // or another menu is being tracked. With test seams on, the items are always recorded: a
    // scripted answer is used without showing the menu, a queued test action shows it for real,
    // and otherwise the result stays 0. With TPM_RETURNCMD the chosen id is returned; otherwise a
    // chosen id is posted as WM_COMMAND and the call returns 1, or 0 when nothing was chosen.
    ensureWindowSystem();
    if (!findMenu(menu) || !isWindow(owner) || !QApplication::instance() || activeTracker()) return 0;
    releaseCapture();
    MenuTracker tracker(owner, flags);
    int result = 0;
    if (areTestSeamsOn()) {
        MenuRecord record;
        record.owner = owner;
        record.at = Point{x, y};
        record.flags = flags;
        tracker.recordItems(menu, record.items);
        if (takeScriptedMenuAnswer(result)) {
            record.answer = result;
        } else if (hasQueuedTestAction()) {
            record.shown = true;
            // Set only around run, so the read functions see the tracker just while its popups
            // exist.
            activeTracker() = &tracker;
            result = tracker.run(menu, QPoint(x, y));
            activeTracker() = nullptr;
            record.answer = result;
        }
        recordMenu(record);
    } else {
        activeTracker() = &tracker;
        result = tracker.run(menu, QPoint(x, y));
        activeTracker() = nullptr;
    }
    if (flags & TPM_RETURNCMD) return result;
    if (result != 0) postMessage(owner, WM_COMMAND, makeWParam(static_cast<unsigned>(result), 0), 0);
    return result != 0 ? 1 : 0;
}

// ===== Seams =====================================================================================

std::vector<OpenMenuItem> readOpenMenuItems() {
    // One entry per item across all levels, level by level. screenRect is filled only for items in
    // view and is given as left, top, left + width, top + height in screen coordinates.
    std::vector<OpenMenuItem> out;
    const MenuTracker* tracker = activeTracker();
    if (!tracker) return out;
    const auto& levels = tracker->levels();
    for (std::size_t li = 0; li < levels.size(); ++li) {
        const Level& l = levels[li];
        for (std::size_t i = 0; i < l.items.size(); ++i) {
            OpenMenuItem item;
            item.level = static_cast<int>(li);
            item.index = static_cast<int>(i);
            item.id = (l.items[i].item.flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : l.items[i].item.id;
            const QRect r = tracker->itemRect(l, static_cast<int>(i));
            if (!r.isEmpty()) {
                const QRect s = r.translated(l.screenRect.topLeft());
                item.screenRect = Rect{s.left(), s.top(), s.left() + s.width(), s.top() + s.height()};
            }
            item.highlighted = l.highlighted == static_cast<int>(i);
            item.separator = (l.items[i].item.flags & MF_SEPARATOR) != 0;
            item.opensSubmenu = opensSubmenu(l.items[i].item);
            out.push_back(item);
        }
    }
    return out;
}

std::vector<Rect> readOpenMenuRects() {
    // One screen rectangle per open level, in the same edge form as readOpenMenuItems.
    std::vector<Rect> out;
    if (const MenuTracker* tracker = activeTracker())
        for (const Level& l : tracker->levels())
            out.push_back(Rect{l.screenRect.left(), l.screenRect.top(), l.screenRect.left() + l.screenRect.width(),
                               l.screenRect.top() + l.screenRect.height()});
    return out;
}

PixelImage grabOpenMenu(int level) {
    // Returns an empty image when no menu is tracked, the level is out of range or its popup is
    // already gone.
    PixelImage out;
    const MenuTracker* tracker = activeTracker();
    if (!tracker || level < 0 || level >= static_cast<int>(tracker->levels().size())) return out;
    const Level& l = tracker->levels()[static_cast<std::size_t>(level)];
    if (!l.widget) return out;
    return grabWidgetPixels(*l.widget);
}

}  // namespace bh
