// A small vocabulary for the fuzz targets and the translator benchmark, and the split of a fuzz input into
// a command template written by the fuzzer and the text to translate.
#pragma once

#include "langdata/command_tables.h"
#include "langdata/dictionaries.h"
#include "langdata/language_data.h"
#include "text/encoding.h"
#include "translate/prepared_vocabulary.h"

#include <cstddef>
#include <cstdint>

namespace lorvex::fuzz {

inline TextList gbkList(std::initializer_list<const char*> utf8) {
    TextList list;
    for (const char* text : utf8) list.push_back(utf8ToGbk(text));
    return list;
}

inline std::vector<DictionaryEntry> dictionary(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::vector<DictionaryEntry> result;
    for (const auto& [english, chinese] : entries)
        result.push_back({utf8ToGbk(std::string("△") + chinese + "△"), wrapLetterRuns(english)});
    return result;
}

inline LanguageData fuzzVocabulary() {
    LanguageData data;
    data.markerSymbols = buildMarkerSymbols();
    data.jsToChinese = dictionary({{"document.write", "输出"}, {"var", "变量"}, {"if", "如果"}});
    data.htmlToChinese = dictionary({{"type=\"text\"", "文本框"}, {"script", "客户脚本"}, {"style", "样式"},
                                     {"href", "地址"}, {"div", "块"}, {"a", "链接"}});
    data.cssToChinese = dictionary({{"color", "颜色"}, {"red", "红"}, {"p", "段落"}});
    data.htmlTermKeys = gbkList({"客户脚本", "段落", "链接", "地址"});
    data.htmlTermValues = gbkList({"script", "p", "a", "href"});
    data.cssTermKeys = gbkList({"颜色", "红"});
    data.cssTermValues = gbkList({"color", "red"});
    data.entityNames = gbkList({"空格", ""});
    data.entityValues = gbkList({"&nbsp;", "x"});
    data.commandTableA = buildCommandTable(
        utf8ToGbk("若．．．则．．．结束｜if (.1.) {.2.}\r\n调用．．．用．．．止｜.1.(.2.)｜2｜甲｜{{*{1}*}}\r\n弹出｜alert\r\n"),
        false);
    data.commandTableB = buildCommandTable(utf8ToGbk("显示｜show\r\n显示框｜box\r\n循环．．．次｜for(.1.)\r\n"), true);
    data.commandTableC = buildCommandTable(utf8ToGbk("变量｜var\r\n"), false);
    return data;
}

// Input up to its first NUL byte is a template for command table A, written
// by the fuzzer; the rest is the text. Without a NUL the fixed tables serve.
struct FuzzInput {
    Text templateText;
    Text text;
    bool hasTemplate = false;
};

inline FuzzInput splitFuzzInput(const std::uint8_t* bytes, std::size_t size) {
    const Text all(reinterpret_cast<const char*>(bytes), size);
    const std::size_t nul = all.find('\0');
    if (nul == Text::npos) return {{}, all, false};
    return {all.substr(0, nul), all.substr(nul + 1), true};
}

// The fixed vocabulary, prepared once, or the fixed one with command table A
// from the input's template, prepared for this input alone.
inline std::shared_ptr<const PreparedVocabulary> vocabularyFor(const FuzzInput& input) {
    static const LanguageData fixed = fuzzVocabulary();
    static const std::shared_ptr<const PreparedVocabulary> prepared = prepareVocabulary(fixed);
    if (!input.hasTemplate) return prepared;
    LanguageData data = fixed;
    data.commandTableA = buildCommandTable(input.templateText, false);
    return prepareVocabulary(data);
}

}  // namespace lorvex::fuzz
