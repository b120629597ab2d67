// Start-up, global state and shutdown.
#pragma once

#include "app/app_state.h"

namespace lorvex {

// What the start-up sequence asks of the main window, in the order it asks.
class StartupServices {
public:
    virtual ~StartupServices() = default;
    virtual void fillSkinNameTable() = 0;
    virtual void configureGutterEditor() = 0;
    virtual void registerDropTarget() = 0;
    virtual void applyMainEditorStyles() = 0;
    virtual void applySkin(int skinNumber) = 0;
    virtual void showManualTree(TextView treeItemData) = 0;
    virtual void setGutterMarginTypes() = 0;
};

// The start-up sequence: flags, editor set-up and the eight loader steps with
// the skin and gutter steps in between. Runs once, when the main window's
// controls exist and before any input or timer tick; shows no message.
void onMainWindowCreated(AppState& app, StartupServices& window);

// The skin number saved in the data directory, or 0 when there is none.
int readSkinNumber(const DataDir& dir);

// The process-wide state, between runApplication's start and exit.
AppState& globalState();

// Releases the process-wide state; writes nothing.
void releaseGlobalState();

// The program: state, main window, message loop. Returns 0 when the main
// window has been closed.
int runApplication(int argc, char** argv);

}  // namespace lorvex
