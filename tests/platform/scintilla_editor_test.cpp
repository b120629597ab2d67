/*
 * Checks ScintillaEditor, which gives the program GBK text and GBK byte offsets while the
 * component underneath holds UTF-8. Calls through SendScintilla see the component's own UTF-8
 * lengths and positions, which the tests use as the reference. The fixture builds one editor with
 * the main design and one with the gutter design, so the design tests can compare them.
 */
#include "platform/scintilla_editor.h"

#include "editor/editor_config.h"
#include "support/test_support.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

using testing::g;

class ScintillaEditorTest : public ::testing::Test {
protected:
    ScintillaEditor main{kMainEditorDesign};
    ScintillaEditor gutter{kGutterEditorDesign};
};

TEST_F(ScintillaEditorTest, HoldsGbkTextAndUtf8Internally) {
    const Text text = g("如果（甲＞1）{\r\n  写(\"你好\");\r\n}");
    main.setText(text);
    EXPECT_EQ(main.getText(), text);
    EXPECT_EQ(main.length(), len(text));
    // The component's length is the UTF-8 size, larger than the GBK length, because these Chinese
    // characters take three UTF-8 bytes against two in GBK.
    EXPECT_EQ(main.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), static_cast<long>(gbkToUtf8(text).size()));
    // Two CR LF pairs make three lines.
    EXPECT_EQ(main.lineCount(), 3);
}

TEST_F(ScintillaEditorTest, EmptyDocument) {
    EXPECT_EQ(main.getText(), "");
    // An empty document still has one line, and a range past the end gives empty text.
    EXPECT_EQ(main.lineCount(), 1);
    EXPECT_EQ(main.getTextRange(0, 5), "");
}

TEST_F(ScintillaEditorTest, StrayBytesSurviveSetAndGet) {
    // None of these stray bytes forms a GBK character, and the last is a lone lead byte; all of
    // them must still come back unchanged.
    const Text text = Text("ab\x80") + g("中") + "\xFF\xD6";
    main.setText(text);
    EXPECT_EQ(main.getText(), text);
}

// Style a range given in GBK offsets and read back which characters carry it.
TEST_F(ScintillaEditorTest, StyleRangesUseGbkOffsets) {
    const Text text = g("ab中文cd《甲》e");  // 中 at 2, 文 at 4, c at 6, 《 at 8
    main.setText(text);
    main.styleRange(0, len(text), kStyleBase);
    main.styleRange(2, 4, kStyleKeywordRed);  // 中文
    main.styleRange(8, 6, kStyleKeywordBlue);  // 《甲》
    Text red, blue;
    for (Pos p = 0; p < len(text); ++p) {
        if (main.styleAt(p) == kStyleKeywordRed) red += text[static_cast<std::size_t>(p)];
        if (main.styleAt(p) == kStyleKeywordBlue) blue += text[static_cast<std::size_t>(p)];
    }
    // styleAt of a trailing byte reads its character's style.
    EXPECT_EQ(red, g("中文"));
    EXPECT_EQ(blue, g("《甲》"));
    EXPECT_EQ(main.styleAt(1), kStyleBase);
    EXPECT_EQ(main.styleAt(6), kStyleBase);
}

TEST_F(ScintillaEditorTest, CaretAndSelectionInGbkOffsets) {
    main.setText(g("中文ab\r\n第二行"));
    main.goToPosition(4);
    EXPECT_EQ(main.caretPosition(), 4);
    main.setSelection(2, 6);
    EXPECT_EQ(main.selectionStart(), 2);
    EXPECT_EQ(main.selectionEnd(), 6);
    main.setSelection(-1, 0);  // ignored
    EXPECT_EQ(main.selectionStart(), 2);
    EXPECT_EQ(main.lineFromPosition(8), 1);
    EXPECT_EQ(main.positionFromLine(1), 8);
    EXPECT_EQ(main.getTextRange(2, 6), g("文a") + "b");
    // An end before the start gives empty text.
    EXPECT_EQ(main.getTextRange(6, 2), "");
}

TEST_F(ScintillaEditorTest, EditsKeepTheMapCurrent) {
    main.setText(g("甲乙"));
    main.insertText(2, g("中"));
    EXPECT_EQ(main.getText(), g("甲中乙"));
    main.goToPosition(6);
    main.insertText(-1, "x");  // at the caret, caret stays in front
    EXPECT_EQ(main.getText(), g("甲中乙") + "x");
    EXPECT_EQ(main.caretPosition(), 6);
    main.setSelection(0, 2);
    main.replaceSelection(g("丙丁"));
    EXPECT_EQ(main.getText(), g("丙丁中乙") + "x");
    // The caret ends after the replacement: 丙丁 is 4 bytes from 0.
    EXPECT_EQ(main.caretPosition(), 4);
    // One undo takes back the whole replacement.
    main.undo();
    EXPECT_EQ(main.getText(), g("甲中乙") + "x");
    EXPECT_TRUE(main.canRedo());
    main.redo();
    EXPECT_EQ(main.getText(), g("丙丁中乙") + "x");
}

// Only the vertical scroll bar and the caret-line highlight differ between the designs. Margin 1's
// width, the caret colour and width, end-of-line mode 0 and wrap mode 0 are the same for both.
TEST_F(ScintillaEditorTest, DesignPropertiesDifferOnlyInScrollBarsAndCaretLine) {
    EXPECT_TRUE(main.SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR));
    EXPECT_FALSE(gutter.SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR));
    EXPECT_TRUE(gutter.SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR));
    EXPECT_TRUE(main.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
    EXPECT_FALSE(gutter.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
    for (ScintillaEditor* e : {&main, &gutter}) {
        EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 1), 0);
        EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETCARETFORE), 0x0000FF);
        EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETCARETWIDTH), 2);
        EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETEOLMODE), 0);
        EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETWRAPMODE), 0);
    }
}

TEST_F(ScintillaEditorTest, GutterConfigurationFoldsOnBrackets) {
    configureGutterEditor(gutter);
    setGutterMarginTypes(gutter);
    // The Lua lexer (15) folds; margin 2 shows the fold symbols, 13 pixels
    // wide, and margin 1 the line numbers.
    EXPECT_EQ(gutter.SendScintilla(QsciScintillaBase::SCI_GETLEXER), 15);
    EXPECT_EQ(gutter.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 2), 13);
    // This mask covers the marker numbers 25 to 31 that Scintilla reserves for fold symbols.
    EXPECT_EQ(static_cast<std::uint32_t>(gutter.SendScintilla(QsciScintillaBase::SCI_GETMARGINMASKN, 2)),
              0xFE000000u);
    EXPECT_EQ(gutter.SendScintilla(QsciScintillaBase::SCI_GETMARGINTYPEN, 1), QsciScintillaBase::SC_MARGIN_NUMBER);
    EXPECT_EQ(gutter.SendScintilla(QsciScintillaBase::SCI_GETMARGINTYPEN, 2), QsciScintillaBase::SC_MARGIN_SYMBOL);
    EXPECT_EQ(gutter.SendScintilla(QsciScintillaBase::SCI_MARKERSYMBOLDEFINED, 31), 14);
    EXPECT_EQ(gutter.SendScintilla(QsciScintillaBase::SCI_MARKERSYMBOLDEFINED, 27), 11);

    gutter.setText(g("函数 甲() {\r\n  乙();\r\n}\r\n"));
    // Colourises from 0 to the end (-1), so the fold levels exist before they are read.
    gutter.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const long header = QsciScintillaBase::SC_FOLDLEVELHEADERFLAG;
    // The line that opens a bracket becomes a fold header; the line inside it does not.
    EXPECT_TRUE(gutter.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, 0UL) & header);
    EXPECT_FALSE(gutter.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, 1UL) & header);
}

TEST_F(ScintillaEditorTest, MainEditorStyles) {
    applyMainEditorStyles(main);
    struct Case { int style; long fore; bool bold; };
    // Colours are in Scintilla's BGR order, so 0x0000FF is red and 0xFF0000 blue; every checked
    // style has size 9.
    const Case cases[] = {{1, 0x000000, false}, {3, 0x0000FF, true}, {5, 0xFF0000, false}, {8, 0xFF0090, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(main.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(c.style)),
                  c.fore);
        EXPECT_EQ(main.SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, static_cast<unsigned long>(c.style)) != 0,
                  c.bold);
        EXPECT_EQ(main.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, static_cast<unsigned long>(c.style)), 9);
    }
    EXPECT_EQ(main.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 9UL), 0x0000FF);
}

// Edits of every kind, by the program and by the component itself: the GBK
// form brought up to date from the edited span equals the control's text
// converted afresh, and so do the offsets.
TEST_F(ScintillaEditorTest, GbkFormFollowsEditsByTheirSpans) {
    // Whole characters, CR LF and lone bytes mixed, so edits land between and beside multibyte
    // sequences.
    const std::vector<Text> pieces = {g("中"), "a", "\r\n", "\x81", "\xFF", g("《》"), "\xB0"};
    // A fixed seed, so a failing step repeats on every run.
    std::mt19937 rng(11);
    const auto piece = [&] { return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)]; };
    main.setText(g("甲乙丙\r\n丁") + "\x81x");
    for (int step = 0; step < 400; ++step) {
        const Pos n = main.length();
        const Pos at = std::uniform_int_distribution<Pos>(0, n)(rng);
        // The four kinds take turns: a program insertion, replacing up to three bytes, the
        // component's own backspace, and an undo.
        switch (step % 4) {
            case 0: main.insertText(at, piece()); break;
            case 1:
                // std::min keeps the selection end inside the text when at is near the end.
                main.setSelection(at, std::min(n, at + 3));
                main.replaceSelection(piece());
                break;
            case 2: {  // the component's own edit, as a key press makes
                main.goToPosition(at);
                main.SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
                break;
            }
            default: main.undo(); break;
        }
        // Rebuilds the GBK text and offset map from the component's UTF-8 bytes from scratch, as
        // the reference the incrementally kept form must equal.
        const auto* bytes = reinterpret_cast<const char*>(main.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        const auto length = static_cast<std::size_t>(main.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        const EditorDocument fresh = documentFromUtf8(std::string_view(bytes, length));
        ASSERT_EQ(main.getText(), fresh.gbk) << step;
        const long native = main.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        ASSERT_EQ(main.caretPosition(), fresh.map.toGbk(native)) << step;
    }
}

// Qt makes an accessible for every widget shown. While no assistive tool
// listens, the editors' one is Qt's plain widget, not the component's, which
// walks the document up to the caret on every update of the view.
TEST(ScintillaEditorAccessible, PlainWhileNoAssistiveToolListens) {
    // Qt switches accessibility on when an assistive tool connects; these expectations hold only
    // while it is off.
    ASSERT_FALSE(QAccessible::isActive());
    ScintillaEditor editor(kMainEditorDesign);
    editor.show();
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->role(), QAccessible::EditableText);
    // The plain widget interface has no text interface, which shows the component's own one was
    // not chosen.
    EXPECT_EQ(made->textInterface(), nullptr);
}

}  // namespace
}  // namespace lorvex
