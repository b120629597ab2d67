// Skins: 64 looks for the whole program, numbered 1 to 64, built from eight
// base palettes (five light, three dark) and eight accent colours. Number 0,
// or any number outside 1..64, is the plain look.
#pragma once

#include "editor/editor_facade.h"
#include "files/atomic_write.h"
#include "langdata/table_file.h"

#include <QDialog>
#include <QPalette>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QSlider;

namespace lorvex {

inline constexpr int kSkinCount = 64;

// The editors' colours under a skin (0x00BBGGRR).
struct EditorColours {
    Colour paper;
    Colour caretLine;  // the silver line of the plain look, toned to the page
    Colour lineNumberFore;
    Colour lineNumberBack;
    std::array<Colour, 10> styleFore;  // styles 0 to 9
    Colour searchWordBack;             // style 9's background
};

struct Skin {
    QString name;
    QPalette palette;
    EditorColours editor;
};

// The 64 skins; element k - 1 is skin number k.
std::vector<Skin> buildSkinTable();

// The editor colours of the plain look: the styles as the program sets them
// up, on white.
EditorColours plainEditorColours();

// Gives the program and both editors the look of skin `number` from the
// table, or the plain look when the number is not 1..64. Returns the editor
// colours it gave.
EditorColours applySkinLook(const std::vector<Skin>& skins, int number, EditorFacade& mainEditor, EditorFacade& gutter);

// Saves the number as decimal text in "/皮肤位置.txt", replacing the file in
// one step, and says whether that worked.
WriteResult saveSkinNumber(const DataDir& dir, int number);

// The status bar's word on a skin number that could not be saved: the skin
// stays for this run, and the next start will not know it.
QString skinNotSavedMessage(int number, const WriteResult& failure);

// The modal skin selector: a slider from 1 to 64 whose every move applies
// the chosen skin at once through `choose`.
class SkinSelector : public QDialog {
    Q_OBJECT
public:
    SkinSelector(const std::vector<Skin>& skins, int current, std::function<void(int)> choose,
                 QWidget* parent = nullptr);
    QSlider* slider() const { return slider_; }

private:
    void showName(int number);

    const std::vector<Skin>& skins_;
    QSlider* slider_;
    QLabel* name_;
};

}  // namespace lorvex
