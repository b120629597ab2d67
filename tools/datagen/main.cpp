// lorvex-datagen MASTERS_DIR DATA_DIR
//
// Writes every vocabulary data file of the program into DATA_DIR from the
// UTF-8 masters html.txt, css.txt, js.txt and entities.txt in MASTERS_DIR.
// A fault in a master stops the build with a message naming its line.
#include "datagen/outputs.h"
#include "text/gbk_literals.h"

#include <iostream>

namespace lorvex::datagen {
namespace {

// The manual's hint numbering is fixed by the program: JavaScript items take
// hint entries 1 to 881, CSS items 882 to 978, HTML items follow.
constexpr std::size_t kJsManualItems = 881;
constexpr std::size_t kCssManualItems = 97;

void requireItemCount(const Manual& manual, std::size_t expected, const std::string& language) {
    if (manual.itemCount != expected)
        throw MasterError(language + " manual has " + std::to_string(manual.itemCount) + " items, the program needs " +
                          std::to_string(expected));
}

Master readChecked(const std::filesystem::path& dir, const std::string& name) {
    Master master = readMaster(dir / name);
    checkOneWordPerName(master, name);
    return master;
}

DataFiles generate(const std::filesystem::path& masters) {
    const Master html = readChecked(masters, "html.txt");
    const Master css = readChecked(masters, "css.txt");
    const Master js = readChecked(masters, "js.txt");
    const Master entities = readChecked(masters, "entities.txt");

    const Manual jsManual = buildManual(js), cssManual = buildManual(css), htmlManual = buildManual(html);
    requireItemCount(jsManual, kJsManualItems, "js.txt");
    requireItemCount(cssManual, kCssManualItems, "css.txt");

    DataFiles files;
    files[Text(gbk::kHtmlDictionaryFile)] = dictionaryFile(html);
    files[Text(gbk::kCssDictionaryFile)] = dictionaryFile(css);
    files[Text(gbk::kJsDictionaryFile)] = dictionaryFile(js);
    files[Text(gbk::kHtmlTermFile)] = termFile(html);
    files[Text(gbk::kCssTermFile)] = termFile(css);
    files[Text(gbk::kEntityFile)] = entityFile(entities);
    files[Text(gbk::kHtmlKeywordFile)] = keywordFile(html);
    files[Text(gbk::kCssKeywordFile)] = keywordFile(css);
    files[Text(gbk::kJsKeywordFile)] = keywordFile(js);
    files[Text(gbk::kTemplateFileA)] = templateFile(js, 'A');
    files[Text(gbk::kTemplateFileB)] = templateFile(js, 'B');
    files[Text(gbk::kTemplateFileC)] = templateFile(js, 'C');
    files[Text(gbk::kHintFile)] = hintFile({&jsManual, &cssManual, &htmlManual});
    files[Text(gbk::kJsTreeFile)] = jsManual.tree;
    files[Text(gbk::kCssTreeFile)] = cssManual.tree;
    files[Text(gbk::kHtmlTreeFile)] = htmlManual.tree;
    files[Text(gbk::kAllTreeFile)] = jsManual.tree + cssManual.tree + htmlManual.tree;
    return files;
}

}  // namespace
}  // namespace lorvex::datagen

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lorvex-datagen MASTERS_DIR DATA_DIR\n";
        return 2;
    }
    try {
        lorvex::datagen::writeDataFiles(lorvex::datagen::generate(argv[1]), argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "lorvex-datagen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
