// Real-world code nobody here wrote: pages, scripts and style sheets from
// the Debian packages that "scripts/install-deps.sh @bench" installs (a test
// page, demo apps of Backbone, Vue, jQuery UI and Bootstrap, normalize.css).
// The translation benchmark times the translators on it and the
// differential test compares them with the reference on it.
#pragma once

#include "translate/document_pipeline.h"

#include <string>
#include <vector>

namespace lorvex::testing {

// The files of one kind of document, in a fixed order.
const std::vector<std::string>& realCorpusFiles(DocumentKind kind);

struct RealCorpusText {
    Text english;         // the files one after another, as GBK
    std::string missing;  // the first file that could not be read, or empty
};

RealCorpusText readRealCorpus(DocumentKind kind);

}  // namespace lorvex::testing
