#include "editor/editor_config.h"

#include "text/gbk_literals.h"

namespace lorvex {

namespace {

struct FoldMarker {
    int marker;
    int symbol;
};

// Open, folded, body, tail, folded-with-connector, open-with-connector,
// middle tail: boxed plus and minus signs joined by lines.
constexpr FoldMarker kFoldMarkers[] = {
    {31, 14}, {30, 12}, {29, 9}, {28, 10}, {25, 13}, {26, 15}, {27, 11},
};
constexpr Colour kFoldMarkerFore = 0xFFFFFF;
constexpr Colour kFoldMarkerBack = 0x808080;

struct StyleSpec {
    int style;
    bool bold;
    Colour fore;
    bool hasBack;
    Colour back;
};

constexpr StyleSpec kMainEditorStyles[] = {
    {kStyleBase, false, 0x000000, false, 0},
    {kStyleCaretBracket, true, 0x0000FF, false, 0},
    {kStyleKeywordRed, false, 0x0000FF, false, 0},
    {kStyleKeywordBlue, false, 0xFF0000, false, 0},
    {kStylePink, false, 0xFFA8FF, false, 0},
    {kStyleMaroon, false, 0x000080, false, 0},
    {kStyleString, false, 0xFF0090, false, 0},
    {kStyleSearchWord, false, 0xFFFFFF, true, 0x0000FF},
};
constexpr int kStyleFontSize = 9;

}  // namespace

// Every style of the gutter editor (its lexer's, the default and the line
// numbers') takes the main editor's font, so its lines are as high as the
// main editor's and the numbers stay level with the text.
constexpr int kGutterStyleCount = 40;

void configureGutterEditor(EditorFacade& gutter) {
    for (int style = 0; style < kGutterStyleCount; ++style) {
        gutter.styleSetFont(style, gbk::kSongTypeface);
        gutter.styleSetSize(style, kStyleFontSize);
    }
    gutter.setLexerProperty("fold", "1");
    gutter.setLexerProperty("fold.compact", "0");
    gutter.setMarginWidth(kFoldMargin, kFoldMarginWidth);
    gutter.setMarginMask(kFoldMargin, kFolderMarkerMask);
    gutter.setMarginSensitive(kFoldMargin, false);
    gutter.setFoldFlags(kFoldFlagLineAfterContracted);
    gutter.setLexer(kLuaLexer);
    gutter.setKeywords(0, "");
    for (const FoldMarker& m : kFoldMarkers) {
        gutter.markerDefine(m.marker, m.symbol);
        gutter.markerSetFore(m.marker, kFoldMarkerFore);
        gutter.markerSetBack(m.marker, kFoldMarkerBack);
    }
}

void applyMainEditorStyles(EditorFacade& mainEditor) {
    for (const StyleSpec& s : kMainEditorStyles) {
        mainEditor.styleSetFont(s.style, gbk::kSongTypeface);
        mainEditor.styleSetSize(s.style, kStyleFontSize);
        if (s.bold) mainEditor.styleSetBold(s.style, true);
        if (s.hasBack) mainEditor.styleSetBack(s.style, s.back);
        mainEditor.styleSetFore(s.style, s.fore);
    }
}

void setGutterMarginTypes(EditorFacade& gutter) {
    gutter.setMarginType(kLineNumberMargin, kMarginNumber);
    gutter.setMarginType(kFoldMargin, kMarginSymbol);
}

}  // namespace lorvex
