/*
 * Checks that each named GBK constant holds exactly the bytes that converting its UTF-8 spelling
 * to GBK gives. The expected texts are written in UTF-8 so they stay readable here, and every row
 * is compared the same way, so one failing constant does not hide the others.
 */
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

// Each fixed GBK text is the GB18030 form of the characters it stands for.
TEST(GbkLiterals, AreTheGbkFormsOfTheirCharacters) {
    // Pairs a constant's bytes with the UTF-8 spelling it must equal after conversion; utf8 is a
    // plain C string because it only feeds utf8ToGbk and the failure message.
    struct Case { std::string_view gbk; const char* utf8; };
    // A new constant needs only a new row here: the loop below checks every row of this table.
    const Case cases[] = {
        {gbk::kFieldBar, "｜"},
        {gbk::kLineBreak, "\r\n"},
        {gbk::kMarkerSymbolList, "◆，■，★，△，▽，○，◇，□，☆，卍，♀，※，∷，▂，▃，▄，▅，▆，▋，▍，▎，▏，"},
        {gbk::kFullWidthComma, "，"},
        {gbk::kLetterMark, "★"},
        {gbk::kWordMark, "△"},
        {gbk::kFragmentSeparator, "．．．"},
        {gbk::kTemplateLineBreak, "．ｈｕａｎｈａｎｇ．"},
        {gbk::kEntityFile, "/实体对应.txt"},
        {gbk::kHtmlDictionaryFile, "/软件信息/h反.txt"},
        {gbk::kCssDictionaryFile, "/软件信息/c反.txt"},
        {gbk::kJsDictionaryFile, "/软件信息/j反.txt"},
        {gbk::kCssTermFile, "/czz.txt"},
        {gbk::kHtmlTermFile, "/htzz.txt"},
        {gbk::kHtmlKeywordFile, "/软件信息/html.txt"},
        {gbk::kCssKeywordFile, "/软件信息/CSS.txt"},
        {gbk::kJsKeywordFile, "/软件信息/JS.txt"},
        {gbk::kHintFile, "/树型框函数提示文件1.txt"},
        {gbk::kAllTreeFile, "/树型框项目"},
        {gbk::kHtmlTreeFile, "/html项目"},
        {gbk::kCssTreeFile, "/css项目"},
        {gbk::kJsTreeFile, "/js项目"},
        {gbk::kTemplateFileA, "/JS模板a.txt"},
        {gbk::kTemplateFileB, "/JS模板b.txt"},
        {gbk::kTemplateFileC, "/JS模板c.txt"},
        {gbk::kSkinNumberFile, "/皮肤位置.txt"},
        {gbk::kSongTypeface, "宋体"},
        {gbk::kDocumentKindNone, "wei"},
        {gbk::kSearchAllCommands, "寻找中文命令"},
        {gbk::kSearchHtmlCommands, "寻找html命令"},
        {gbk::kSearchCssCommands, "寻找CSS命令"},
        {gbk::kSearchJsCommands, "寻找javascript命令"},
        {gbk::kScriptCommandLabel, "（  JS  ）"},
        {gbk::kStyleCommandLabel, "（ CSS  ）"},
        {gbk::kPageCommandLabel, "（ HTML ）"},
        {gbk::kHeldBlockMark, "▽"},
        {gbk::kStyleTailMark, "○"},
        {gbk::kQuotedValueMark, "◇"},
        {gbk::kLiteralSlot, "◆"},
        {gbk::kSlotMark, "□"},
        {gbk::kWhiteStar, "☆"},
        {gbk::kHoldMarker, "牙但操是尖"},
        {gbk::kCommentStart, "注释："},
        {gbk::kCommentEnd, "。。。"},
        {gbk::kScriptWord, "客户脚本"},
        {gbk::kStyleWord, "样式"},
        {gbk::kFullWidthColon, "："},
        {gbk::kFullWidthSemicolon, "；"},
        {gbk::kCaretMarker, "‖︴"},
        {gbk::kOpenTitleMark, "《"},
        {gbk::kCloseTitleMark, "》"},
        {gbk::kLiteralOpenTitleMark, "《《》"},
        {gbk::kLiteralCloseTitleMark, "《》》"},
        {gbk::kEndTagOpening, "《。"},
        {gbk::kEmptyTagClosing, "。》"},
        {gbk::kOpenTitleGuard, "II前书名号II"},
        {gbk::kCloseTitleGuard, "II后书名号II"},
    };
    // Text(c.gbk) turns the view into a Text for the comparison with the conversion's result, and
    // streaming c.utf8 makes a failure name the constant by its readable characters rather than by
    // raw GBK bytes.
    for (const Case& c : cases) EXPECT_EQ(Text(c.gbk), utf8ToGbk(c.utf8)) << c.utf8;
}

}  // namespace
}  // namespace lorvex
