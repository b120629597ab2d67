/*
 * Runs the main window's start-up sequence and holds the process-wide AppState.
 * onMainWindowCreated sets flags, has the window set up its editors, then runs the eight loader
 * steps in the order listed, with skin and gutter work placed between them. globalState creates
 * the state on first use, and releaseGlobalState destroys it.
 */
#include "app/startup.h"

#include "text/gbk_literals.h"

namespace lorvex {

namespace {

std::unique_ptr<AppState> processState;

void runLoaderSteps(AppState& app, std::initializer_list<int> steps, const LoaderHooks& hooks) {
    for (int step : steps) runLoaderStep(app.languageData, step, app.dataDir, hooks);
}

}  // namespace

void onMainWindowCreated(AppState& app, StartupServices& window) {
    app.backspaceFixArmed = true;
    app.lastKeyWasLeft = false;
    window.fillSkinNameTable();
    app.findBoxShown = false;
    window.configureGutterEditor();
    window.registerDropTarget();
    app.documentSyncIdle = true;
    app.engineLock = std::make_unique<std::mutex>();
    app.documentKind = Text(gbk::kDocumentKindNone);

    // The hooks capture `window` by reference. They let loader steps style the main editor and
    // show the manual tree without this file knowing how.
    const LoaderHooks hooks{
        .applyEditorStyles = [&] { window.applyMainEditorStyles(); },
        .showManualTree = [&](TextView treeItemData) { window.showManualTree(treeItemData); },
    };
    runLoaderSteps(app, {1, 2, 3}, hooks);
    // The skin is read and applied after steps 1 to 3 and before 4 and 5, so those later steps run
    // under the chosen look.
    app.skinNumber = readSkinNumber(app.dataDir);
    window.applySkin(app.skinNumber);
    runLoaderSteps(app, {4, 5}, hooks);
    app.engineIdle = true;  // the command tables are built
    runLoaderSteps(app, {6, 7}, hooks);
    window.setGutterMarginTypes();
    runLoaderSteps(app, {8}, hooks);
    app.vocabulary = prepareVocabulary(app.languageData);
}

int readSkinNumber(const DataDir& dir) {
    const std::int32_t number = toInteger(readTableFile(dir, gbk::kSkinNumberFile));
    // Anything outside 0..64 becomes the plain look 0. For example, a stored 65 or -3 gives 0, and
    // 64 stays 64.
    return number >= 0 && number <= 64 ? number : 0;
}

AppState& globalState() {
    // Created lazily, so the first caller builds it. After releaseGlobalState, the next call
    // builds a fresh one.
    if (!processState) processState = std::make_unique<AppState>();
    return *processState;
}

void releaseGlobalState() { processState.reset(); }

}  // namespace lorvex
