// The outliner: the scene's objects as a parent/child tree in the side panel's list, filtered by
// the search field, mirroring the selection both ways, and the owner-draw painter of its rows.
// refreshOutliner (declared with the other panel refreshes in shell/panelRefresh.h) is what every
// command that changes objects or the selection ends with (through refreshAllPanels); it changes
// no document state. A missing list control is skipped.
#pragma once

#include <string>

#include "platform/handles.h"
#include "platform/messages.h"
#include "scene/documentRecords.h"
#include "shell/panelRefresh.h"

namespace bh {

// "[Kind] name" and the suffixes "  (active)", "  (hidden)", "  (locked)", "  (import read-only)",
// "  (safe select)" for the flags that hold.
std::wstring outlinerRowText(const SceneObject& object);

// The trimmed, lower-cased search text; empty for no filter and for the "Search..." placeholder.
std::wstring outlinerSearchQuery();

// Writes the search field's text (a missing field is skipped) without its change notification
// taking the text as a new filter: the placeholder and clearing it are the program's own writes.
void setSearchFieldText(const std::wstring& text);

// True for an empty query, else when the object's search text (row text, name, id, kind,
// primitive, material name, capsule label and note, collection id) holds the query.
bool objectMatchesSearch(const SceneObject& object, const std::wstring& query);

// The list reported a new selection: select that row's object (a no-op for the selected one, the
// "No objects match" row or a stale row), leaving an edit mode the object cannot use.
void outlinerSelectionChanged();

// The context menu asked for on the list, at a screen point; fromKeyboard (Shift+F10, the Menu
// key) opens it at the list's corner without changing the selection, a mouse request first
// selects the row under the point. A chosen command goes to the dispatcher.
void showOutlinerContextMenu(Point screen, bool fromKeyboard);

// The text of one list item; "[outliner name too long]" above 4096 characters, empty when absent.
std::wstring listItemText(WindowHandle list, int index);

// Paints one row of the list (the main window's WM_DRAWITEM for control kControlOutlinerList).
// A text too wide is cut at its end, or in its middle, keeping its end, where the end cut would
// read the same as another row in view with a different text.
void drawOutlinerRow(const DrawItemStruct& item);

}  // namespace bh
