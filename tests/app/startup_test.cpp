/*
 * Checks the order in which onMainWindowCreated calls the window's start-up services, and how far
 * the data loading has gone at each call. RecordingWindow implements StartupServices and takes a
 * Snapshot on every call, recording the AppState flags and which language tables are non-empty.
 * The first test compares that list with a fixed table. The other tests check an empty data
 * directory and how the saved skin number is read.
 */
#include "app/startup.h"

#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorvex {
namespace {

using testing::g;

// What the start-up sequence had done when it made one call.
struct Snapshot {
    std::string call;
    bool backspaceFixArmed, documentSyncIdle, lockExists, kindSet, engineIdle;
    bool entities, templates, terms, commands, hintEntries, dictionaries;
    // Defaulted equality lets whole vectors of snapshots be compared, and the stream operator
    // below prints a snapshot when they differ.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << s.call << " armed" << s.backspaceFixArmed << " sync" << s.documentSyncIdle << " lock"
               << s.lockExists << " kind" << s.kindSet << " idle" << s.engineIdle << " | ent" << s.entities
               << " tpl" << s.templates << " term" << s.terms << " cmd" << s.commands << " hint"
               << s.hintEntries << " dict" << s.dictionaries;
}

class RecordingWindow : public StartupServices {
public:
    // Keeps a reference to app, so the AppState must outlive this object; each test declares it
    // first.
    explicit RecordingWindow(const AppState& app) : app_(app) {}

    void fillSkinNameTable() override { record("fillSkinNameTable"); }
    void configureGutterEditor() override { record("configureGutterEditor"); }
    void registerDropTarget() override { record("registerDropTarget"); }
    void applyMainEditorStyles() override { record("applyMainEditorStyles"); }
    void applySkin(int skinNumber) override {
        record("applySkin");
        skinApplied = skinNumber;
    }
    void showManualTree(TextView treeItemData) override {
        record("showManualTree");
        treeShown = Text(treeItemData);
    }
    void setGutterMarginTypes() override { record("setGutterMarginTypes"); }

    // Reads the state at the moment of the call: kindSet is true when documentKind equals
    // kDocumentKindNone, and each table flag is true once that table is non-empty, with only the
    // first JS template slot looked at.
    void record(std::string call) {
        const LanguageData& d = app_.languageData;
        calls.push_back({std::move(call), app_.backspaceFixArmed, app_.documentSyncIdle, app_.engineLock != nullptr,
                         app_.documentKind == gbk::kDocumentKindNone, app_.engineIdle, !d.entityNames.empty(),
                         !d.jsTemplates[0].empty(), !d.cssTermKeys.empty(), !d.commandTableA.singleChinese.empty(),
                         !d.hintEntries.empty(), !d.htmlToChinese.empty()});
    }

    std::vector<Snapshot> calls;
    int skinApplied = -1;
    Text treeShown;

private:
    const AppState& app_;
};

TEST(Startup, RunsItsStepsInOrderWithTheLoaderStepsBetween) {
    testing::ScratchDir dir;
    dir.installFixture();
    // A saved number 7 and a tree file let the test see each value reach applySkin and
    // showManualTree.
    dir.write(gbk::kSkinNumberFile, "7");
    dir.write(gbk::kAllTreeFile, "tree-all");
    AppState app;
    app.dataDir = dir.path();
    RecordingWindow window(app);
    onMainWindowCreated(app, window);
    // An extra record after the sequence returns captures what is loaded after the last service
    // call: the dictionaries.
    window.record("end");

    //                                     armed  sync   lock   kind   idle   ent    tpl    term   cmd    hint   dict
    const std::vector<Snapshot> expected = {
        {"fillSkinNameTable",     true,  false, false, false, false, false, false, false, false, false, false},
        {"configureGutterEditor", true,  false, false, false, false, false, false, false, false, false, false},
        {"registerDropTarget",    true,  false, false, false, false, false, false, false, false, false, false},
        {"applyMainEditorStyles", true,  true,  true,  true,  false, true,  true,  false, false, false, false},
        {"applySkin",             true,  true,  true,  true,  false, true,  true,  false, false, false, false},
        {"showManualTree",        true,  true,  true,  true,  true,  true,  true,  true,  true,  false, false},
        {"setGutterMarginTypes",  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false},
        {"end",                   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true},
    };
    // Read down a column to see when each piece appears: the sync, lock and kind flags and the
    // entity and template tables come before applyMainEditorStyles; engineIdle and the term and
    // command tables come before showManualTree; the hint entries come before
    // setGutterMarginTypes.
    EXPECT_EQ(window.calls, expected);
    EXPECT_EQ(window.skinApplied, 7);
    EXPECT_EQ(window.treeShown, "tree-all");
    EXPECT_FALSE(app.findBoxShown);
    EXPECT_FALSE(app.lastKeyWasLeft);
}

TEST(Startup, AnEmptyDataDirectoryStartsWithEmptyTables) {
    testing::ScratchDir dir;
    AppState app;
    app.dataDir = dir.path();
    RecordingWindow window(app);
    onMainWindowCreated(app, window);
    // All seven service calls still happen without any files, with skin 0 and an empty tree.
    EXPECT_EQ(window.calls.size(), 7u);
    EXPECT_EQ(window.skinApplied, 0);
    EXPECT_EQ(window.treeShown, "");
    EXPECT_TRUE(app.engineIdle);
    EXPECT_TRUE(app.languageData.htmlToChinese.empty());
}

TEST(Startup, SkinNumberOutside1To64ReadsAsNone) {
    struct Case { const char* content; int number; };
    // A trailing CR LF still parses; content that is out of range, negative, non-numeric or empty
    // reads as 0.
    const Case cases[] = {{"12", 12}, {"64", 64}, {"1\r\n", 1}, {"65", 0}, {"-3", 0}, {"abc", 0}, {"", 0}};
    for (const Case& c : cases) {
        testing::ScratchDir dir;
        dir.write(gbk::kSkinNumberFile, c.content);
        EXPECT_EQ(readSkinNumber(dir.path()), c.number) << c.content;
    }
    testing::ScratchDir missing;
    EXPECT_EQ(readSkinNumber(missing.path()), 0);
}

}  // namespace
}  // namespace lorvex
