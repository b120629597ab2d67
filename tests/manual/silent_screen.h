// A manual screen that shows nothing, for the command search's tests and
// benchmark, which need the manual only for its tab.
#pragma once

#include "manual/manual_tree.h"

namespace lorvex::testing {

struct SilentManualScreen : ManualScreen {
    void showTree(const std::vector<TreeItem>&) override {}
    void expandItem(std::size_t) override {}
    void setSearchCaption(TextView) override {}
    void setHint(TextView) override {}
    void setClipboardText(TextView) override {}
};

}  // namespace lorvex::testing
