#include "scene/documentStatus.h"

#include "scene/appState.h"

namespace bh {
namespace {

// Constant-initialised, so a viewer installed during static start-up is never overwritten.
StatusViewer installedViewer = nullptr;

void show(StatusChange change) {
    if (installedViewer) installedViewer(change);
}

}  // namespace

void setStatusViewer(StatusViewer viewer) { installedViewer = viewer; }

void setStatusText(const std::wstring& text) {
    appState.statusText = text;
    show(StatusChange::Text);
}

void setDirty(bool dirty) {
    appState.dirty = dirty;
    appState.statusText = dirty ? L"\u25CF  Unsaved changes" : L"\u25CF  Ready";
    show(StatusChange::Dirty);
}

void markDocumentChanged() {
    setDirty(true);
    show(StatusChange::Document);
}

}  // namespace bh
