#include "app/main_window.h"
#include "app/startup.h"
#include "platform/web_engine_view.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdlib>

namespace lorvex {

int runApplication(int argc, char** argv) {
    AppState& app = globalState();
    app.dataDir = executableDirectory();
    std::atexit(releaseGlobalState);

    prepareWebEngine();
    QApplication application(argc, argv);
    // Every skin is a palette of this style; the plain look is its own.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    MainWindow window(app);
    onMainWindowCreated(app, window);
    window.show();
    QApplication::exec();
    return 0;
}

}  // namespace lorvex
