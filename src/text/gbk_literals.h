// The program's fixed GBK texts, in one place.
//
// Source files are UTF-8 but the program works on GBK bytes, so every fixed
// text that meets program text is written here as its GBK bytes, with the
// characters it stands for beside it. A test checks each against a GB18030
// conversion of the characters.
#pragma once

#include <string_view>

namespace lorvex::gbk {

// Fixed marker and separator texts.
// ｜: field separator of the table files
inline constexpr std::string_view kFieldBar = "\xA3\xFC";
// CR LF: line separator of the table files
inline constexpr std::string_view kLineBreak = "\x0D\x0A";
// ◆，■，★，△，▽，○，◇，□，☆，卍，♀，※，∷，▂，▃，▄，▅，▆，▋，▍，▎，▏，: the 22 marker symbols, each followed by a full-width comma
inline constexpr std::string_view kMarkerSymbolList = "\xA1\xF4\xA3\xAC\xA1\xF6\xA3\xAC\xA1\xEF\xA3\xAC\xA1\xF7\xA3\xAC\xA8\x8C\xA3\xAC\xA1\xF0\xA3\xAC\xA1\xF3\xA3\xAC\xA1\xF5\xA3\xAC\xA1\xEE\xA3\xAC\x85" "d\xA3\xAC\xA1\xE2\xA3\xAC\xA1\xF9\xA3\xAC\xA1\xCB\xA3\xAC\xA8y\xA3\xAC\xA8z\xA3\xAC\xA8{\xA3\xAC\xA8|\xA3\xAC\xA8}\xA3\xAC\xA8\x83\xA3\xAC\xA8\x85\xA3\xAC\xA8\x86\xA3\xAC\xA8\x87\xA3\xAC";
// ，
inline constexpr std::string_view kFullWidthComma = "\xA3\xAC";
// ★: encloses letter runs of dictionary keys
inline constexpr std::string_view kLetterMark = "\xA1\xEF";
// △: encloses the Chinese words of dictionary values
inline constexpr std::string_view kWordMark = "\xA1\xF7";
// ．．．: separates the fragments of a multi-fragment command
inline constexpr std::string_view kFragmentSeparator = "\xA3\xAE\xA3\xAE\xA3\xAE";
// ．ｈｕａｎｈａｎｇ．: stands for a line break inside a template line
inline constexpr std::string_view kTemplateLineBreak = "\xA3\xAE\xA3\xE8\xA3\xF5\xA3\xE1\xA3\xEE\xA3\xE8\xA3\xE1\xA3\xEE\xA3\xE7\xA3\xAE";

// Data file names, relative to the data directory.
// /实体对应.txt
inline constexpr std::string_view kEntityFile = "/\xCA\xB5\xCC\xE5\xB6\xD4\xD3\xA6.txt";
// /软件信息/h反.txt
inline constexpr std::string_view kHtmlDictionaryFile = "/\xC8\xED\xBC\xFE\xD0\xC5\xCF\xA2/h\xB7\xB4.txt";
// /软件信息/c反.txt
inline constexpr std::string_view kCssDictionaryFile = "/\xC8\xED\xBC\xFE\xD0\xC5\xCF\xA2/c\xB7\xB4.txt";
// /软件信息/j反.txt
inline constexpr std::string_view kJsDictionaryFile = "/\xC8\xED\xBC\xFE\xD0\xC5\xCF\xA2/j\xB7\xB4.txt";
// /czz.txt
inline constexpr std::string_view kCssTermFile = "/czz.txt";
// /htzz.txt
inline constexpr std::string_view kHtmlTermFile = "/htzz.txt";
// /软件信息/html.txt
inline constexpr std::string_view kHtmlKeywordFile = "/\xC8\xED\xBC\xFE\xD0\xC5\xCF\xA2/html.txt";
// /软件信息/CSS.txt
inline constexpr std::string_view kCssKeywordFile = "/\xC8\xED\xBC\xFE\xD0\xC5\xCF\xA2/CSS.txt";
// /软件信息/JS.txt
inline constexpr std::string_view kJsKeywordFile = "/\xC8\xED\xBC\xFE\xD0\xC5\xCF\xA2/JS.txt";
// /树型框函数提示文件1.txt
inline constexpr std::string_view kHintFile = "/\xCA\xF7\xD0\xCD\xBF\xF2\xBA\xAF\xCA\xFD\xCC\xE1\xCA\xBE\xCE\xC4\xBC\xFE" "1.txt";
// /树型框项目
inline constexpr std::string_view kAllTreeFile = "/\xCA\xF7\xD0\xCD\xBF\xF2\xCF\xEE\xC4\xBF";
// /html项目
inline constexpr std::string_view kHtmlTreeFile = "/html\xCF\xEE\xC4\xBF";
// /css项目
inline constexpr std::string_view kCssTreeFile = "/css\xCF\xEE\xC4\xBF";
// /js项目
inline constexpr std::string_view kJsTreeFile = "/js\xCF\xEE\xC4\xBF";
// /JS模板a.txt
inline constexpr std::string_view kTemplateFileA = "/JS\xC4\xA3\xB0\xE5" "a.txt";
// /JS模板b.txt
inline constexpr std::string_view kTemplateFileB = "/JS\xC4\xA3\xB0\xE5" "b.txt";
// /JS模板c.txt
inline constexpr std::string_view kTemplateFileC = "/JS\xC4\xA3\xB0\xE5" "c.txt";
// /皮肤位置.txt
inline constexpr std::string_view kSkinNumberFile = "/\xC6\xA4\xB7\xF4\xCE\xBB\xD6\xC3.txt";

// Fixed texts of the editor and the shell.
// 宋体: the editors' font
inline constexpr std::string_view kSongTypeface = "\xCB\xCE\xCC\xE5";
// wei: the document kind before any document is linked
inline constexpr std::string_view kDocumentKindNone = "wei";

// Fixed texts of the command manual.
// 寻找中文命令: the command search caption on the tab 全部手册
inline constexpr std::string_view kSearchAllCommands = "\xD1\xB0\xD5\xD2\xD6\xD0\xCE\xC4\xC3\xFC\xC1\xEE";
// 寻找html命令: on the tab html手册
inline constexpr std::string_view kSearchHtmlCommands = "\xD1\xB0\xD5\xD2html\xC3\xFC\xC1\xEE";
// 寻找CSS命令: on the tab css手册
inline constexpr std::string_view kSearchCssCommands = "\xD1\xB0\xD5\xD2" "CSS\xC3\xFC\xC1\xEE";
// 寻找javascript命令: on the tab javascript手册
inline constexpr std::string_view kSearchJsCommands = "\xD1\xB0\xD5\xD2javascript\xC3\xFC\xC1\xEE";
// （  JS  ）: the result label of a JavaScript command (ten bytes, as the next two)
inline constexpr std::string_view kScriptCommandLabel = "\xA3\xA8  JS  \xA3\xA9";
// （ CSS  ）: the result label of a CSS term
inline constexpr std::string_view kStyleCommandLabel = "\xA3\xA8 CSS  \xA3\xA9";
// （ HTML ）: the result label of an HTML term
inline constexpr std::string_view kPageCommandLabel = "\xA3\xA8 HTML \xA3\xA9";

// Fixed texts of the translators.
// ▽: stands where a held script block, tag or style block goes back
inline constexpr std::string_view kHeldBlockMark = "\xA8\x8C";
// ○: stands where a held style-attribute tail goes back
inline constexpr std::string_view kStyleTailMark = "\xA1\xF0";
// ◇: stands where a held quoted value goes back
inline constexpr std::string_view kQuotedValueMark = "\xA1\xF3";
// □: stands where a held selector or verbatim span goes back
inline constexpr std::string_view kSlotMark = "\xA1\xF5";
// ◆: brackets the number of a held script literal or name
inline constexpr std::string_view kLiteralSlot = "\xA1\xF4";
// </scoooript>: ends every script body in the text handed to the core
inline constexpr std::string_view kScriptBodySeparator = "</scoooript>";
// ☆: marks an outside part of a page that had no script body
inline constexpr std::string_view kWhiteStar = "\xA1\xEE";
// 牙但操是尖: hides an unmatched opening delimiter while segments are held out
inline constexpr std::string_view kHoldMarker = "\xD1\xC0\xB5\xAB\xB2\xD9\xCA\xC7\xBC\xE2";
// 注释：: starts a Chinese comment
inline constexpr std::string_view kCommentStart = "\xD7\xA2\xCA\xCD\xA3\xBA";
// 。。。: ends a Chinese comment
inline constexpr std::string_view kCommentEnd = "\xA1\xA3\xA1\xA3\xA1\xA3";
// 客户脚本: the script element
inline constexpr std::string_view kScriptWord = "\xBF\xCD\xBB\xA7\xBD\xC5\xB1\xBE";
// 样式: the style attribute
inline constexpr std::string_view kStyleWord = "\xD1\xF9\xCA\xBD";
// 样式表: a style sheet (the value 关系="样式表"), not the style attribute
inline constexpr std::string_view kStyleSheetWord = "\xD1\xF9\xCA\xBD\xB1\xED";
// ：
inline constexpr std::string_view kFullWidthColon = "\xA3\xBA";
// ；
inline constexpr std::string_view kFullWidthSemicolon = "\xA3\xBB";
// ‖︴: the caret marker
inline constexpr std::string_view kCaretMarker = "\xA1\xAC\xA6\xF5";
// 《: written form of "<"
inline constexpr std::string_view kOpenTitleMark = "\xA1\xB6";
// 》: written form of ">"
inline constexpr std::string_view kCloseTitleMark = "\xA1\xB7";
// 《《》: a literal 《
inline constexpr std::string_view kLiteralOpenTitleMark = "\xA1\xB6\xA1\xB6\xA1\xB7";
// 《》》: a literal 》
inline constexpr std::string_view kLiteralCloseTitleMark = "\xA1\xB6\xA1\xB7\xA1\xB7";
// 《。: written form of "</"
inline constexpr std::string_view kEndTagOpening = "\xA1\xB6\xA1\xA3";
// 。》: written form of "/>"
inline constexpr std::string_view kEmptyTagClosing = "\xA1\xA3\xA1\xB7";
// II前书名号II: carries a literal 《 through a run
inline constexpr std::string_view kOpenTitleGuard = "II\xC7\xB0\xCA\xE9\xC3\xFB\xBA\xC5II";
// II后书名号II: carries a literal 》 through a run
inline constexpr std::string_view kCloseTitleGuard = "II\xBA\xF3\xCA\xE9\xC3\xFB\xBA\xC5II";

}  // namespace lorvex::gbk
