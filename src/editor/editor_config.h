// How the two editing controls are set up: their properties at creation, and
// the three configuration steps the start-up sequence runs.
#pragma once

#include "editor/editor_facade.h"

namespace lorvex {

// The properties a control gets when it is created, before anything else.
struct EditorDesign {
    bool readOnly = false;
    int scrollBars = 3;  // 0 none, 1 horizontal, 2 vertical, 3 both
    int whitespaceVisibility = 0;
    Colour whitespaceFore = 0x000000;
    Colour whitespaceBack = 0xFFFFFF;
    int eolMode = 0;  // CR LF
    bool lineEndsShown = false;
    Colour selectionFore = 0xFFFFFF;
    Colour selectionBack = 0x800000;  // #000080, navy
    Colour caretFore = 0x0000FF;      // #FF0000, red
    bool caretLineVisible = true;
    Colour caretLineBack = 0xFFFFFF;
    int caretPeriodMs = 500;
    int caretWidth = 2;
    bool indentationGuides = false;
    bool wrap = false;
    // A control whose whole text the program replaces over and over keeps
    // no undo history: it would hold a copy of every text.
    bool undoHistory = true;
};

inline constexpr EditorDesign kMainEditorDesign{};
inline constexpr EditorDesign kGutterEditorDesign{.scrollBars = 1, .caretLineVisible = false, .undoHistory = false};

// The gutter editor's design rectangle, shared by both controls at first.
inline constexpr Rect kEditorDesignRect{0, 24, 472, 416};

// Component constants the configuration uses.
inline constexpr int kLuaLexer = 15;
inline constexpr int kMarginSymbol = 0;
inline constexpr int kMarginNumber = 1;
inline constexpr std::uint32_t kFolderMarkerMask = 0xFE000000;
inline constexpr int kFoldFlagLineAfterContracted = 16;
inline constexpr int kLineNumberMargin = 1;
inline constexpr int kFoldMargin = 2;
inline constexpr int kFoldMarginWidth = 13;
inline constexpr int kStylingMask = 31;

// The styles the highlight pass gives.
inline constexpr int kStyleBase = 1;
inline constexpr int kStyleCaretBracket = 3;
inline constexpr int kStyleKeywordRed = 4;
inline constexpr int kStyleKeywordBlue = 5;
inline constexpr int kStylePink = 6;
inline constexpr int kStyleMaroon = 7;
inline constexpr int kStyleString = 8;
inline constexpr int kStyleSearchWord = 9;

// Step 1, early in the main window's creation: the gutter editor's Lua
// lexer, fold properties, fold margin and fold markers.
void configureGutterEditor(EditorFacade& gutter);

// Step 2, when the hint and template files are loaded: the main editor's
// styles, all in "宋体" 9 points.
void applyMainEditorStyles(EditorFacade& mainEditor);

// Step 3, at the end of the main window's creation: margin 1 shows line
// numbers, margin 2 symbols.
void setGutterMarginTypes(EditorFacade& gutter);

}  // namespace lorvex
