// Keystroke-to-paint latency of the real main window: a timer thread posts
// key presses to the end of a document made of the examples, each followed
// by the query of the text around the caret that an input method makes
// after every key of a composition, and each is timed from its posting to
// the end of the next paint of the editor. Every timer of the window runs as
// in use (highlighting switched off by stopping its timer for the "off"
// runs).
// Reported per run: latency median, 95th percentile and worst, the CPU time
// of the whole process per keystroke (all threads) and of the user-interface
// thread alone, the CPU share while idle afterwards, and with highlighting
// on the user-interface thread's CPU time per highlight tick.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise
// (QT_QPA_PLATFORM=xcb under xvfb-run for an X server). For trying the
// component's settings, LORVEX_BENCH_MESSAGES="message:wParam:lParam,..."
// sends messages to the main editor before typing, and LORVEX_BENCH_STOP=
// "gutter,caret,search" stops those timers.
#include "example_page.h"

#include "app/main_window.h"
#include "app/startup.h"
#include "platform/scintilla_editor.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace lorvex;
using Clock = std::chrono::steady_clock;

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
double uiThreadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// Times the end of every paint of a widget and matches it to the keys
// posted before it.
class PaintClock : public QObject {
public:
    void posted(Clock::time_point at) {
        std::lock_guard lock(mutex_);
        waiting_.push_back(at);
    }
    std::vector<double> latenciesMs() const {
        std::lock_guard lock(mutex_);
        return done_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || inside_) return false;
        inside_ = true;
        QApplication::sendEvent(watched, event);  // the paint itself
        inside_ = false;
        const Clock::time_point end = Clock::now();
        std::lock_guard lock(mutex_);
        for (const Clock::time_point at : waiting_) done_.push_back(std::chrono::duration<double, std::milli>(end - at).count());
        waiting_.clear();
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> waiting_;
    std::vector<double> done_;
    bool inside_ = false;
};

// The user-interface thread's CPU time of each tick of a timer, in ms.
class TickClock : public QObject {
public:
    std::vector<double> ticksMs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Timer || inside_) return false;
        inside_ = true;
        const double before = uiThreadCpuSeconds();
        QApplication::sendEvent(watched, event);  // the tick itself
        ticksMs.push_back((uiThreadCpuSeconds() - before) * 1000.0);
        inside_ = false;
        return true;
    }

private:
    bool inside_ = false;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Waits in the event loop, without spinning, so idle time costs no CPU.
void runEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// What an input method asks the focused editor after each key.
int queryAroundCaret(QWidget& editor) {
    QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition | Qt::ImAnchorPosition);
    QCoreApplication::sendEvent(&editor, &query);
    return static_cast<int>(query.value(Qt::ImSurroundingText).toString().size()) +
           query.value(Qt::ImCursorPosition).toInt();
}

// Arguments: document size in bytes, highlighting on (1) or off (0).
void BM_KeystrokeToPaint(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const bool highlighting = state.range(1) != 0;
    constexpr int kKeys = 120;
    constexpr auto kGap = std::chrono::milliseconds(40);

    AppState app;
    app.dataDir = LORVEX_DATA_DIR;
    MainWindow window(app);
    onMainWindowCreated(app, window);
    window.show();
    ScintillaEditor& editor = *window.controls().mainEditor;
    editor.setText(bench::examplePage(size));
    editor.goToPosition(editor.length());
    editor.setFocus();
    if (!highlighting) window.timers().highlight->stop();
    const MainWindow::Timers& timers = window.timers();
    const std::pair<const char*, QTimer*> named[] = {{"gutter", timers.gutter}, {"caret", timers.caret},
                                                      {"search", timers.search}, {"change", timers.change},
                                                      {"documentSync", timers.documentSync}};
    for (const QString& name : qEnvironmentVariable("LORVEX_BENCH_STOP").split(u',', Qt::SkipEmptyParts)) {
        for (const auto& [timerName, timer] : named) {
            if (name == QLatin1String(timerName)) timer->stop();
        }
    }
    for (const QString& m : qEnvironmentVariable("LORVEX_BENCH_MESSAGES").split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = m.split(u':');
        editor.SendScintilla(parts.value(0).toUInt(), parts.value(1).toULong(), parts.value(2).toLong());
    }
    runEventLoopFor(std::chrono::milliseconds(1500));  // first styling, gutter copy, engine run

    // The first key event makes Qt's keyboard device, a QObject of the
    // application: made here, not on the typist's thread.
    QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    PaintClock clock;
    editor.viewport()->installEventFilter(&clock);
    TickClock highlightTicks;
    timers.highlight->installEventFilter(&highlightTicks);
    for (auto _ : state) {
        QEventLoop typing;
        const double cpuBefore = processCpuSeconds(), uiBefore = uiThreadCpuSeconds();
        std::thread typist([&] {
            for (int i = 0; i < kKeys; ++i) {
                std::this_thread::sleep_for(kGap);
                const QString letter(QChar(u'a' + i % 26));
                clock.posted(Clock::now());
                QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, letter));
                QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, letter));
                QMetaObject::invokeMethod(&editor, [&editor] { queryAroundCaret(editor); }, Qt::QueuedConnection);
            }
            QMetaObject::invokeMethod(&typing, &QEventLoop::quit, Qt::QueuedConnection);
        });
        typing.exec();
        typist.join();
        // The engine's run for the last keys belongs to the typing.
        runEventLoopFor(std::chrono::milliseconds(1000));
        const double cpuTyping = processCpuSeconds() - cpuBefore, uiTyping = uiThreadCpuSeconds() - uiBefore;
        const double idleBefore = processCpuSeconds();
        runEventLoopFor(std::chrono::milliseconds(3000));
        const double idle = processCpuSeconds() - idleBefore;

        const std::vector<double> ms = clock.latenciesMs();
        state.counters["p50_ms"] = percentile(ms, 0.5);
        state.counters["p95_ms"] = percentile(ms, 0.95);
        state.counters["max_ms"] = percentile(ms, 1.0);
        state.counters["cpu_ms_per_key"] = cpuTyping * 1000.0 / kKeys;
        state.counters["ui_cpu_ms_per_key"] = uiTyping * 1000.0 / kKeys;
        state.counters["idle_cpu_pct"] = idle / 3.0 * 100.0;
        state.counters["keys_painted"] = static_cast<double>(ms.size());
        if (highlighting) {
            state.counters["tick_cpu_p50_ms"] = percentile(highlightTicks.ticksMs, 0.5);
            state.counters["tick_cpu_max_ms"] = percentile(highlightTicks.ticksMs, 1.0);
        }
    }
    editor.viewport()->removeEventFilter(&clock);
}
BENCHMARK(BM_KeystrokeToPaint)
    ->ArgsProduct({{1 << 10, 1 << 20}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The query alone at the end of the 1 MiB document, as it is and with its
// blank lines taken out: the facade's answer (the caret's line) and the
// component's own (the caret's paragraph, up to the last blank line).
class QueriedEditor : public ScintillaEditor {
public:
    QueriedEditor() : ScintillaEditor(kMainEditorDesign) {}
    QVariant componentAnswer(Qt::InputMethodQuery query) const { return QsciScintillaBase::inputMethodQuery(query); }
};

Text withoutBlankLines(Text text) {
    for (std::size_t at = text.find("\r\n\r\n"); at != Text::npos; at = text.find("\r\n\r\n", at)) text.erase(at, 2);
    return text;
}

// Arguments: the facade (0) or the component (1); blank lines kept (0) or
// taken out (1).
void BM_InputMethodQuery(benchmark::State& state) {
    QueriedEditor editor;
    const Text page = bench::examplePage(1 << 20);
    editor.setText(state.range(1) == 0 ? page : withoutBlankLines(page));
    editor.goToPosition(editor.length() - 2);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(queryAroundCaret(editor));
        } else {
            for (const auto query : {Qt::ImSurroundingText, Qt::ImCursorPosition, Qt::ImAnchorPosition}) {
                benchmark::DoNotOptimize(editor.componentAnswer(query));
            }
        }
    }
}
BENCHMARK(BM_InputMethodQuery)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
