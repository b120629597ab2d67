// The documents through the real main window: files given to the program,
// typing, the sync timer, drops and the unload button.
#include "app/main_window.h"

#include "platform/scintilla_editor.h"
#include "support/scratch_files.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <cstdlib>
#include <vector>
#include <optional>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

namespace fs = std::filesystem;
using testing::g;
using testing::readFile;
using testing::writeFile;

// Points the backups at a scratch directory before the state that reads it
// is made, and puts the old setting back afterwards.
class ScratchStateHome {
public:
    ScratchStateHome() {
        if (const char* old = std::getenv("XDG_STATE_HOME")) old_ = old;
        ::setenv("XDG_STATE_HOME", dir_.path().c_str(), 1);
    }
    ~ScratchStateHome() { old_ ? ::setenv("XDG_STATE_HOME", old_->c_str(), 1) : ::unsetenv("XDG_STATE_HOME"); }
    fs::path backups() const { return dir_.path() / "lorvex" / "backups"; }

private:
    testing::ScratchDir dir_;
    std::optional<std::string> old_;
};

class DocumentsWindowTest : public ::testing::Test {
protected:
    DocumentsWindowTest() {
        data.installFixture();
        app.dataDir = data.path();
        onMainWindowCreated(app, window);
        window.show();
    }
    fs::path at(const std::string& name) const { return work.path() / name; }
    ScintillaEditor& editor() const { return *window.controls().mainEditor; }
    QString status(std::size_t part) const { return window.controls().statusParts[part]->text(); }

    ScratchStateHome stateHome;
    testing::ScratchDir data;
    testing::ScratchDir work;
    AppState app;
    MainWindow window{app};
};

TEST_F(DocumentsWindowTest, FilesGivenToTheProgramAreLinkedAndTypingReachesTheSource) {
    writeFile(at("page.html"), "<p>the old page</p>");
    window.openDocuments({toPathText(at("page.txt")), toPathText(at("page.html"))});
    // The effect file is loaded into the empty editor; the new source file
    // then takes that text.
    EXPECT_EQ(editor().getText(), "<p>the old page</p>");
    EXPECT_TRUE(window.controls().toolButtons[4]->isEnabled());

    // Typed: letters as keys, Chinese as a pinyin input method commits it.
    editor().goToPosition(editor().length());
    QTest::keyClicks(&editor(), QStringLiteral("<b>"));
    QInputMethodEvent composing(QStringLiteral("duanluo"), {});
    QApplication::sendEvent(&editor(), &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("段落"));
    QApplication::sendEvent(&editor(), &committed);
    const Text typed = g("<p>the old page</p><b>段落");
    ASSERT_EQ(editor().getText(), typed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(at("page.txt")) == typed; }, 3000))
        << "page.txt holds " << readFile(at("page.txt")).value_or("(nothing)");
    EXPECT_TRUE(status(2).startsWith(QString::fromUtf8("源头文件：/")));
    EXPECT_TRUE(status(2).contains(QStringLiteral("page.txt")));
    EXPECT_TRUE(status(3).contains(QStringLiteral("page.html")));
    EXPECT_EQ(app.documentKind, "wei");

    // The engine writes the English into the effect file, after a copy of
    // what the file held before.
    const Text english = translateDocument(typed, DocumentKind::WebPage, *app.vocabulary).english;
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(at("page.html")) == english; }, 5000))
        << "page.html holds " << readFile(at("page.html")).value_or("(nothing)");
    const std::vector<fs::path> copies(fs::directory_iterator(stateHome.backups()), fs::directory_iterator{});
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), "<p>the old page</p>");
}

TEST_F(DocumentsWindowTest, AnotherEditorsSaveShowsUpKeepingTheCaret) {
    writeFile(at("notes.txt"), "line one\nline two\n");
    window.openDocuments({toPathText(at("notes.txt"))});
    editor().goToPosition(5);
    writeFile(at("notes.txt"), "line one\nline two\nline three\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor().getText() == "line one\nline two\nline three\n"; }, 3000));
    EXPECT_EQ(editor().caretPosition(), 5);
    // One undo step takes the whole replacement back.
    editor().undo();
    EXPECT_EQ(editor().getText(), "line one\nline two\n");
}

TEST_F(DocumentsWindowTest, DroppedFilesAreLinkedOneByOne) {
    writeFile(at("a.txt"), "source text");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(at("a.txt").string())),
                   QUrl::fromLocalFile(QString::fromStdString(at("style.css").string()))});
    // The drop goes where the drag was accepted on entering.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    ASSERT_TRUE(drop.isAccepted());
    EXPECT_EQ(app.sourceFilePath, toPathText(at("a.txt")));
    EXPECT_EQ(app.effectFilePath, toPathText(at("style.css")));
    EXPECT_EQ(app.documentKind, "css");
    EXPECT_EQ(editor().getText(), "source text");
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1)
        << "a file beside a.txt was made";

    window.controls().toolButtons[4]->trigger();
    EXPECT_TRUE(app.sourceFilePath.empty());
    EXPECT_TRUE(app.effectFilePath.empty());
    EXPECT_FALSE(window.controls().toolButtons[4]->isEnabled());
    EXPECT_EQ(editor().getText(), "source text");
}

}  // namespace
}  // namespace lorvex
