#include "exchange/importSession.h"

#include "platform/input.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

int runningImports = 0;  // ImportSessions alive; zero outside an import

bool escapeRequested() {
    // High bit: held now; low bit: pressed since the last query (a quick tap between polls).
    return (static_cast<std::uint16_t>(getAsyncKeyState(VK_ESCAPE)) & 0x8001u) != 0;
}

}  // namespace

ImportSession::ImportSession() {
    ++runningImports;
    forgetImportEscape();
}

ImportSession::~ImportSession() { --runningImports; }

void forgetImportEscape() { (void)getAsyncKeyState(VK_ESCAPE); }

bool isImportRunning() { return runningImports > 0; }

bool pumpImportProgress(const std::wstring& text) {
    reportProgress(text);
    return escapeRequested();
}

}  // namespace bh
