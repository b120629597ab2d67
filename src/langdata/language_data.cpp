/*
 * Fills LanguageData from the data directory in numbered steps, calling the optional hooks at the
 * points where the editor needs them.
 */
#include "langdata/language_data.h"

#include "langdata/command_tables.h"
#include "langdata/dictionaries.h"
#include "langdata/manual_files.h"

namespace lorvex {

void runLoaderStep(LanguageData& data, int step, const DataDir& dir, const LoaderHooks& hooks) {
    switch (step) {
    case 1: loadEntityTable(data, dir); break;
    case 2: loadKeywordLists(data, dir); break;
    case 3:
        loadHintsMarkersAndTemplates(data, dir);
        if (hooks.applyEditorStyles) hooks.applyEditorStyles();
        break;
    case 4: loadTermTables(data, dir); break;
    // The command tables read jsTemplates, so step 5 needs step 3.
    case 5: buildCommandTables(data); break;
    case 6:
        loadTreeItemData(data, dir);
        if (hooks.showManualTree) hooks.showManualTree(data.treeItemData[0]);
        break;
    case 7:
        buildTemplateBLines(data);
        // Both read hintText, markerSymbols or jsTemplates, which are set in step 3.
        buildHintEntries(data);
        break;
    case 8: loadEnglishToChineseDictionaries(data, dir); break;
    // A step number outside 1 to 8 does nothing.
    default: break;
    }
}

void loadLanguageData(LanguageData& data, const DataDir& dir, const LoaderHooks& hooks) {
    for (int step = 1; step <= kLoaderStepCount; ++step) runLoaderStep(data, step, dir, hooks);
}

}  // namespace lorvex
