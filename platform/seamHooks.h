// Internal to the platform layer: what the modal steps (message boxes, file dialogs, popup menus)
// ask of the test seams: scripted answers to take and records to leave. Nothing above platform/
// includes this header; tests use platform/testing.h.
#pragma once

#include "platform/testing.h"

namespace bh {

bool takeScriptedMessageBoxAnswer(int& outAnswer);
void recordMessageBox(const MessageBoxRecord& record);

bool takeScriptedFileDialogAnswer(FileDialogAnswer& outAnswer);
void recordFileDialog(const FileDialogRecord& record);

bool takeScriptedMenuAnswer(int& outId);
void recordMenu(const MenuRecord& record);

bool isRecordingDrawnTexts();
// Keeps the record, naming the window whose paint runs now.
void recordDrawnText(DrawnTextRecord record);

// The measure a test put in place of the fonts' widths; null while the fonts measure.
const std::function<int(const std::wstring&)>* testTextMeasure();

// True while a test has text cut without ICU's character rules.
bool isCuttingWithoutCharacterRules();

bool isRecordingFilledPolygons();
void recordFilledPolygon(const Point* points, int count, ColorRef color);

// Back to Qt's timers, with no manual timer left.
void resetManualTimerClock();

// True when an action is queued for the next nested loop (a modal step then shows for real).
bool hasQueuedTestAction();

}  // namespace bh
