// The document's status: the status line's text, the unsaved mark and the request that the panels
// show a changed document. Scene commands set them here; the shell shows them through the one
// viewer it installs. Nothing here knows a window or includes anything above scene/.
#pragma once

#include <string>

namespace bh {

// What changed, so the viewer shows only that.
enum class StatusChange {
    Text,      // AppState::statusText
    Dirty,     // AppState::dirty and, with it, AppState::statusText
    Document,  // the document itself: every panel that shows it
};

// The shell's function that shows a change; null while no shell is linked in.
using StatusViewer = void (*)(StatusChange change);

// Installs the viewer every later change is shown through (null: changes are only recorded).
void setStatusViewer(StatusViewer viewer);

// Records the text as the status line's and shows it unchanged (no prefix is added).
void setStatusText(const std::wstring& text);

// AppState::dirty := dirty; the status line reads "●  Unsaved changes" or "●  Ready" and the
// save-state label "Unsaved" or "Saved".
void setDirty(bool dirty);

// After a change of the document: marks it unsaved and asks every panel to show it again.
void markDocumentChanged();

}  // namespace bh
