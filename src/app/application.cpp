#include "app/main_window.h"
#include "app/startup.h"
#include "documents/program_files.h"
#include "langdata/data_location.h"
#include "platform/web_engine_view.h"
#include "text/encoding.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdlib>

namespace lorvex {

int runApplication(int argc, char** argv) {
    AppState& app = globalState();
    app.dataDir = programDataDirectory();
    std::atexit(releaseGlobalState);

    prepareWebEngine();
    QApplication application(argc, argv);
    // Every skin is a palette of this style; the plain look is its own.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    MainWindow window(app);
    onMainWindowCreated(app, window);
    app.documents.setProgramFiles(programFiles(app.dataDir));
    window.show();
    // lorvex [FILE...]: each file opened in turn, as if chosen in the open
    // dialog. QApplication has taken its own options out of argv.
    TextList paths;
    for (int i = 1; i < argc; ++i) paths.push_back(utf8ToGbk(argv[i]));
    window.openDocuments(paths);
    QApplication::exec();
    return 0;
}

}  // namespace lorvex
