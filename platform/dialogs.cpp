// Message boxes and file dialogs over Qt's QMessageBox and (non-native) QFileDialog. The rules the
// program relies on (pattern lists, default extension before the overwrite question, existence
// checks, owner disabled, answers on dismissal) are applied here rather than left to Qt, so they
// hold the same with scripted answers in tests.
//
// Sections:
//   Message boxes
//   File dialogs
//   Seams for queued actions
#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "platform/seamHooks.h"
#include "platform/window.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

// ===== Message boxes =============================================================================

int dismissAnswer(unsigned type) {
    // The low four bits hold the button set. The answer is the one a dismissal without a button
    // gives: IDCANCEL for MB_OKCANCEL, IDNO for MB_YESNO, and IDOK for MB_OK or any other value.
    switch (type & 0xF) {
        case MB_OKCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

// Maps an answer code to the Qt button that carries it, so a queued action can find that button on
// the open box. An unknown code gives NoButton, for which no button is found.
QMessageBox::StandardButton standardButtonFor(int answer) {
    switch (answer) {
        case IDOK: return QMessageBox::Ok;
        case IDCANCEL: return QMessageBox::Cancel;
        case IDYES: return QMessageBox::Yes;
        case IDNO: return QMessageBox::No;
        default: return QMessageBox::NoButton;
    }
}

// Turns exec()'s result back into an answer code. A value that is none of the four buttons, such
// as the initial 0 in showMessageBox, falls back to the type's dismissal answer; e.g. MB_YESNO
// with 0 gives IDNO.
int answerFor(int standardButton, unsigned type) {
    switch (standardButton) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Cancel: return IDCANCEL;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return dismissAnswer(type);
    }
}

// Disables the owner's top-level window while a modal step is up, as the design's dialogs do.
class OwnerDisabled {
public:
    // Mouse capture is released first. The window is disabled only if it was enabled, and
    // disabled_ remembers that, so an owner already disabled by an outer modal step stays disabled
    // when this one ends.
    explicit OwnerDisabled(WindowHandle owner) : top_(topLevelOf(owner)) {
        releaseCapture();
        if (top_ && isWindowEnabled(top_)) {
            disabled_ = true;
            enableWindow(top_, false);
        }
    }
    // Re-enables and raises only what the constructor disabled, and only if the window still
    // exists, since the owner may be gone by the time the modal step ends.
    ~OwnerDisabled() {
        if (disabled_ && isWindow(top_)) {
            enableWindow(top_, true);
            setForegroundWindow(top_);
        }
    }
    // Not copyable: each copy's destructor would re-enable and raise the same window.
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;
    // The owner's top-level window, or a null handle when there is none; callers use it as the Qt
    // parent and to record whether the owner was disabled.
    WindowHandle top() const { return top_; }

private:
    WindowHandle top_;
    bool disabled_ = false;
};

// A handle with no window record gives no Qt parent; the box is application-modal either way.
QWidget* qtParentFor(WindowHandle top) {
    WindowRecord* r = findWindow(top);
    return r ? static_cast<QWidget*>(r->widget) : nullptr;
}

int showMessageBox(QWidget* parent, const std::wstring& text, const std::wstring& caption, unsigned type) {
    QMessageBox box(parent);
    // Plain text, so the message is never read as rich-text markup.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QString::fromStdWString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdWString(text));
    // Bits 4 to 7 pick the icon; any other value there shows no icon.
    switch (type & 0xF0) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    // Escape is tied to the same button that dismissAnswer gives, so Escape and closing the box
    // agree.
    switch (type & 0xF) {
        case MB_OKCANCEL:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
    }
    int result = 0;
    // The QPointer becomes null if the box is destroyed, so the visibility check and the closer
    // call nothing on a destroyed box.
    QPointer<QMessageBox> guard(&box);
    runForeignModal([&] { result = box.exec(); }, [guard] { return guard && guard->isVisible(); },
                    [guard] {
                        if (guard) guard->reject();
                    });
    // e.g. Escape on an MB_OKCANCEL box makes exec() return Cancel, which gives IDCANCEL.
    return answerFor(result, type);
}

// ===== File dialogs ==============================================================================

std::wstring trimmed(const std::wstring& s) {
    // Only spaces and tabs are stripped, from both ends; an all-blank string gives an empty one.
    // E.g. L"  a.txt\t" gives L"a.txt".
    const auto first = s.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return {};
    const auto last = s.find_last_not_of(L" \t");
    return s.substr(first, last - first + 1);
}

QString absolutePathFor(const std::wstring& fileName) {
    // A relative name resolves against the process's current directory, and cleanPath drops "."
    // and ".." segments; e.g. "docs/../a.txt" from /home gives /home/a.txt.
    return QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdWString(fileName)));
}

// The name gets the default extension only when its last part has none.
QString withDefaultExtension(const QString& path, const std::wstring& extension) {
    // Only the last part is checked, so a dot in a folder name does not count: "/a.b/model" with
    // "glb" gives "/a.b/model.glb", while "model." stays as it is.
    if (extension.empty()) return path;
    const QString name = QFileInfo(path).fileName();
    if (name.contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + QString::fromStdWString(extension);
}

// One round of the dialog: the name the person confirmed, or false when they cancelled.
bool askForName(bool save, const OpenFileRequest& request, const std::vector<std::wstring>& qtFilters,
                WindowHandle top, std::wstring& outName) {
    FileDialogAnswer scripted;
    // In test mode a scripted answer replaces the dialog. With no script and no queued action to
    // drive a real dialog, the round counts as cancelled.
    if (areTestSeamsOn()) {
        if (takeScriptedFileDialogAnswer(scripted)) {
            outName = scripted.fileName;
            return scripted.ok;
        }
        if (!hasQueuedTestAction()) return false;
    }
    QFileDialog dialog(qtParentFor(top));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Qt's own widget dialog, which openFileDialog can find as the active modal widget.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked here, after the extension is added
    // AnyFile lets a name that does not exist yet be confirmed, even when opening; runFileDialog
    // checks existence afterwards according to the flags.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QStringList filters;
    for (const std::wstring& f : qtFilters) filters << QString::fromStdWString(f);
    dialog.setNameFilters(filters);
    // The first filter is preselected, as OpenFileRequest promises.
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdWString(request.fileName));
    int result = QDialog::Rejected;
    QPointer<QFileDialog> guard(&dialog);
    // Same guarded modal run as the message box: the QPointer keeps the check and the closer off a
    // destroyed dialog.
    runForeignModal([&] { result = dialog.exec(); }, [guard] { return guard && guard->isVisible(); },
                    [guard] {
                        if (guard) guard->reject();
                    });
    // Rejection or an empty selection counts as a cancel; only the first selected file is used.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    outName = dialog.selectedFiles().first().toStdWString();
    return true;
}

bool runFileDialog(bool save, const OpenFileRequest& request, std::wstring& outPath) {
    // The owner stays disabled for every round. The warning boxes nest their own OwnerDisabled,
    // but since the window is already disabled they leave it so.
    OwnerDisabled ownerDisabled(request.owner);
    FileDialogRecord record;
    record.save = save;
    record.owner = request.owner;
    record.filters = request.filters;
    // The Qt-form filters are built once and reused every round. The record is stored only when
    // test seams are on.
    for (const FileFilter& f : request.filters) record.qtNameFilters.push_back(makeQtNameFilter(f));
    record.defaultExtension = request.defaultExtension;
    record.suggestedName = request.fileName;
    record.flags = request.flags;
    // True when there is a top-level window and it is disabled now, whether by OwnerDisabled or
    // already before.
    record.ownerDisabled = ownerDisabled.top() && !isWindowEnabled(ownerDisabled.top());
    const std::wstring caption = save ? L"Save As" : L"Open";
    const WindowHandle top = ownerDisabled.top();
    // Refused names ask again, as the dialog stays open over its own warnings.
    for (;;) {
        // Counts each time the dialog is asked, refused names included.
        ++record.rounds;
        std::wstring typed;
        // A cancel or a blank name ends the loop with record.ok still false.
        if (!askForName(save, request, record.qtNameFilters, top, typed) || trimmed(typed).empty()) break;
        // e.g. " scene " typed in /work with extension gltf gives /work/scene.gltf. The checks
        // below run on this final path, which is why the overwrite question comes after the
        // extension.
        const QString path = withDefaultExtension(absolutePathFor(trimmed(typed)), request.defaultExtension);
        const QFileInfo info(path);
        // A folder is not a file choice: the dialog is asked again without a message.
        if (info.isDir()) continue;
        // The folder part must exist; the warning names the folder, and the loop asks again.
        if ((request.flags & OFN_PATHMUSTEXIST) && !QFileInfo(info.absolutePath()).isDir()) {
            messageBox(top, info.absolutePath().toStdWString() + L"\nPath does not exist.\nCheck the path and try again.",
                       caption, MB_OK | MB_ICONWARNING);
            continue;
        }
        // File existence is checked only when opening.
        if (!save && (request.flags & OFN_FILEMUSTEXIST) && !info.isFile()) {
            messageBox(top, info.fileName().toStdWString() + L"\nFile not found.\nCheck the file name and try again.",
                       caption, MB_OK | MB_ICONWARNING);
            continue;
        }
        // Only Yes keeps the name. No, or closing the box, which answers IDNO, asks again.
        if (save && (request.flags & OFN_OVERWRITEPROMPT) && info.exists()) {
            const int answer = messageBox(top, info.fileName().toStdWString() + L" already exists.\nDo you want to replace it?",
                                          L"Confirm Save As", MB_YESNO | MB_ICONWARNING);
            if (answer != IDYES) continue;
        }
        const std::wstring result = path.toStdWString();
        // A path over kMaxFileDialogPath ends the loop as a failure rather than asking again.
        if (result.size() > kMaxFileDialogPath) break;
        record.ok = true;
        record.path = result;
        break;
    }
    // Every run is recorded, whether it succeeded or was cancelled.
    if (areTestSeamsOn()) recordFileDialog(record);
    // outPath is left untouched on failure.
    if (record.ok) outPath = record.path;
    return record.ok;
}

// Null when no modal widget is up or when it is another kind, such as a message box.
QFileDialog* openFileDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

}  // namespace

// ---- Message boxes ------------------------------------------------------------------------------

std::wstring cutMessageBoxText(const std::wstring& text) {
    std::wstring out;
    std::size_t lines = 0;
    bool cut = false;
    std::size_t start = 0;
    // Walks the text line by line. The <= bound means an empty text gives one empty line, and
    // "a\n" gives "a" and an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        // A CRLF ending counts as one line break.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        // An over-long line keeps kMessageBoxMaxLineChars characters plus an ellipsis, so 401 in
        // all.
        if (line.size() > kMessageBoxMaxLineChars) {
            line.resize(kMessageBoxMaxLineChars);
            line += L"\u2026";
            cut = true;
        }
        // Stops before a line that would be the 31st or would take the total past
        // kMessageBoxMaxChars. Only whole lines up to that point are kept.
        if (lines == kMessageBoxMaxLines || out.size() + line.size() > kMessageBoxMaxChars) {
            cut = true;
            if (lines == 0) out = line.substr(0, kMessageBoxMaxChars);
            break;
        }
        if (lines > 0) out += L'\n';
        out += line;
        ++lines;
        if (end == text.size()) break;
        start = end + 1;
    }
    // The note comes after the cut, so the result can exceed kMessageBoxMaxChars by the note's
    // length.
    if (cut) out += L"\n[\u2026 text cut]";
    return out;
}

int messageBox(WindowHandle owner, const std::wstring& text, const std::wstring& caption, unsigned type) {
    ensureWindowSystem();
    MessageBoxRecord record;
    record.owner = owner;
    record.caption = caption;
    // Both the record and the box use the cut text, not the caller's.
    record.text = cutMessageBoxText(text);
    record.type = type;
    // Without an application object nothing is shown or recorded; the dismissal answer is
    // returned.
    if (!QApplication::instance()) return dismissAnswer(type);
    // The owner is disabled before the test branch, so the record shows the disabled state even
    // for scripted answers.
    OwnerDisabled ownerDisabled(owner);
    record.ownerDisabled = ownerDisabled.top() && !isWindowEnabled(ownerDisabled.top());
    // Test mode has three cases: a scripted answer, a real box shown for a queued action to press,
    // or the dismissal answer. Every case is recorded.
    if (areTestSeamsOn()) {
        int scripted = 0;
        if (takeScriptedMessageBoxAnswer(scripted)) {
            record.answer = scripted;
        } else if (hasQueuedTestAction()) {
            record.shown = true;
            record.answer = showMessageBox(qtParentFor(ownerDisabled.top()), record.text, caption, type);
        } else {
            record.answer = dismissAnswer(type);
        }
        recordMessageBox(record);
        return record.answer;
    }
    return showMessageBox(qtParentFor(ownerDisabled.top()), record.text, caption, type);
}

// ---- File dialogs -------------------------------------------------------------------------------

std::wstring makeQtNameFilter(const FileFilter& filter) {
    std::wstring spaced;
    std::size_t start = 0;
    // Splits on ';', trims each pattern and drops empty ones; e.g. "*.gltf; *.glb;" gives "*.gltf
    // *.glb". No patterns at all gives "*".
    while (start <= filter.patterns.size()) {
        std::size_t end = filter.patterns.find(L';', start);
        if (end == std::wstring::npos) end = filter.patterns.size();
        std::wstring pattern = trimmed(filter.patterns.substr(start, end - start));
        if (pattern == L"*.*") pattern = L"*";
        if (!pattern.empty()) {
            if (!spaced.empty()) spaced += L' ';
            spaced += pattern;
        }
        if (end == filter.patterns.size()) break;
        start = end + 1;
    }
    if (spaced.empty()) spaced = L"*";
    // Qt reads the patterns from the text's last bracket, so that bracket carries Qt's form.
    std::wstring text = trimmed(filter.text);
    // A text ending in ")" has its last bracket replaced: "Models (*.gltf;*.glb)" gives "Models
    // (*.gltf *.glb)". Otherwise the brackets are appended, and an empty text gives just "(*.gltf
    // *.glb)".
    if (!text.empty() && text.back() == L')') {
        const std::size_t open = text.rfind(L'(');
        if (open != std::wstring::npos) return trimmed(text.substr(0, open)) + L" (" + spaced + L")";
    }
    return (text.empty() ? std::wstring() : text + L" ") + L"(" + spaced + L")";
}

bool getOpenFileName(const OpenFileRequest& request, std::wstring& outPath) {
    ensureWindowSystem();
    // Without an application object this is a cancel, and outPath is untouched.
    if (!QApplication::instance()) return false;
    return runFileDialog(false, request, outPath);
}

bool getSaveFileName(const OpenFileRequest& request, std::wstring& outPath) {
    ensureWindowSystem();
    // Same as the open case, but runs the dialog in save mode.
    if (!QApplication::instance()) return false;
    return runFileDialog(true, request, outPath);
}

// ===== Seams for queued actions ==================================================================

bool pressMessageBoxButton(int answer) {
    // False when no message box is the active modal widget, or when the answer has no button on
    // it, e.g. IDYES on an MB_OKCANCEL box.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    QAbstractButton* button = box->button(standardButtonFor(answer));
    if (!button) return false;
    // The click ends the box's exec() as a user press would, with that button's value.
    button->click();
    return true;
}

std::vector<std::wstring> readOpenFileDialogFilters() {
    std::vector<std::wstring> out;
    // Empty when no file dialog is up.
    if (QFileDialog* dialog = openFileDialog())
        for (const QString& f : dialog->nameFilters()) out.push_back(f.toStdWString());
    return out;
}

std::wstring readOpenFileDialogSelectedFilter() {
    QFileDialog* dialog = openFileDialog();
    // An empty string when no file dialog is up.
    return dialog ? dialog->selectedNameFilter().toStdWString() : std::wstring();
}

bool acceptOpenFileDialogWith(const std::wstring& fileName) {
    QFileDialog* dialog = openFileDialog();
    if (!dialog) return false;
    // The name goes in as if typed. After accept, exec() returns Accepted and askForName reads the
    // name from selectedFiles.
    dialog->selectFile(QString::fromStdWString(fileName));
    // accept() is protected; the dialog's own Open/Save button does the same.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    return true;
}

}  // namespace bh
