/*
 * Checks the skin table and what applying a skin does. buildSkinTable must give 64 skins with
 * distinct names. Each skin's editor colours, together with the plain colours, must pass
 * WCAG-style contrast minimums computed by the luminance and contrast helpers here. applySkinLook
 * is checked through the Scintilla style colours and the application palette it sets, and numbers
 * outside the range fall back to the plain look. The remaining tests cover the modal slider
 * selector and saving and reading the skin number.
 */
#include "app/skins.h"

#include "app/startup.h"
#include "editor/editor_config.h"
#include "platform/scintilla_editor.h"
#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <QApplication>
#include <QSet>
#include <QSlider>
#include <QStyle>

#include <gtest/gtest.h>

#include <cmath>

namespace lorvex {
namespace {

// WCAG contrast ratio of two 0x00BBGGRR colours.
double luminance(Colour c) {
    // Takes the low byte as one channel and linearises it: 0xFF gives 1.0, 0x00 gives 0, and
    // values at or below 0.03928 use the straight-line segment.
    const auto channel = [](Colour v) {
        const double s = static_cast<double>(v & 0xFF) / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // Red is the low byte, green the next and blue the third, matching 0x00BBGGRR; white sums to
    // 1.0 and black to 0.
    return 0.2126 * channel(c) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c >> 16);
}

double contrast(Colour a, Colour b) {
    const double la = luminance(a), lb = luminance(b);
    // The order of the arguments does not matter: the lighter luminance plus 0.05 is divided by
    // the darker plus 0.05, so white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Skins, SixtyFourNamedSkins) {
    const std::vector<Skin> skins = buildSkinTable();
    ASSERT_EQ(skins.size(), 64u);
    QSet<QString> names;
    for (const Skin& s : skins) names.insert(s.name);
    // Counting distinct names catches duplicates that the size check alone would miss.
    EXPECT_EQ(names.size(), 64);
}

// Every style the highlighting gives stays readable on every skin's page.
TEST(Skins, EditorStylesStayReadable) {
    // The plain colours are checked as well as each skin's, 65 palettes in all.
    std::vector<EditorColours> looks{plainEditorColours()};
    for (const Skin& s : buildSkinTable()) looks.push_back(s.editor);
    int dark = 0;
    for (const EditorColours& e : looks) {
        for (int style : {kStyleBase, kStyleCaretBracket, kStyleKeywordRed, kStyleKeywordBlue, kStyleString}) {
            EXPECT_GE(contrast(e.styleFore[static_cast<std::size_t>(style)], e.paper), 3.0) << style;
        }
        EXPECT_GE(contrast(e.styleFore[kStyleSearchWord], e.searchWordBack), 3.0);
        EXPECT_GE(contrast(e.lineNumberFore, e.lineNumberBack), 3.0);
        EXPECT_GE(contrast(e.caretLine, e.paper), 1.1) << "the caret line shows";
        // A paper luminance below 0.1 counts as dark; the check below asks for at least eight such
        // palettes.
        if (luminance(e.paper) < 0.1) ++dark;
    }
    EXPECT_GE(dark, 8) << "at least one dark palette";
}

TEST(Skins, ApplyingASkinRecoloursTheEditorsAndThePlainLookRestoresThem) {
    const std::vector<Skin> skins = buildSkinTable();
    ScintillaEditor mainEditor(kMainEditorDesign), gutter(kGutterEditorDesign);
    applyMainEditorStyles(mainEditor);
    const auto back = [](const ScintillaEditor& e, int style) {
        return static_cast<Colour>(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, static_cast<unsigned long>(style)));
    };
    const auto fore = [](const ScintillaEditor& e, int style) {
        return static_cast<Colour>(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(style)));
    };
    // Skin numbers start at 1, so number 49 selects index 48.
    const Skin& night = skins[48];
    EXPECT_EQ(applySkinLook(skins, 49, mainEditor, gutter).caretLine, night.editor.caretLine);
    EXPECT_EQ(static_cast<Colour>(mainEditor.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK)),
              night.editor.caretLine);
    EXPECT_EQ(back(mainEditor, kStyleBase), night.editor.paper);
    // Styles 32 and 33 are Scintilla's default and line-number styles, so the paper also fills the
    // default style and the gutter's line numbers take lineNumberBack.
    EXPECT_EQ(back(mainEditor, 32), night.editor.paper);
    EXPECT_EQ(back(gutter, 33), night.editor.lineNumberBack);
    EXPECT_EQ(fore(mainEditor, kStyleKeywordBlue), night.editor.styleFore[kStyleKeywordBlue]);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), night.palette.color(QPalette::Window));

    // 0, 65 and -1 all lie outside 1 to 64, and each one restores the plain look: white paper,
    // fixed style colours and the style's standard palette.
    for (int plain : {0, 65, -1}) {
        applySkinLook(skins, plain, mainEditor, gutter);
        EXPECT_EQ(back(mainEditor, kStyleBase), 0xFFFFFFu);
        EXPECT_EQ(fore(mainEditor, kStyleKeywordBlue), 0xFF0000u);
        EXPECT_EQ(back(mainEditor, kStyleSearchWord), 0x0000FFu);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  QApplication::style()->standardPalette().color(QPalette::Window));
    }
}

TEST(Skins, SelectorSlidesFrom1To64AndChoosesAtOnce) {
    const std::vector<Skin> skins = buildSkinTable();
    std::vector<int> chosen;
    SkinSelector selector(skins, 0, [&](int n) { chosen.push_back(n); });
    EXPECT_EQ(selector.slider()->minimum(), 1);
    EXPECT_EQ(selector.slider()->maximum(), 64);
    EXPECT_TRUE(selector.isModal());
    selector.slider()->setValue(40);
    selector.slider()->setValue(64);
    EXPECT_EQ(chosen, (std::vector<int>{40, 64}));

    SkinSelector current(skins, 17, [](int) {});
    EXPECT_EQ(current.slider()->value(), 17);
}

TEST(Skins, TheNumberIsSavedAsDecimalTextAndReadBack) {
    testing::ScratchDir dir;
    EXPECT_TRUE(saveSkinNumber(dir.path(), 33).ok);
    EXPECT_EQ(readDataFile(dir.path(), gbk::kSkinNumberFile), "33");
    EXPECT_EQ(readSkinNumber(dir.path()), 33);
}

}  // namespace
}  // namespace lorvex
