#include "langdata/dictionaries.h"

#include "text/gbk_literals.h"

namespace lorvex {

Text wrapLetterRuns(TextView text) {
    static const TextList letters =
        split("q,w,e,r,t,u,i,o,p,a,s,d,f,g,h,j,k,l,z,x,c,v,b,n,m,y,"
              "Q,W,E,R,T,U,I,O,P,A,S,D,F,G,H,J,K,L,Z,X,C,V,B,N,M,Y");
    Text wrapped(text);
    for (const Text& letter : letters) {
        wrapped = replace(wrapped, letter, concat(gbk::kLetterMark, letter, gbk::kLetterMark));
    }
    return replace(wrapped, concat(gbk::kLetterMark, gbk::kLetterMark));
}

std::vector<DictionaryEntry> loadDictionary(const LanguageData& data, const DataDir& dir, TextView relativeName) {
    const auto pairs = orderByKeyLength(readFieldPairs(dir, relativeName),
                                        [](const FieldPair& p) -> const Text& { return p.first; },
                                        KeyOrder::Descending);
    const Text& mark = data.markerSymbols[3];  // "△"
    std::vector<DictionaryEntry> entries;
    entries.reserve(pairs.size());
    for (const FieldPair& p : pairs) entries.push_back({concat(mark, p.second, mark), wrapLetterRuns(p.first)});
    return entries;
}

void loadEntityTable(LanguageData& data, const DataDir& dir) {
    data.entityNames.clear();
    data.entityValues.clear();
    for (FieldPair& p : readFieldPairs(dir, gbk::kEntityFile)) {
        data.entityNames.push_back(std::move(p.first));
        data.entityValues.push_back(std::move(p.second));
    }
}

namespace {

void loadTermTable(const DataDir& dir, TextView relativeName, TextList& keys, TextList& values) {
    keys.clear();
    values.clear();
    const auto pairs = orderByKeyLength(readFieldPairs(dir, relativeName),
                                        [](const FieldPair& p) -> const Text& { return p.first; },
                                        KeyOrder::Descending);
    for (const FieldPair& p : pairs) {
        keys.push_back(p.first);
        values.push_back(p.second);
    }
}

}  // namespace

void loadTermTables(LanguageData& data, const DataDir& dir) {
    loadTermTable(dir, gbk::kCssTermFile, data.cssTermKeys, data.cssTermValues);
    loadTermTable(dir, gbk::kHtmlTermFile, data.htmlTermKeys, data.htmlTermValues);
}

void loadEnglishToChineseDictionaries(LanguageData& data, const DataDir& dir) {
    data.htmlToChinese = loadDictionary(data, dir, gbk::kHtmlDictionaryFile);
    data.cssToChinese = loadDictionary(data, dir, gbk::kCssDictionaryFile);
    data.jsToChinese = loadDictionary(data, dir, gbk::kJsDictionaryFile);
}

}  // namespace lorvex
