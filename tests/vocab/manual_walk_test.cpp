// Every item of every shipped manual tree, chosen as the user chooses it,
// shows the hint and copies the code text that the masters wrote for it.
#include "vocab/vocab_support.h"

#include "datagen/master.h"
#include "manual/manual_tree.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex::testing {
namespace {

// What the masters say of one manual item: the start of its caption, its
// code text and texts its hint must hold.
struct Written {
    Text caption;
    Text code;
    TextList hintHolds;
};

std::vector<Written> writtenItems(const std::string& master) {
    const datagen::Master m = datagen::readMaster(std::string(LORVEX_SOURCE_DIR) + "/data/" + master);
    std::vector<Written> items;
    for (const datagen::Category& category : m.categories) {
        items.push_back({category.name, category.name, {category.name, category.explanation}});
        for (std::size_t i : category.items) {
            const datagen::Entry& e = m.entries[i];
            items.push_back({e.chinese, e.snippet, {e.english, e.explanation}});
        }
    }
    return items;
}

struct RecordingScreen : ManualScreen {
    std::vector<TreeItem> tree;
    Text hint, clipboard;
    void showTree(const std::vector<TreeItem>& items) override { tree = items; }
    void expandItem(std::size_t) override {}
    void setSearchCaption(TextView) override {}
    void setHint(TextView text) override { hint = Text(text); }
    void setClipboardText(TextView text) override { clipboard = Text(text); }
};

TEST(ManualWalk, EveryItemOfEveryTabShowsWhatTheMastersWroteForIt) {
    const std::vector<Written> js = writtenItems("js.txt"), css = writtenItems("css.txt"),
                               html = writtenItems("html.txt");
    std::vector<Written> all = js;
    all.insert(all.end(), css.begin(), css.end());
    all.insert(all.end(), html.begin(), html.end());
    const std::vector<Written>* byTab[] = {&all, &html, &css, &js};

    for (int tab = 1; tab <= kManualTabCount; ++tab) {
        const std::vector<Written>& written = *byTab[tab - 1];
        RecordingScreen screen;
        ManualTree manual(shippedData(), screen);
        manual.showTab(tab);
        ASSERT_EQ(screen.tree.size(), written.size()) << "tab " << tab;
        for (std::size_t n = 0; n < written.size(); ++n) {
            screen.hint = screen.clipboard = "none";
            manual.onItemChosen(n);
            const Written& w = written[n];
            EXPECT_TRUE(screen.tree[n].caption.starts_with(w.caption)) << "tab " << tab << " item " << n;
            EXPECT_EQ(screen.clipboard, w.code) << "tab " << tab << " item " << n;
            for (const Text& part : w.hintHolds)
                EXPECT_NE(find(screen.hint, part), kNotFound)
                    << "tab " << tab << " item " << n << ": " << gbkToUtf8(part);
        }
    }
}

}  // namespace
}  // namespace lorvex::testing
