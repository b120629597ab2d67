// The generated-code window: the English code the engine made from the main
// editor's document, to read and copy while writing. It refreshes every
// second while the user works elsewhere, and only when a newer result came.
#pragma once

#include "app/secondary_window.h"
#include "text/gbk_text.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;

namespace lorvex {

class ScintillaEditor;

inline constexpr int kCodeRefreshPeriodMs = 1000;

// The English of the engine's last completed run, and that run's number.
struct GeneratedCode {
    std::uint64_t sequence = 0;
    std::shared_ptr<const Text> english;  // null before the first run
};

class CodeWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    using Published = std::function<GeneratedCode()>;

    CodeWindow(Published published, QWidget* owner);

    QCheckBox* onTopBox() const { return onTopBox_; }
    ScintillaEditor* codeBox() const { return codeBox_; }

    // The refresh timer's tick.
    void refreshGeneratedCode() { refresh(); }

protected:
    void refresh() override;

private:
    Published published_;
    QCheckBox* onTopBox_;
    ScintillaEditor* codeBox_;
    std::optional<std::uint64_t> shownSequence_;
};

}  // namespace lorvex
