// Helpers for the tests of the shipped vocabulary: the generated data set,
// the reference name lists, the term tables applied as the engine applies
// them, and a syntax check of scripts by node.
#pragma once

#include "langdata/language_data.h"
#include "translate/prepared_vocabulary.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lorvex::testing {

// The data files written by lorvex-datagen beside the executables, loaded once.
const LanguageData& shippedData();
// The same, prepared for the translators.
const PreparedVocabulary& shippedVocabulary();

// A UTF-8 file of the source tree (path relative to the top directory).
std::string readSourceFile(const std::string& relativePath);

// The names of a reference list under tests/vocab/reference: one per line,
// "#" comments; "element: a b c" lines give their attributes.
std::vector<std::string> referenceNames(const std::string& listName);

// The Chinese word of a dictionary value ("△" word "△").
Text chineseWord(const DictionaryEntry& entry);
// The English text of a dictionary key, the "★" of its letter runs removed.
Text englishName(const DictionaryEntry& entry);
std::set<std::string> englishNames(const std::vector<DictionaryEntry>& dictionary);

// Every key of a term table replaced by `before` + value + `after`, in table
// order, as the page pipeline does.
Text applyTerms(TextView text, const TextList& keys, const TextList& values, TextView before = "",
                TextView after = "");

bool hasDoubleByteCharacter(TextView text);

// Code with its white space made canonical: runs of white space become one
// space, kept only between two characters that could join into one word.
std::string canonicalCode(const std::string& code);

// The program of that name on PATH, or the empty text when there is none.
std::string findOnPath(const std::string& program);

// node --check on a UTF-8 script (or module): "" when the code parses,
// otherwise node's error output. A node that is not on PATH or cannot be
// started is an error too, so a missing tool fails the test.
std::string nodeSyntaxError(const std::string& utf8Code, bool module = false);

struct Rendering {
    std::string dom;
    std::string consoleErrors;  // lines reporting an uncaught error
};

// Loads the page in headless Chromium from a scratch folder (with any side
// files, name and content) and returns the document as the browser left it
// after two seconds of virtual time.
Rendering renderWith(const std::string& chromium, const std::string& page,
                     const std::vector<std::pair<std::string, std::string>>& sideFiles = {});

// The fields of hint entry `number` (1-based), split at "■".
TextList hintFields(std::size_t number);

}  // namespace lorvex::testing
