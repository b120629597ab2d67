// The desktop services the program uses besides its windows: the clipboard,
// file drops, the file-open dialog and the message box. The program sees
// only GBK texts; the conversion to and from the desktop's Unicode happens
// here.
#pragma once

#include "text/gbk_text.h"

#include <QList>
#include <QUrl>

class QWidget;

namespace lorvex {

// The clipboard's plain text, as GBK; empty when it holds no text. Read
// once after each change of the clipboard and kept.
Text clipboardText();
void setClipboardText(TextView text);

// Dropped files as one text of CR LF terminated paths; anything that is not
// a local file is left out.
Text droppedPathsText(const QList<QUrl>& urls);

// Files dragged onto the widget (and its viewport, for a scrolling one) go
// on to its parents, as far as the window's drop target, instead of being
// taken in as text; other drags are left to the widget.
void passFileDropsOn(QWidget* widget);

// The file-open dialog, without filter or title: the chosen path, or the
// empty text when the user cancels.
Text chooseFileToOpen(QWidget* parent);

// A modal message box with an OK button.
void showMessage(QWidget* parent, TextView message);

}  // namespace lorvex
