// What the change tick costs the user-interface thread on a 1 MiB document:
// when nothing changed (every 200 ms while the user reads) and right after a
// keystroke (the text is copied for the engine, which converts it).
#include "editor/change_tick.h"
#include "editor/editor_config.h"
#include "platform/scintilla_editor.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lorvex;

// 如果 (x > 1) { 弹出("你好"); } / 这是一段中文文字。
Text megabyteDocument() {
    const Text line = "\xC8\xE7\xB9\xFB (x > 1) { \xB5\xAF\xB3\xF6(\"\xC4\xE3\xBA\xC3\"); }\r\n"
                      "\xD5\xE2\xCA\xC7\xD2\xBB\xB6\xCE\xD6\xD0\xCE\xC4\xCE\xC4\xD7\xD6\xA1\xA3\r\n";
    Text t;
    while (t.size() < (1u << 20)) t += line;
    return t;
}

struct Setup {
    ScintillaEditor editor{kMainEditorDesign};
    // The engine translates nothing: only the tick's own cost is measured.
    Engine engine{[](const Snapshot&) { return Translation{}; }, [](const Snapshot&, const Translation&) {}, [] {}};
    ChangeTick tick{editor, engine};
    Setup() {
        editor.setText(megabyteDocument());
        editor.goToPosition(editor.length() / 2);
        tick.tick({});
    }
};

void BM_TickUnchanged(benchmark::State& state) {
    Setup s;
    for (auto _ : state) benchmark::DoNotOptimize(s.tick.tick({}));
}
BENCHMARK(BM_TickUnchanged)->Unit(benchmark::kMicrosecond);

void BM_TickAfterKeystroke(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        state.PauseTiming();
        s.editor.replaceSelection("a");
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.tick.tick({}));
    }
}
BENCHMARK(BM_TickAfterKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
