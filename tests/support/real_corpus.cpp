/*
 * Gives a fixed, ordered list of installed documentation files for each document kind and reads
 * them into one GBK text. realCorpusFiles builds a function-local static map on its first call and
 * returns references into it. readRealCorpus walks that list in order, converting each file's
 * bytes to GBK and appending them. It stops at the first file it cannot open and reports that file
 * in missing.
 */
#include "support/real_corpus.h"

#include "text/encoding.h"

#include <fstream>
#include <map>
#include <sstream>

namespace lorvex::testing {

const std::vector<std::string>& realCorpusFiles(DocumentKind kind) {
    // Built once, on the first call; the references returned stay valid for the rest of the
    // program.
    static const std::map<DocumentKind, std::vector<std::string>> files = {
        {DocumentKind::WebPage,
         {"/usr/share/doc/node-normalize.css/examples/test.html",
          "/usr/share/doc/libjs-backbone/examples/todos/index.html",
          "/usr/share/doc/libjs-vue/examples/modal/index.html",
          "/usr/share/doc/libjs-vue/examples/tree/index.html",
          "/usr/share/doc/libjs-jquery-ui-docs/examples/autocomplete/combobox.html",
          "/usr/share/doc/libjs-jquery-ui-docs/examples/dialog/modal-form.html",
          "/usr/share/doc/libjs-jquery-ui-docs/examples/droppable/photo-manager.html",
          "/usr/share/doc/libjs-bootstrap5/examples/album/index.html"}},
        {DocumentKind::Script,
         {"/usr/share/doc/libjs-backbone/examples/todos/todos.js",
          "/usr/share/doc/libjs-backbone/examples/backbone.localStorage.js",
          "/usr/share/doc/libjs-vue/examples/grid/grid.js", "/usr/share/doc/libjs-vue/examples/tree/tree.js",
          "/usr/share/doc/libjs-vue/examples/commits/app.js",
          "/usr/share/doc/libjs-bootstrap5/examples/dashboard/dashboard.js",
          "/usr/share/doc/libjs-bootstrap5/examples/checkout/form-validation.js"}},
        {DocumentKind::StyleSheet,
         {"/usr/share/nodejs/normalize.css/normalize.css",
          "/usr/share/doc/libjs-backbone/examples/todos/todos.css",
          "/usr/share/doc/libjs-vue/examples/grid/style.css", "/usr/share/doc/libjs-vue/examples/modal/style.css",
          "/usr/share/doc/libjs-jquery-ui-docs/examples/demos.css",
          "/usr/share/doc/libjs-bootstrap5/examples/blog/blog.css",
          "/usr/share/doc/libjs-bootstrap5/examples/dashboard/dashboard.css"}},
    };
    // at throws std::out_of_range for a kind that has no entry in the map.
    return files.at(kind);
}

RealCorpusText readRealCorpus(DocumentKind kind) {
    RealCorpusText corpus;
    for (const std::string& file : realCorpusFiles(kind)) {
        std::ifstream in(file, std::ios::binary);
        // Returns early, keeping the text of the files already read in english; callers tell this
        // case apart by a non-empty missing.
        if (!in) {
            corpus.missing = file;
            return corpus;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Each file is converted on its own and appended with no separator between files.
        corpus.english += utf8ToGbk(bytes.str());
    }
    return corpus;
}

}  // namespace lorvex::testing
