// Drawing primitives, checked by reading back the pixels of a memory context: the conventions
// the painters rely on (exclusive right and bottom edges, lines without their end pixel, the
// alternate fill rule, counter-clockwise arcs), pens and brushes, selection with restore,
// harmless stale handles, far coordinates and blits.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/drawingCanvas.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "platform/pixelShapes.h"
#include "platform/qtBridge.h"
#include "platform/testing.h"
#include "tests/platform/qtReference.h"

namespace bh {
namespace {

const ColorRef kBlack = rgb(0, 0, 0);
const ColorRef kWhite = rgb(255, 255, 255);
const ColorRef kRed = rgb(255, 0, 0);
const ColorRef kGreen = rgb(0, 255, 0);

// Selects a pen and a brush made for one test and deletes them at the end.
struct PenAndBrush {
    DcHandle dc;
    PenHandle pen;
    BrushHandle brush;
    PenAndBrush(DcHandle target, PenHandle p, BrushHandle b) : dc(target), pen(p), brush(b) {
        selectObject(dc, pen);
        selectObject(dc, brush);
    }
    ~PenAndBrush() {
        selectObject(dc, getStockPen(BLACK_PEN));
        selectObject(dc, getStockBrush(WHITE_BRUSH));
        deleteObject(pen);
        deleteObject(brush);
    }
};

// ---- Lines --------------------------------------------------------------------------------------

TEST(DrawingLines, LineToLeavesOutTheEndPixelAndMovesOn) {
    struct Case {
        Point from;
        Point to;
    };
    const Case cases[] = {
        {{2, 2}, {12, 2}},   // horizontal
        {{3, 1}, {3, 11}},   // vertical
        {{1, 1}, {9, 9}},    // diagonal
        {{12, 11}, {4, 1}},  // steep, drawn backwards
        {{0, 6}, {13, 3}},   // shallow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        DrawingCanvas canvas(14, 13);
        selectObject(canvas.dc, getStockPen(WHITE_PEN));
        ASSERT_TRUE(moveToEx(canvas.dc, c.from.x, c.from.y, nullptr));
        ASSERT_TRUE(lineTo(canvas.dc, c.to.x, c.to.y));
        EXPECT_EQ(canvas.at(c.from.x, c.from.y), kWhite) << canvas.picture();
        EXPECT_EQ(canvas.at(c.to.x, c.to.y), kBlack) << canvas.picture();
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        EXPECT_EQ(canvas.count(kWhite), steps) << canvas.picture();
        // The end point is the new current position: the next line starts by drawing it.
        Point previous;
        ASSERT_TRUE(moveToEx(canvas.dc, c.to.x, c.to.y, &previous));
        EXPECT_EQ(previous, c.to);
        lineTo(canvas.dc, c.from.x, c.from.y);
        EXPECT_EQ(canvas.at(c.to.x, c.to.y), kWhite);
    }
}

// Random lines inside, across and far outside a small canvas, drawn with thin and wide solid
// pens, light exactly the pixels of the defining line walk (appendLinePixels), each thin line
// without its end pixel and each wide one stamped with its pen's square at every pixel.
TEST(DrawingLines, EveryLineLightsThePixelsOfItsWalk) {
    const int w = 61;
    const int h = 43;
    std::srand(7);
    const auto coordinate = [](int size) {
        const int r = std::rand() % 10;
        if (r == 0) return -(std::rand() % 200);
        if (r == 1) return size + std::rand() % 200;
        return std::rand() % size;
    };
    for (int width : {1, 2, 3}) {
        for (int n = 0; n < 1500; ++n) {
            DrawingCanvas canvas(w, h);
            PenAndBrush tools(canvas.dc, createPen(PS_SOLID, width, kWhite), createSolidBrush(kWhite));
            const Point a{coordinate(w), coordinate(h)};
            const Point b{coordinate(w), coordinate(h)};
            moveToEx(canvas.dc, a.x, a.y, nullptr);
            lineTo(canvas.dc, b.x, b.y);
            std::vector<char> expected(std::size_t(w * h), 0);
            std::vector<Point> walk;
            if (width == 1) {
                appendLinePixels(a, b, false, Rect{0, 0, w, h}, nullptr, walk);
            } else {
                appendLinePixels(a, b, true, Rect{-1, -1, w + 1, h + 1}, nullptr, walk);
            }
            const int low = width >= 3 ? -1 : 0;
            const int high = width == 1 ? 0 : 1;
            for (const Point& p : walk) {
                for (int y = p.y + low; y <= p.y + high; ++y) {
                    for (int x = p.x + low; x <= p.x + high; ++x) {
                        if (x >= 0 && y >= 0 && x < w && y < h) expected[std::size_t(y * w + x)] = 1;
                    }
                }
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(canvas.isSet(x, y), expected[std::size_t(y * w + x)] != 0)
                        << "width " << width << " line " << a.x << "," << a.y << " to " << b.x << "," << b.y << " at "
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(DrawingLines, ZeroLengthLineAndPolylineEnds) {
    DrawingCanvas canvas(12, 10);
    selectObject(canvas.dc, getStockPen(WHITE_PEN));
    moveToEx(canvas.dc, 5, 5, nullptr);
    lineTo(canvas.dc, 5, 5);
    EXPECT_EQ(canvas.count(kWhite), 0);

    const Point path[] = {{1, 1}, {8, 1}, {8, 7}, {3, 7}};
    ASSERT_TRUE(polyline(canvas.dc, path, 4));
    EXPECT_EQ(canvas.at(1, 1), kWhite);
    EXPECT_EQ(canvas.at(8, 1), kWhite);  // inner vertices are drawn
    EXPECT_EQ(canvas.at(8, 7), kWhite);
    EXPECT_EQ(canvas.at(4, 7), kWhite);
    EXPECT_EQ(canvas.at(3, 7), kBlack) << canvas.picture();  // the last one is not
    EXPECT_EQ(canvas.count(kWhite), 7 + 6 + 5);
    EXPECT_FALSE(polyline(canvas.dc, path, 1));
}

TEST(DrawingLines, DottedPenLeavesGapsAlongTheWholePath) {
    DrawingCanvas canvas(32, 12);
    PenAndBrush tools(canvas.dc, createPen(PS_DOT, 1, kWhite), createSolidBrush(kRed));
    const Point path[] = {{0, 2}, {30, 2}, {30, 11}};
    polyline(canvas.dc, path, 3);
    int drawn = 0;
    int longestRun = 0;
    int run = 0;
    for (int x = 0; x < 30; ++x) {
        run = canvas.isSet(x, 2) ? run + 1 : 0;
        drawn += canvas.isSet(x, 2);
        longestRun = std::max(longestRun, run);
    }
    EXPECT_GT(drawn, 5);
    EXPECT_LT(drawn, 25);
    EXPECT_LE(longestRun, 4);
    // The second segment is dotted too.
    int down = 0;
    for (int y = 3; y < 11; ++y) down += canvas.isSet(30, y);
    EXPECT_GT(down, 0);
    EXPECT_LT(down, 8);
}

// ---- Shapes -------------------------------------------------------------------------------------

using ShapeCall = std::function<void(DcHandle, int, int, int, int)>;

struct ShapeCase {
    const char* name;
    ShapeCall draw;
};

const ShapeCase kShapes[] = {
    {"rectangle", [](DcHandle dc, int l, int t, int r, int b) { rectangle(dc, l, t, r, b); }},
    {"ellipse", [](DcHandle dc, int l, int t, int r, int b) { ellipse(dc, l, t, r, b); }},
    {"roundRect", [](DcHandle dc, int l, int t, int r, int b) { roundRect(dc, l, t, r, b, 6, 6); }},
};

TEST(DrawingShapes, BoxesExcludeRightAndBottomEdgesAndAreSymmetric) {
    const Rect box{3, 2, 18, 13};
    for (const ShapeCase& shape : kShapes) {
        for (const bool withPen : {true, false}) {
            SCOPED_TRACE(testing::Message() << shape.name << (withPen ? " with pen" : " with null pen"));
            DrawingCanvas canvas(22, 16);
            selectObject(canvas.dc, getStockPen(withPen ? WHITE_PEN : NULL_PEN));
            const BrushHandle brush = createSolidBrush(kRed);
            selectObject(canvas.dc, brush);
            shape.draw(canvas.dc, box.left, box.top, box.right, box.bottom);
            Rect drawn = canvas.boxOf(kRed);
            const Rect outline = canvas.boxOf(kWhite);
            if (withPen) drawn = outline;
            // Without a pen the fill is one pixel smaller to the right and bottom.
            const Rect expected = withPen ? box : Rect{box.left, box.top, box.right - 1, box.bottom - 1};
            EXPECT_EQ(drawn, expected) << canvas.picture();
            for (int y = expected.top; y < expected.bottom; ++y)
                for (int x = expected.left; x < expected.right; ++x) {
                    const int mirrorX = expected.left + expected.right - 1 - x;
                    const int mirrorY = expected.top + expected.bottom - 1 - y;
                    ASSERT_EQ(canvas.at(x, y), canvas.at(mirrorX, y)) << x << "," << y << "\n" << canvas.picture();
                    ASSERT_EQ(canvas.at(x, y), canvas.at(x, mirrorY)) << x << "," << y << "\n" << canvas.picture();
                }
            selectObject(canvas.dc, getStockBrush(WHITE_BRUSH));
            deleteObject(brush);
        }
    }
}

// True when a 4-connected walk from (x, y) over pixels of `inside` colours reaches the border.
bool leaksToBorder(const DrawingCanvas& canvas, int x, int y, ColorRef wall) {
    std::vector<char> seen(size_t(canvas.width * canvas.height), 0);
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        if (p.x < 0 || p.y < 0 || p.x >= canvas.width || p.y >= canvas.height) return true;
        char& mark = seen[size_t(p.y * canvas.width + p.x)];
        if (mark || canvas.at(p.x, p.y) == wall) continue;
        mark = 1;
        stack.push_back({p.x + 1, p.y});
        stack.push_back({p.x - 1, p.y});
        stack.push_back({p.x, p.y + 1});
        stack.push_back({p.x, p.y - 1});
    }
    return false;
}

TEST(DrawingShapes, OutlineIsClosedAndInsideTheBoxAndTheNullBrushLeavesTheInside) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        DrawingCanvas canvas(24, 20);
        selectObject(canvas.dc, getStockPen(WHITE_PEN));
        selectObject(canvas.dc, getStockBrush(NULL_BRUSH));
        shape.draw(canvas.dc, 2, 3, 21, 17);
        EXPECT_EQ(canvas.at(11, 10), kBlack);  // hollow
        EXPECT_FALSE(leaksToBorder(canvas, 11, 10, kWhite)) << canvas.picture();
        // The outline touches each side of the box once in the middle.
        EXPECT_EQ(canvas.at(2, 10), kWhite);
        EXPECT_EQ(canvas.at(20, 10), kWhite);
        EXPECT_EQ(canvas.at(11, 3), kWhite);
        EXPECT_EQ(canvas.at(11, 16), kWhite);
        EXPECT_EQ(canvas.at(3, 10), kBlack) << canvas.picture();  // one pixel thick
    }
}

TEST(DrawingShapes, RoundRectCutsItsCornersAndEllipseItsWholeOutline) {
    DrawingCanvas canvas(30, 20);
    selectObject(canvas.dc, getStockPen(WHITE_PEN));
    selectObject(canvas.dc, getStockBrush(NULL_BRUSH));
    roundRect(canvas.dc, 1, 1, 29, 19, 10, 10);
    EXPECT_EQ(canvas.at(1, 1), kBlack) << canvas.picture();
    EXPECT_EQ(canvas.at(28, 18), kBlack);
    EXPECT_EQ(canvas.at(15, 1), kWhite);
    EXPECT_EQ(canvas.at(1, 10), kWhite);
    // Corners larger than the box are limited to it: the shape becomes the ellipse.
    DrawingCanvas rounded(30, 20);
    DrawingCanvas oval(30, 20);
    for (DrawingCanvas* c : {&rounded, &oval}) {
        selectObject(c->dc, getStockPen(WHITE_PEN));
        selectObject(c->dc, getStockBrush(NULL_BRUSH));
    }
    roundRect(rounded.dc, 1, 1, 29, 19, 400, 400);
    ellipse(oval.dc, 1, 1, 29, 19);
    EXPECT_EQ(rounded.picture(), oval.picture());
}

// Shapes reaching past the right edge of a memory bitmap, a little, far beyond it and past the
// bottom right corner, with and without a pen: the rows written straight into the pixels are
// clipped to the width, so they show what the same call draws through Qt's painter onto an image
// of the same size, and no row runs on into the start of the next.
TEST(DrawingShapes, ShapesPastTheRightEdgeShowAsQtDrawsThemAndNoRowWraps) {
    const int w = 32;
    const int h = 24;
    const Rect boxes[] = {{20, 3, 40, 19}, {25, 1, 33, 9}, {6, 4, 90, 21}, {18, 12, 44, 30}};
    for (const Rect& box : boxes) {
        for (const ShapeCase& shape : kShapes) {
            for (const bool withPen : {true, false}) {
                SCOPED_TRACE(testing::Message() << shape.name << " " << box.left << "," << box.top << "-" << box.right
                                                << "," << box.bottom << (withPen ? " with pen" : " with null pen"));
                const BrushHandle brush = createSolidBrush(kRed);
                const PenHandle pen = getStockPen(withPen ? WHITE_PEN : NULL_PEN);
                DrawingCanvas canvas(w, h);
                selectObject(canvas.dc, pen);
                selectObject(canvas.dc, brush);
                shape.draw(canvas.dc, box.left, box.top, box.right, box.bottom);
                EXPECT_NE(canvas.at(w - 1, (box.top + std::min(box.bottom, h)) / 2), kBlack) << canvas.picture();
                QImage reference(w, h, QImage::Format_RGB32);
                reference.fill(Qt::black);
                {
                    QPainter painter(&reference);
                    const DcHandle window = openPainterDc(painter, w, h);
                    selectObject(window, pen);
                    selectObject(window, brush);
                    shape.draw(window, box.left, box.top, box.right, box.bottom);
                    closePainterDc(window);
                }
                EXPECT_EQ(countDifferencesFromImage(canvas, reference), 0u) << canvas.picture();
                // Every box starts right of the first column, which a wrapped row would reach.
                std::string firstColumn;
                for (int y = 0; y < h; ++y) firstColumn += canvas.at(0, y) == kBlack ? '.' : '#';
                EXPECT_EQ(firstColumn, std::string(h, '.'));
                selectObject(canvas.dc, getStockBrush(WHITE_BRUSH));
                deleteObject(brush);
            }
        }
    }
}

TEST(DrawingShapes, PolygonFillsByTheAlternateRuleUnlessWindingIsChosen) {
    // A pentagram: with the alternate rule its inner pentagon stays empty.
    const Point star[] = {{15, 1}, {24, 28}, {1, 11}, {29, 11}, {6, 28}};
    for (const bool winding : {false, true}) {
        SCOPED_TRACE(winding ? "winding" : "alternate");
        DrawingCanvas canvas(31, 30);
        selectObject(canvas.dc, getStockPen(NULL_PEN));
        const BrushHandle brush = createSolidBrush(kRed);
        selectObject(canvas.dc, brush);
        if (winding) {
            EXPECT_EQ(setPolyFillMode(canvas.dc, WINDING), ALTERNATE);
        }
        ASSERT_TRUE(polygon(canvas.dc, star, 5));
        EXPECT_EQ(canvas.at(15, 16), winding ? kRed : kBlack) << canvas.picture();
        EXPECT_EQ(canvas.at(15, 6), kRed);   // the top arm
        EXPECT_EQ(canvas.at(4, 12), kRed);   // the left arm
        EXPECT_EQ(canvas.at(22, 25), kRed);  // the lower right arm
        selectObject(canvas.dc, getStockBrush(WHITE_BRUSH));
        deleteObject(brush);
    }
}

// Polygons of every size and shape, inside the canvas, touching its edges, reaching out of it
// (a little, by thousands of pixels, and past what the span filler takes) and with more points
// than the span filler takes, filled without a pen by either rule: the pixels are Qt's own fill
// of the same points, pixel for pixel.
TEST(DrawingShapes, PolygonFillsCoverExactlyWhatQtsRasterFillCovers) {
    const int w = 96;
    const int h = 80;
    std::srand(11);
    const struct {
        int extent;      // coordinates spread over this many pixels
        int offset;      // from here
        int maxPoints;
    } kinds[] = {{6, 10, 4},  {14, 3, 8},   {40, 20, 5},         {96, 0, 6},          {80, 0, 3},
                 {200, -60, 5}, {70, 5, 70}, {4000, -2000, 4}, {30000, -15000, 5}, {60000, -30000, 4}};
    int drawn = 0;
    for (const auto& kind : kinds) {
        for (int n = 0; n < 1200; ++n) {
            const int count = 3 + std::rand() % (kind.maxPoints - 2);
            std::vector<Point> points;
            std::vector<QPoint> qtPoints;
            for (int i = 0; i < count; ++i) {
                const Point p{kind.offset + std::rand() % kind.extent, kind.offset + std::rand() % kind.extent};
                points.push_back({std::min(p.x, w - 1 + (kind.extent > w ? 60 : 0)), std::min(p.y, h - 1 + (kind.extent > h ? 60 : 0))});
                qtPoints.emplace_back(points.back().x, points.back().y);
            }
            const bool winding = std::rand() % 5 == 0;
            DrawingCanvas canvas(w, h);
            selectObject(canvas.dc, getStockPen(NULL_PEN));
            const BrushHandle brush = createSolidBrush(kRed);
            selectObject(canvas.dc, brush);
            if (winding) setPolyFillMode(canvas.dc, WINDING);
            ASSERT_TRUE(polygon(canvas.dc, points.data(), count));
            QImage reference(w, h, QImage::Format_RGB32);
            reference.fill(Qt::black);
            {
                QPainter painter(&reference);
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 0, 0));
                painter.drawPolygon(qtPoints.data(), count, winding ? Qt::WindingFill : Qt::OddEvenFill);
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool expected = (reference.pixel(x, y) & 0xFFFFFF) != 0;
                    ASSERT_EQ(canvas.at(x, y) == kRed, expected) << "polygon " << n << " of " << count << " points at " << x
                                                                  << "," << y << "\n" << canvas.picture();
                }
            }
            selectObject(canvas.dc, getStockBrush(WHITE_BRUSH));
            deleteObject(brush);
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 10 * 1200);

    // Long edges whose 16.16 crossing lands exactly on a pixel centre once its slope is cut
    // short: which side the centre falls on decides one pixel each.
    const Point ties[][3] = {{{68, 270}, {181, 132}, {185, 44}}, {{45, 219}, {268, 23}, {183, 176}},
                             {{265, 241}, {276, 1}, {206, 276}}, {{19, 61}, {64, 8}, {31, 276}},
                             {{168, 44}, {263, 29}, {146, 255}}, {{141, 144}, {44, 255}, {82, 54}}};
    for (const auto& triangle : ties) {
        DrawingCanvas canvas(320, 300);
        selectObject(canvas.dc, getStockPen(NULL_PEN));
        const BrushHandle brush = createSolidBrush(kRed);
        selectObject(canvas.dc, brush);
        ASSERT_TRUE(polygon(canvas.dc, triangle, 3));
        QImage reference(320, 300, QImage::Format_RGB32);
        reference.fill(Qt::black);
        {
            QPainter painter(&reference);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 0, 0));
            const QPoint qtPoints[3] = {{triangle[0].x, triangle[0].y}, {triangle[1].x, triangle[1].y},
                                        {triangle[2].x, triangle[2].y}};
            painter.drawPolygon(qtPoints, 3, Qt::OddEvenFill);
        }
        int differing = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 320; ++x) differing += (canvas.at(x, y) == kRed) != ((reference.pixel(x, y) & 0xFFFFFF) != 0);
        }
        EXPECT_EQ(differing, 0) << triangle[0].x << "," << triangle[0].y;
        selectObject(canvas.dc, getStockBrush(WHITE_BRUSH));
        deleteObject(brush);
    }
}

TEST(DrawingShapes, PolygonFillExcludesRightAndBottomAndThePenOutlinesAllOfIt) {
    const Point square[] = {{2, 2}, {10, 2}, {10, 8}, {2, 8}};
    DrawingCanvas filled(14, 12);
    selectObject(filled.dc, getStockPen(NULL_PEN));
    PenAndBrush tools(filled.dc, createPen(PS_NULL, 0, 0), createSolidBrush(kRed));
    polygon(filled.dc, square, 4);
    EXPECT_EQ(filled.boxOf(kRed), (Rect{2, 2, 10, 8}));

    DrawingCanvas outlined(14, 12);
    PenAndBrush outlineTools(outlined.dc, createPen(PS_SOLID, 1, kWhite), createSolidBrush(kRed));
    polygon(outlined.dc, square, 4);
    EXPECT_EQ(outlined.boxOf(kWhite), (Rect{2, 2, 11, 9}));
    EXPECT_EQ(outlined.boxOf(kRed), (Rect{3, 3, 10, 8}));
    EXPECT_EQ(outlined.at(10, 8), kWhite);  // a closed outline includes every vertex
}

// What a benchmark replays as the floor of a paint: the polygons filled while recording, with
// their brushes' colours; an outline with the hollow brush fills nothing and is not among them.
TEST(DrawingShapes, RecordedFillsAreThePolygonsFilledWithTheirBrushColours) {
    const Point triangle[] = {{1, 1}, {8, 1}, {1, 6}};
    const Point square[] = {{2, 2}, {10, 2}, {10, 8}, {2, 8}};
    DrawingCanvas canvas(14, 12);
    polygon(canvas.dc, triangle, 3);  // before the recording
    startRecordingFilledPolygons();
    {
        PenAndBrush tools(canvas.dc, createPen(PS_SOLID, 1, kWhite), createSolidBrush(kRed));
        polygon(canvas.dc, square, 4);
    }
    selectObject(canvas.dc, getStockBrush(NULL_BRUSH));
    polygon(canvas.dc, triangle, 3);
    {
        PenAndBrush tools(canvas.dc, createPen(PS_NULL, 0, 0), createSolidBrush(kGreen));
        polygon(canvas.dc, triangle, 3);
    }
    const std::vector<FilledPolygonRecord> filled = takeFilledPolygons();
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled[0].points, std::vector<Point>(square, square + 4));
    EXPECT_EQ(filled[0].color, kRed);
    EXPECT_EQ(filled[1].points, std::vector<Point>(triangle, triangle + 3));
    EXPECT_EQ(filled[1].color, kGreen);
    selectObject(canvas.dc, getStockBrush(WHITE_BRUSH));
    polygon(canvas.dc, square, 4);  // the recording has stopped
    EXPECT_TRUE(takeFilledPolygons().empty());
}

TEST(DrawingShapes, WidePensReachPastTheEndsAndDrawTheirWidth) {
    for (const int width : {2, 3}) {
        SCOPED_TRACE(width);
        DrawingCanvas canvas(24, 14);
        PenAndBrush tools(canvas.dc, createPen(PS_SOLID, width, kWhite), createSolidBrush(kRed));
        moveToEx(canvas.dc, 4, 6, nullptr);
        lineTo(canvas.dc, 18, 6);
        int thickness = 0;
        for (int y = 0; y < canvas.height; ++y) thickness += canvas.isSet(10, y);
        EXPECT_EQ(thickness, width) << canvas.picture();
        // A round cap covers the end point and reaches past the ends: a 2-pixel pen grows to the
        // right and down, a 3-pixel pen both ways.
        EXPECT_TRUE(canvas.isSet(18, 6)) << canvas.picture();
        EXPECT_TRUE(canvas.isSet(19, 6));
        EXPECT_TRUE(canvas.isSet(18, 7));
        EXPECT_EQ(canvas.isSet(3, 6), width == 3);
        EXPECT_EQ(canvas.isSet(10, 5), width == 3);
        EXPECT_FALSE(canvas.isSet(1, 6));
        EXPECT_FALSE(canvas.isSet(21, 6));
    }
    // A wide ellipse outline is thicker than a thin one but still leaves the inside hollow.
    DrawingCanvas thin(24, 24);
    DrawingCanvas wide(24, 24);
    for (DrawingCanvas* c : {&thin, &wide}) selectObject(c->dc, getStockBrush(NULL_BRUSH));
    selectObject(thin.dc, getStockPen(WHITE_PEN));
    const PenHandle widePen = createPen(PS_SOLID, 3, kWhite);
    selectObject(wide.dc, widePen);
    ellipse(thin.dc, 2, 2, 22, 22);
    ellipse(wide.dc, 2, 2, 22, 22);
    EXPECT_GT(wide.count(kWhite), 2 * thin.count(kWhite));
    EXPECT_EQ(wide.at(12, 12), kBlack);
    selectObject(wide.dc, getStockPen(BLACK_PEN));
    deleteObject(widePen);
}

TEST(DrawingShapes, FillRectUsesTheBrushWithinExclusiveEdgesAndSetPixelStaysInside) {
    DrawingCanvas canvas(12, 10);
    const BrushHandle red = createSolidBrush(kRed);
    ASSERT_TRUE(fillRect(canvas.dc, Rect{2, 3, 7, 8}, red));
    EXPECT_EQ(canvas.boxOf(kRed), (Rect{2, 3, 7, 8}));
    EXPECT_EQ(canvas.count(kRed), 25);
    EXPECT_TRUE(fillRect(canvas.dc, Rect{0, 0, 12, 10}, getStockBrush(NULL_BRUSH)));  // nothing
    EXPECT_EQ(canvas.count(kRed), 25);
    fillRect(canvas.dc, Rect{7, 3, 2, 8}, red);  // right before left: empty
    EXPECT_EQ(canvas.count(kRed), 25);
    canvas.clear(kBlack);
    EXPECT_EQ(setPixel(canvas.dc, 5, 5, kGreen), kGreen);
    EXPECT_EQ(canvas.at(5, 5), kGreen);
    EXPECT_EQ(setPixel(canvas.dc, 12, 5, kGreen), 0xFFFFFFFFu);
    EXPECT_EQ(setPixel(canvas.dc, -1, 5, kGreen), 0xFFFFFFFFu);
    deleteObject(red);
}

// ---- Arcs and curves ----------------------------------------------------------------------------

TEST(DrawingArcs, RunCounterClockwiseFromTheStartRayToTheEndRay) {
    // A circle of diameter 21 centred on the pixel (11, 11).
    const int l = 1, t = 1, r = 22, b = 22, cx = 11, cy = 11;
    struct Case {
        const char* name;
        Point start;
        Point end;
        std::function<bool(int x, int y)> allowed;  // where the arc's pixels may lie
        std::function<bool(int x, int y)> required;  // a pixel it must cover
    };
    const Case cases[] = {
        {"left to right is the lower half", {l, cy}, {r - 1, cy}, [&](int, int y) { return y >= cy; },
         [&](int x, int y) { return x == cx && y == b - 1; }},
        {"right to left is the upper half", {r - 1, cy}, {l, cy}, [&](int, int y) { return y <= cy; },
         [&](int x, int y) { return x == cx && y == t; }},
        {"top to bottom is the left half", {cx, t}, {cx, b - 1}, [&](int x, int) { return x <= cx; },
         [&](int x, int y) { return x == l && y == cy; }},
        {"radial points far outside count by direction only", {cx - 300, cy}, {cx + 500, cy},
         [&](int, int y) { return y >= cy; }, [&](int x, int y) { return x == cx && y == b - 1; }},
        {"three quarters from the left to the top", {cx - 9, cy}, {cx, cy - 10},
         [&](int x, int y) { return !(x < cx - 1 && y < cy - 1); },
         [&](int x, int y) { return x == r - 1 && y == cy; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingCanvas canvas(24, 24);
        selectObject(canvas.dc, getStockPen(WHITE_PEN));
        ASSERT_TRUE(arc(canvas.dc, l, t, r, b, c.start.x, c.start.y, c.end.x, c.end.y));
        bool covered = false;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                if (!canvas.isSet(x, y)) continue;
                EXPECT_TRUE(c.allowed(x, y)) << x << "," << y << "\n" << canvas.picture();
                covered = covered || c.required(x, y);
            }
        EXPECT_TRUE(covered) << canvas.picture();
    }
    // Coinciding rays give the whole ellipse, exactly its outline.
    DrawingCanvas full(24, 24);
    DrawingCanvas oval(24, 24);
    selectObject(full.dc, getStockPen(WHITE_PEN));
    selectObject(oval.dc, getStockPen(WHITE_PEN));
    selectObject(oval.dc, getStockBrush(NULL_BRUSH));
    arc(full.dc, l, t, r, b, cx + 5, cy - 2, cx + 10, cy - 4);
    ellipse(oval.dc, l, t, r, b);
    EXPECT_EQ(full.picture(), oval.picture());
}

TEST(DrawingCurves, BezierRunsFromItsStartToItsEndPoint) {
    DrawingCanvas curve(24, 24);
    selectObject(curve.dc, getStockPen(WHITE_PEN));
    const Point bend[] = {{1, 20}, {5, 0}, {18, 23}, {22, 3}};
    ASSERT_TRUE(polyBezier(curve.dc, bend, 4));
    EXPECT_EQ(curve.at(1, 20), kWhite);
    EXPECT_EQ(curve.at(22, 3), kWhite) << curve.picture();
    // A straight "curve" covers the same pixels as the line with its end pixel.
    DrawingCanvas straight(24, 24);
    DrawingCanvas line(24, 24);
    selectObject(straight.dc, getStockPen(WHITE_PEN));
    selectObject(line.dc, getStockPen(WHITE_PEN));
    const Point flat[] = {{2, 2}, {8, 8}, {14, 14}, {20, 20}};
    polyBezier(straight.dc, flat, 4);
    moveToEx(line.dc, 2, 2, nullptr);
    lineTo(line.dc, 20, 20);
    setPixel(line.dc, 20, 20, kWhite);
    EXPECT_EQ(straight.picture(), line.picture());
    // The count must be one start point and three per curve.
    EXPECT_FALSE(polyBezier(straight.dc, flat, 3));
    EXPECT_FALSE(polyBezier(straight.dc, flat, 0));
}

// ---- Objects, selection and stale handles -------------------------------------------------------

TEST(DrawingObjects, SelectObjectReturnsThePreviousObjectSoItCanBeRestored) {
    DrawingCanvas canvas(16, 10);
    const PenHandle red = createPen(PS_SOLID, 1, kRed);
    const BrushHandle green = createSolidBrush(kGreen);
    const PenHandle originalPen = selectObject(canvas.dc, red);
    const BrushHandle originalBrush = selectObject(canvas.dc, green);
    EXPECT_EQ(originalPen, getStockPen(BLACK_PEN));
    EXPECT_EQ(originalBrush, getStockBrush(WHITE_BRUSH));
    rectangle(canvas.dc, 0, 0, 8, 10);
    EXPECT_EQ(selectObject(canvas.dc, originalPen), red);
    EXPECT_EQ(selectObject(canvas.dc, originalBrush), green);
    rectangle(canvas.dc, 8, 0, 16, 10);
    EXPECT_EQ(canvas.at(0, 0), kRed);
    EXPECT_EQ(canvas.at(4, 5), kGreen);
    EXPECT_EQ(canvas.at(8, 0), kBlack);
    EXPECT_EQ(canvas.at(12, 5), kWhite);

    LogFont description;
    description.height = -14;
    const FontHandle font = createFontIndirect(description);
    EXPECT_EQ(selectObject(canvas.dc, font), getStockFont(DEFAULT_GUI_FONT));
    EXPECT_EQ(selectObject(canvas.dc, getStockFont(DEFAULT_GUI_FONT)), font);

    // A fresh memory context hands back its placeholder bitmap, which restores cleanly.
    const DcHandle other = createCompatibleDc(canvas.dc);
    const BitmapHandle bitmap = createCompatibleBitmap(other, 4, 4);
    const BitmapHandle placeholder = selectObject(other, bitmap);
    EXPECT_TRUE(placeholder);
    // A bitmap selected into one context is refused by another, and by non-memory contexts.
    EXPECT_FALSE(selectObject(canvas.dc, bitmap));
    const DcHandle scratch = openScratchDc();
    EXPECT_FALSE(selectObject(scratch, canvas.bitmap));
    EXPECT_EQ(selectObject(other, placeholder), bitmap);
    EXPECT_EQ(selectObject(canvas.dc, bitmap), canvas.bitmap);  // free again
    selectObject(canvas.dc, canvas.bitmap);
    deleteDc(scratch);
    deleteDc(other);
    deleteObject(bitmap);
    deleteObject(red);
    deleteObject(green);
    deleteObject(font);
}

TEST(DrawingObjects, DeletedObjectsAndContextsAreHarmless) {
    DrawingCanvas canvas(16, 10, kWhite);
    // Deleting the selected pen and brush: the context falls back to the black pen and the
    // white brush instead of drawing with freed objects.
    const PenHandle pen = createPen(PS_SOLID, 1, kRed);
    const BrushHandle brush = createSolidBrush(kGreen);
    selectObject(canvas.dc, pen);
    selectObject(canvas.dc, brush);
    EXPECT_TRUE(deleteObject(pen));
    EXPECT_TRUE(deleteObject(brush));
    EXPECT_FALSE(deleteObject(pen));  // twice
    canvas.clear(rgb(9, 9, 9));
    rectangle(canvas.dc, 0, 0, 10, 10);
    EXPECT_EQ(canvas.at(0, 0), kBlack);
    EXPECT_EQ(canvas.at(5, 5), kWhite);
    // Selecting a deleted object is refused and changes nothing.
    EXPECT_FALSE(selectObject(canvas.dc, pen));
    EXPECT_FALSE(selectObject(canvas.dc, BrushHandle{}));
    EXPECT_FALSE(fillRect(canvas.dc, Rect{0, 0, 4, 4}, brush));
    // Stock objects are never deleted.
    EXPECT_FALSE(deleteObject(getStockPen(BLACK_PEN)));
    EXPECT_FALSE(deleteObject(getStockBrush(NULL_BRUSH)));
    EXPECT_FALSE(deleteObject(getStockFont(DEFAULT_GUI_FONT)));
    EXPECT_TRUE(getStockPen(BLACK_PEN));

    // A deleted selected font falls back to the stock font for text.
    LogFont description;
    description.height = -30;
    const FontHandle font = createFontIndirect(description);
    selectObject(canvas.dc, font);
    TextMetrics large;
    getTextMetrics(canvas.dc, large);
    deleteObject(font);
    TextMetrics fallback;
    ASSERT_TRUE(getTextMetrics(canvas.dc, fallback));
    EXPECT_LT(fallback.height, large.height);

    // Every call on a deleted or null context does nothing and reports failure.
    const DcHandle gone = createCompatibleDc(DcHandle{});
    ASSERT_TRUE(deleteDc(gone));
    for (const DcHandle dc : {gone, DcHandle{}}) {
        EXPECT_FALSE(deleteDc(dc));
        EXPECT_FALSE(selectObject(dc, getStockPen(WHITE_PEN)));
        EXPECT_FALSE(selectObject(dc, canvas.bitmap));
        EXPECT_FALSE(moveToEx(dc, 1, 1, nullptr));
        EXPECT_FALSE(lineTo(dc, 5, 5));
        const Point points[] = {{0, 0}, {5, 0}, {5, 5}};
        EXPECT_FALSE(polygon(dc, points, 3));
        EXPECT_FALSE(polyline(dc, points, 3));
        EXPECT_FALSE(rectangle(dc, 0, 0, 5, 5));
        EXPECT_FALSE(ellipse(dc, 0, 0, 5, 5));
        EXPECT_FALSE(roundRect(dc, 0, 0, 5, 5, 2, 2));
        EXPECT_FALSE(arc(dc, 0, 0, 5, 5, 0, 2, 5, 2));
        EXPECT_EQ(setPixel(dc, 1, 1, kRed), 0xFFFFFFFFu);
        EXPECT_FALSE(fillRect(dc, Rect{0, 0, 2, 2}, getStockBrush(BLACK_BRUSH)));
        EXPECT_EQ(setTextColor(dc, kRed), 0u);
        EXPECT_EQ(setBkMode(dc, TRANSPARENT), 0);
        EXPECT_FALSE(bitBlt(canvas.dc, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
        EXPECT_FALSE(bitBlt(dc, 0, 0, 2, 2, canvas.dc, 0, 0, SRCCOPY));
        TextMetrics metrics;
        EXPECT_FALSE(getTextMetrics(dc, metrics));
        Rect box{0, 0, 50, 20};
        EXPECT_EQ(drawText(dc, L"x", box, DT_LEFT), 0);
        EXPECT_FALSE(textOut(dc, 0, 0, L"x"));
    }
}

TEST(DrawingObjects, DeletingASelectedBitmapDetachesItFromItsContext) {
    const DcHandle dc = createCompatibleDc(DcHandle{});
    const BitmapHandle bitmap = createCompatibleBitmap(dc, 8, 8);
    const BitmapHandle placeholder = selectObject(dc, bitmap);
    const BrushHandle red = createSolidBrush(kRed);
    fillRect(dc, Rect{0, 0, 8, 8}, red);  // the context's painter is active on the bitmap
    EXPECT_TRUE(deleteObject(bitmap));
    // Drawing goes nowhere now, and restoring and deleting still work.
    EXPECT_TRUE(fillRect(dc, Rect{0, 0, 8, 8}, red));
    EXPECT_TRUE(ellipse(dc, 0, 0, 8, 8));
    EXPECT_FALSE(selectObject(dc, bitmap));
    EXPECT_TRUE(selectObject(dc, placeholder));
    EXPECT_TRUE(deleteDc(dc));
    deleteObject(red);
}

// A context that draws into one bitmap, then another and the first again draws each time into the
// one selected; a bitmap made where a deleted one was takes the drawing meant for it.
TEST(DrawingObjects, EachDrawingGoesIntoTheBitmapSelectedThen) {
    const DcHandle dc = createCompatibleDc(DcHandle{});
    const BitmapHandle first = createCompatibleBitmap(dc, 8, 8);
    const BitmapHandle second = createCompatibleBitmap(dc, 8, 8);
    const BitmapHandle placeholder = selectObject(dc, first);
    PenAndBrush tools(dc, createPen(PS_SOLID, 1, kRed), createSolidBrush(kGreen));
    const Point triangle[] = {{1, 1}, {6, 1}, {1, 6}};
    polygon(dc, triangle, 3);
    selectObject(dc, second);
    moveToEx(dc, 0, 7, nullptr);
    lineTo(dc, 8, 7);
    selectObject(dc, first);
    fillRect(dc, Rect{5, 5, 8, 8}, tools.brush);
    selectObject(dc, placeholder);
    EXPECT_EQ(bitmapImage(first)->pixel(2, 2), 0xFF00FF00u);   // the triangle's inside
    EXPECT_EQ(bitmapImage(first)->pixel(6, 6), 0xFF00FF00u);   // the box
    EXPECT_EQ(bitmapImage(first)->pixel(3, 7), 0xFF000000u);   // not the line
    EXPECT_EQ(bitmapImage(second)->pixel(3, 7), 0xFFFF0000u);  // the line
    EXPECT_EQ(bitmapImage(second)->pixel(2, 2), 0xFF000000u);  // not the triangle
    deleteObject(second);
    const BitmapHandle third = createCompatibleBitmap(dc, 8, 8);  // the second's storage again
    selectObject(dc, third);
    fillRect(dc, Rect{0, 0, 2, 2}, tools.brush);
    selectObject(dc, placeholder);
    EXPECT_EQ(bitmapImage(third)->pixel(1, 1), 0xFF00FF00u);
    deleteObject(first);
    deleteObject(third);
    deleteDc(dc);
}

// Storage a deleted bitmap leaves behind is reused for the next of its size, never with what was
// drawn into it: a compatible bitmap starts black, a DIB section all zero.
TEST(DrawingObjects, ABitmapOfAReusedSizeStartsClean) {
    const BrushHandle red = createSolidBrush(kRed);
    for (int round = 0; round < 3; ++round) {
        const DcHandle dc = createCompatibleDc(DcHandle{});
        const BitmapHandle bitmap = createCompatibleBitmap(dc, 6, 5);
        const BitmapHandle placeholder = selectObject(dc, bitmap);
        ASSERT_NE(bitmapImage(bitmap), nullptr);
        EXPECT_EQ(bitmapImage(bitmap)->pixel(3, 2), 0xFF000000u) << round;
        fillRect(dc, Rect{0, 0, 6, 5}, red);
        selectObject(dc, placeholder);  // ends the painter, so the fill has reached the pixels
        EXPECT_EQ(bitmapImage(bitmap)->pixel(3, 2), 0xFFFF0000u);
        deleteObject(bitmap);
        deleteDc(dc);

        std::uint32_t* bits = nullptr;
        const BitmapHandle dib = createDibSection(DcHandle{}, BitmapInfoHeader{6, -5, 1, 32, BI_RGB}, &bits);
        ASSERT_NE(bits, nullptr);
        for (int i = 0; i < 30; ++i) ASSERT_EQ(bits[i], 0u) << round << " " << i;
        std::fill(bits, bits + 30, 0xFF123456u);
        deleteObject(dib);
    }
    deleteObject(red);
}

TEST(DrawingObjects, PenAndBitmapCreationLimits) {
    EXPECT_FALSE(createPen(7, 1, kRed));  // an unsupported style
    const PenHandle zeroWidth = createPen(PS_SOLID, 0, kRed);
    EXPECT_TRUE(zeroWidth);
    deleteObject(zeroWidth);

    struct Size {
        int width;
        int height;
        bool ok;
    };
    const Size sizes[] = {{1, 1, true}, {0, 5, false}, {5, 0, false}, {-3, 4, false},
                          {kMaxBitmapSide + 1, 1, false}, {4096, 4096, true}, {16384, 16384, false}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const BitmapHandle compatible = createCompatibleBitmap(DcHandle{}, size.width, size.height);
        EXPECT_EQ(bool(compatible), size.ok);
        deleteObject(compatible);
    }
    struct Header {
        BitmapInfoHeader header;
        bool ok;
    };
    const Header headers[] = {
        {{4, -3, 1, 32, BI_RGB}, true},
        {{4, 3, 1, 32, BI_RGB}, false},   // bottom-up rows are not offered
        {{4, -3, 1, 24, BI_RGB}, false},
        {{4, -3, 2, 32, BI_RGB}, false},
        {{4, -3, 1, 32, 3}, false},
        {{0, -3, 1, 32, BI_RGB}, false},
    };
    for (const Header& h : headers) {
        std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(std::uintptr_t(1));
        const BitmapHandle dib = createDibSection(DcHandle{}, h.header, &bits);
        EXPECT_EQ(bool(dib), h.ok);
        EXPECT_EQ(bits != nullptr, h.ok);
        if (dib) {
            ASSERT_NE(bitmapImage(dib), nullptr);
            EXPECT_EQ(bitmapImage(dib)->size(), QSize(4, 3));
            for (int i = 0; i < 12; ++i) EXPECT_EQ(bits[i], 0u);  // starts all zero
        }
        deleteObject(dib);
    }
}

// ---- Far coordinates ----------------------------------------------------------------------------

TEST(DrawingLimits, FarCoordinatesAreClippedWithoutWrapping) {
    DrawingCanvas canvas(40, 30);
    PenAndBrush tools(canvas.dc, createPen(PS_SOLID, 1, kWhite), createSolidBrush(kRed));
    // A triangle millions of pixels wide whose inside covers the whole canvas.
    const Point huge[] = {{-3000000, -200000}, {3000000, -200000}, {0, 200000}};
    ASSERT_TRUE(polygon(canvas.dc, huge, 3));
    EXPECT_EQ(canvas.count(kRed), 40 * 30) << canvas.picture();

    // A line between far points crosses the canvas along its true path.
    canvas.clear(kBlack);
    moveToEx(canvas.dc, -200000, -200000, nullptr);
    lineTo(canvas.dc, 200000, 200000);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(canvas.at(i, i), kWhite) << i;
    EXPECT_EQ(canvas.count(kWhite), 30);
    // And one that only passes nearby leaves the canvas alone.
    canvas.clear(kBlack);
    moveToEx(canvas.dc, -200000, 100, nullptr);
    lineTo(canvas.dc, 200000, 100);
    polyline(canvas.dc, huge, 3);
    EXPECT_EQ(canvas.count(kWhite), 0);

    // An ellipse 400000 pixels wide: its leftmost point lands on the canvas.
    canvas.clear(kBlack);
    ASSERT_TRUE(ellipse(canvas.dc, 10, -200000 + 15, 400010, 200000 + 15));
    EXPECT_EQ(canvas.at(10, 15), kWhite) << canvas.picture();
    EXPECT_EQ(canvas.at(9, 15), kBlack);
    EXPECT_EQ(canvas.at(30, 15), kRed);
    // Wide pens too.
    const PenHandle wide = createPen(PS_SOLID, 3, kGreen);
    selectObject(canvas.dc, wide);
    canvas.clear(kBlack);
    moveToEx(canvas.dc, -200000, 10, nullptr);
    lineTo(canvas.dc, 200000, 10);
    EXPECT_EQ(canvas.count(kGreen), 40 * 3);
    selectObject(canvas.dc, getStockBrush(NULL_BRUSH));
    rectangle(canvas.dc, -200000, -200000, 200000, 200000);  // its outline is far outside
    EXPECT_EQ(canvas.count(kGreen), 40 * 3);
    // Through a window's painter, wide strokes and shapes reaching that far are clipped first.
    QImage surface(40, 30, QImage::Format_RGB32);
    surface.fill(Qt::black);
    {
        QPainter painter(&surface);
        const DcHandle window = openPainterDc(painter, 40, 30);
        selectObject(window, wide);
        selectObject(window, getStockBrush(NULL_BRUSH));
        moveToEx(window, -200000, 10, nullptr);
        lineTo(window, 200000, 10);
        ellipse(window, -2000000, -2000000, 2000000, 2000000);
        arc(window, -3000000, 10, 3000000, 3000000, -3000000, 10, 3000000, 10);
        closePainterDc(window);
    }
    int green = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) green += surface.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_EQ(green, 40 * 3);
    selectObject(canvas.dc, tools.pen);
    selectObject(canvas.dc, tools.brush);
    deleteObject(wide);
}

// ---- Blits --------------------------------------------------------------------------------------

TEST(DrawingBlits, DibPixelsShowOpaqueWhateverTheirTopByte) {
    DrawingCanvas source(4, 4);
    for (int i = 0; i < 16; ++i) source.bits[i] = 0x00FF8000u;  // top byte 0, as callers write
    // Into a compatible bitmap.
    const DcHandle dc = createCompatibleDc(source.dc);
    const BitmapHandle target = createCompatibleBitmap(dc, 4, 4);
    const BitmapHandle placeholder = selectObject(dc, target);
    ASSERT_TRUE(bitBlt(dc, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
    const QImage* image = bitmapImage(target);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixel(2, 2), qRgba(255, 128, 0, 255));
    // Through a window's painter onto a surface that keeps alpha.
    QImage surface(6, 6, QImage::Format_ARGB32);
    surface.fill(Qt::transparent);
    {
        QPainter painter(&surface);
        const DcHandle window = openPainterDc(painter, 6, 6);
        ASSERT_TRUE(bitBlt(window, 1, 1, 4, 4, source.dc, 0, 0, SRCCOPY));
        ASSERT_TRUE(stretchBlt(window, 0, 0, 1, 1, source.dc, 0, 0, 4, 4, SRCCOPY));
        closePainterDc(window);
    }
    EXPECT_EQ(surface.pixel(2, 2), qRgba(255, 128, 0, 255));
    EXPECT_EQ(surface.pixel(0, 0), qRgba(255, 128, 0, 255));
    EXPECT_EQ(qAlpha(surface.pixel(5, 5)), 0);
    // Only the plain copy is offered.
    EXPECT_FALSE(bitBlt(dc, 0, 0, 4, 4, source.dc, 0, 0, 0x00EE0086));
    selectObject(dc, placeholder);
    deleteObject(target);
    deleteDc(dc);
}

TEST(DrawingBlits, BlitsClipToBothBitmapsAndCopyWithinOne) {
    DrawingCanvas source(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) source.bits[y * 6 + x] = std::uint32_t(x * 16) << 16 | std::uint32_t(y * 16);
    DrawingCanvas target(8, 8, kWhite);
    // The source rectangle starts outside its bitmap and the target runs off the right.
    ASSERT_TRUE(bitBlt(target.dc, 5, 1, 6, 6, source.dc, -2, 0, SRCCOPY));
    EXPECT_EQ(target.at(6, 1), kWhite);                // came from outside the source
    EXPECT_EQ(target.at(7, 1), rgb(0, 0, 0));           // source (0, 0)
    EXPECT_EQ(target.at(7, 3), rgb(0, 0, 32));          // source (0, 2)
    EXPECT_EQ(target.count(kWhite), 64 - 6);
    // Copying a bitmap onto itself, overlapping.
    ASSERT_TRUE(bitBlt(source.dc, 1, 0, 5, 6, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(source.at(1, 0), rgb(0, 0, 0));
    EXPECT_EQ(source.at(5, 2), rgb(64, 0, 32));
}

TEST(DrawingBlits, StretchBltScalesByNearestPixelOrSmoothly) {
    DrawingCanvas source(2, 2);
    source.bits[0] = 0xFF0000;
    source.bits[1] = 0x0000FF;
    source.bits[2] = 0x0000FF;
    source.bits[3] = 0xFF0000;
    DrawingCanvas nearest(8, 8);
    ASSERT_TRUE(stretchBlt(nearest.dc, 0, 0, 8, 8, source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(nearest.count(kRed), 32);
    EXPECT_EQ(nearest.count(rgb(0, 0, 255)), 32);
    EXPECT_EQ(nearest.at(3, 3), kRed);
    EXPECT_EQ(nearest.at(4, 3), rgb(0, 0, 255));

    DrawingCanvas smooth(8, 8);
    EXPECT_EQ(setStretchBltMode(smooth.dc, HALFTONE), COLORONCOLOR);
    ASSERT_TRUE(stretchBlt(smooth.dc, 0, 0, 8, 8, source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_LT(smooth.count(kRed) + smooth.count(rgb(0, 0, 255)), 64);  // blended colours appear
    // Empty or mirrored sizes copy nothing.
    DrawingCanvas none(4, 4);
    EXPECT_TRUE(stretchBlt(none.dc, 0, 0, 0, 4, source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(stretchBlt(none.dc, 0, 0, 4, 4, source.dc, 0, 0, -2, 2, SRCCOPY));
    EXPECT_EQ(none.count(kBlack), 16);
}

}  // namespace
}  // namespace bh
