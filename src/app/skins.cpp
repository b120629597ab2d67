/*
 * Builds the skin table and applies a chosen skin to the application and to two editors. Each of
 * the eight base palettes is paired with each of the eight accents, giving 64 skins in base-major
 * order. Each skin holds a Qt palette and editor colours. Skin numbers are 1-based, and an
 * out-of-range number falls back to the style's standard palette and the plain editor colours.
 */
#include "app/skins.h"

#include "editor/editor_config.h"
#include "text/gbk_literals.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <string>

namespace lorvex {

namespace {

// #RRGGBB as the component's 0x00BBGGRR.
constexpr Colour bgr(std::uint32_t rgb) {
    // Swaps the red and blue bytes, so 0x112233 becomes 0x332211, with green kept in the middle.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

constexpr int kStyleDefault = 32;
constexpr int kStyleLineNumber = 33;

struct BasePalette {
    const char* name;
    std::uint32_t window, base, text, button;
    bool dark;
};

// The light bases come first and the dark ones last. dark decides which editor colours a base gets
// and which way its faint text is shaded.
constexpr BasePalette kBases[] = {
    {"晴空", 0xF3F4F6, 0xFFFFFF, 0x1F2328, 0xE7E9ED, false},
    {"宣纸", 0xF3EEE2, 0xFFFDF7, 0x3B3428, 0xE8E0CD, false},
    {"薄荷", 0xE7F2EC, 0xFBFFFD, 0x1E3A2F, 0xD4E9DE, false},
    {"雾蓝", 0xE5EBF2, 0xFAFCFF, 0x1C2B3A, 0xD3DDE9, false},
    {"丁香", 0xEDE8F4, 0xFDFBFF, 0x2E2440, 0xDED6EB, false},
    {"石板", 0x363C45, 0x2A2F37, 0xE4E7EC, 0x434A55, true},
    {"夜墨", 0x1F2227, 0x17191E, 0xD7DAE0, 0x2B2F37, true},
    {"深海", 0x142030, 0x0E1824, 0xCFE2F2, 0x1D2D40, true},
};

struct Accent {
    const char* name;
    std::uint32_t colour;
};

constexpr Accent kAccents[] = {
    {"蓝", 0x2F6FEB}, {"绿", 0x1A9E75}, {"橙", 0xD9822B}, {"玫红", 0xC2415D},
    {"紫", 0x7C5CD6}, {"青", 0x0E9AA7}, {"金", 0xB8860B}, {"钢灰", 0x5A6B7D},
};

QColor rgb(std::uint32_t value) { return QColor::fromRgb(value); }

QPalette makePalette(const BasePalette& b, const Accent& a) {
    const QColor window = rgb(b.window), base = rgb(b.base), text = rgb(b.text), button = rgb(b.button);
    // The two-colour constructor derives the other roles from the button and window colours. The
    // roles set below override those that must follow the base.
    QPalette p(button, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, rgb(a.colour));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, rgb(a.colour));
    // Dark bases darken the text and light bases lighten it, so faint text moves toward the
    // background either way. Disabled text goes further than placeholder text.
    p.setColor(QPalette::PlaceholderText, b.dark ? text.darker(160) : text.lighter(250));
    const QColor disabled = b.dark ? text.darker(190) : text.lighter(300);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabled);
    }
    return p;
}

// Colours that stay clear on a dark page: the light look's hues, brightened.
EditorColours darkEditorColours(const BasePalette& b) {
    const Colour text = bgr(b.text);
    // Designated initialisers must follow EditorColours' member order. styleFore holds one
    // foreground per style number from 0, and the first three take the base's text colour.
    return {
        .paper = bgr(b.base),
        .caretLine = bgr(b.button),
        .lineNumberFore = bgr(0x8B949E),
        .lineNumberBack = bgr(b.window),
        .styleFore = {text, text, text, bgr(0xFF7B72), bgr(0xFF7B72), bgr(0x79C0FF), bgr(0xF5A8F0), bgr(0xE0A070),
                      bgr(0xD2A8FF), bgr(0xFFFFFF)},
        .searchWordBack = bgr(0xB3261E),
    };
}

EditorColours lightEditorColours(const BasePalette& b) {
    // Keeps the plain style foregrounds and search-word background, and swaps in only the base's
    // paper, caret line and margin colours.
    EditorColours colours = plainEditorColours();
    colours.paper = bgr(b.base);
    colours.caretLine = bgr(b.button);
    colours.lineNumberFore = bgr(0x6B7280);
    colours.lineNumberBack = bgr(b.window);
    return colours;
}

void applyEditorColours(const EditorColours& colours, EditorFacade& mainEditor, EditorFacade& gutter) {
    // Every style in styleFore gets the paper background. The search-word style then gets its own
    // background.
    for (int style = 0; style < static_cast<int>(colours.styleFore.size()); ++style) {
        mainEditor.styleSetBack(style, colours.paper);
        mainEditor.styleSetFore(style, colours.styleFore[static_cast<std::size_t>(style)]);
    }
    mainEditor.styleSetBack(kStyleSearchWord, colours.searchWordBack);
    // The gutter gets only the default and line-number styles, in the same colours as the main
    // editor, so the two match side by side.
    for (EditorFacade* editor : {&mainEditor, &gutter}) {
        editor->styleSetBack(kStyleDefault, colours.paper);
        editor->styleSetFore(kStyleDefault, colours.styleFore[0]);
        editor->styleSetBack(kStyleLineNumber, colours.lineNumberBack);
        editor->styleSetFore(kStyleLineNumber, colours.lineNumberFore);
    }
    mainEditor.setCaretLineBack(colours.caretLine);
}

}  // namespace

// These values are already in the component's order, unlike the tables above, which go through
// bgr.
EditorColours plainEditorColours() {
    return {
        .paper = 0xFFFFFF,
        .caretLine = 0xC0C0C0,
        .lineNumberFore = 0x000000,
        .lineNumberBack = 0xC0C0C0,
        .styleFore = {0x000000, 0x000000, 0x000000, 0x0000FF, 0x0000FF, 0xFF0000, 0xFFA8FF, 0x000080, 0xFF0090,
                      0xFFFFFF},
        .searchWordBack = 0x0000FF,
    };
}

std::vector<Skin> buildSkinTable() {
    std::vector<Skin> skins;
    for (const BasePalette& base : kBases) {
        for (const Accent& accent : kAccents) {
            skins.push_back({QString::fromUtf8(base.name) + QStringLiteral("·") + QString::fromUtf8(accent.name),
                             makePalette(base, accent),
                             base.dark ? darkEditorColours(base) : lightEditorColours(base)});
        }
    }
    return skins;
}

EditorColours applySkinLook(const std::vector<Skin>& skins, int number, EditorFacade& mainEditor, EditorFacade& gutter) {
    // Zero, negative numbers and anything past the table size restore the standard look.
    const bool known = number >= 1 && number <= static_cast<int>(skins.size());
    const Skin* skin = known ? &skins[static_cast<std::size_t>(number - 1)] : nullptr;
    QApplication::setPalette(skin ? skin->palette : QApplication::style()->standardPalette());
    const EditorColours colours = skin ? skin->editor : plainEditorColours();
    applyEditorColours(colours, mainEditor, gutter);
    return colours;
}

WriteResult saveSkinNumber(const DataDir& dir, int number) {
    return writeFileAtomically(dataFilePath(dir, gbk::kSkinNumberFile), std::to_string(number));
}

QString skinNotSavedMessage(int number, const WriteResult& failure) {
    return QStringLiteral("皮肤%1未能保存，下次启动不会再用：%2").arg(number).arg(QString::fromStdString(failure.error));
}

SkinSelector::SkinSelector(const std::vector<Skin>& skins, int current, std::function<void(int)> choose,
                           QWidget* parent)
    : QDialog(parent), skins_(skins), slider_(new QSlider(Qt::Horizontal)), name_(new QLabel) {
    setWindowTitle(QStringLiteral("软件皮肤选择"));
    setModal(true);
    slider_->setRange(1, kSkinCount);
    // An out-of-range current number starts the slider at 1. showName checks against the table's
    // own size, not kSkinCount.
    slider_->setValue(current >= 1 && current <= kSkinCount ? current : 1);
    slider_->setMinimumWidth(320);
    showName(slider_->value());
    // Runs on each value change, including each step of a drag, so every skin passed over is
    // applied at once.
    connect(slider_, &QSlider::valueChanged, this, [this, choose = std::move(choose)](int number) {
        showName(number);
        choose(number);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name_);
    layout->addWidget(slider_);
    layout->addWidget(buttons);
}

void SkinSelector::showName(int number) {
    const bool known = number >= 1 && number <= static_cast<int>(skins_.size());
    const QString name = known ? skins_[static_cast<std::size_t>(number - 1)].name : QString();
    name_->setText(QStringLiteral("皮肤 %1：%2").arg(number).arg(name));
}

}  // namespace lorvex
