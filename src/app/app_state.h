// The program's process-wide state, created before the main window and
// released after the message loop ends.
#pragma once

#include "documents/document_link.h"
#include "editor/editor_facade.h"
#include "langdata/language_data.h"
#include "langdata/table_file.h"
#include "text/gbk_text.h"
#include "translate/prepared_vocabulary.h"

#include <memory>
#include <mutex>

namespace lorvex {

struct AppState {
    DataDir dataDir;

    // Every language table; read-only once the start-up sequence has run.
    LanguageData languageData;
    // The tables compiled for the translators once loaded; shared with the
    // engine's worker.
    std::shared_ptr<const PreparedVocabulary> vocabulary;

    // Editing commands: Backspace repair and the caret's last direction.
    bool backspaceFixArmed = false;
    bool lastKeyWasLeft = false;
    // Find box.
    bool findBoxShown = false;
    // Document sync: no sync runs until start-up is done.
    bool documentSyncIdle = false;

    // Background engine. It does not run before the lock exists and the
    // engine is marked idle.
    std::unique_ptr<std::mutex> engineLock;
    bool engineIdle = false;

    // Linked documents.
    Text documentKind;
    Text sourceFilePath;
    Text effectFilePath;
    // The engine writes the English into a linked effect file through this
    // writer, which backs the file up before its first overwrite.
    EffectFileWriter effectWriter{defaultBackupDirectory()};
    DocumentLink documents{{sourceFilePath, effectFilePath, documentKind, documentSyncIdle}, effectWriter};

    // The preview's keyword search: the caret line prefix of the last search
    // made, kept from one opening of the window to the next.
    Text lastSearchedPrefix;

    // The skin number read at start-up or chosen since; 0 when there is none.
    int skinNumber = 0;
    // The caret line colour the caret alignment keeps: silver, or the
    // current skin's shade of it.
    Colour caretLineColour = 0xC0C0C0;
    // Highlighting language: 0 html, 1 css, 2 javascript.
    int highlightLanguage = 0;
};

}  // namespace lorvex
