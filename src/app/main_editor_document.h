// The main editor as the document links see it.
#pragma once

#include "documents/document_link.h"
#include "editor/editor_facade.h"

namespace lorvex {

class MainEditorDocument : public DocumentEditor {
public:
    explicit MainEditorDocument(EditorFacade& editor) : editor_(editor) {}

    Text text() const override { return editor_.getText(); }
    void replaceText(TextView text) override;
    bool isComposing() const override { return editor_.isComposing(); }
    std::uint64_t revision() const override { return editor_.modificationCount(); }

private:
    EditorFacade& editor_;
};

}  // namespace lorvex
