// The Help menu's two information dialogs: the release notes of this build and the ownership
// notice. Both run in the modal dialog with one button; their answers are not read.
#pragma once

namespace bh {

void showAboutDialog();
void showCopyrightDialog();

}  // namespace bh
