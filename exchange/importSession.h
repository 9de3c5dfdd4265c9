// What every long import shares while it runs: a mark that refuses commands arriving through
// the progress pump, and the pump itself with the Escape poll. The document is the import's
// until it ends, so input is dropped meanwhile and the main window refuses to close.
#pragma once

#include <string>

namespace bh {

// Marks an import as running for as long as it lives; an Escape press from before it began is
// forgotten.
class ImportSession {
public:
    ImportSession();
    ~ImportSession();
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;
};

// Forgets an Escape press made so far (one that answered a question of the import).
void forgetImportEscape();

// True while an import runs: the command dispatcher refuses every command then.
bool isImportRunning();

// Shows the progress text through the shell's pump and returns true when Escape is held or was
// pressed since the previous poll.
bool pumpImportProgress(const std::wstring& text);

}  // namespace bh
