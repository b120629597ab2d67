// The words a Chinese reader meets: renamed words, the synonyms learners type
// and the words they carry from CSS into scripts translate as intended, F2
// writes the main word, and the old misleading words are gone from where
// they misled.
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "translate/document_pipeline.h"
#include "translate/to_chinese.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace lorvex::testing {
namespace {

struct Word {
    DocumentKind kind;
    const char* typed;    // as the user writes it
    const char* english;  // what the engine makes of it
    const char* written;  // what F2 writes for the English; nullptr: `typed`
};

constexpr DocumentKind kPage = DocumentKind::WebPage;
constexpr DocumentKind kCss = DocumentKind::StyleSheet;
constexpr DocumentKind kJs = DocumentKind::Script;

const Word kWords[] = {
    // Renamed HTML words; the handler attributes take their event's word.
    {kPage, "<标注 关联控件=\"名\">名字</标注>", "<label for=\"名\">名字</label>", nullptr},
    {kPage, "<行内容器 编号=\"钟\">12:00</行内容器>", "<span id=\"钟\">12:00</span>", nullptr},
    {kPage, "<链接 链接地址=\"a.htm\">去</链接>", "<a href=\"a.htm\">去</a>", nullptr},
    {kPage, "<联系信息>河畔路</联系信息>", "<address>河畔路</address>", nullptr},
    {kPage, "<输入框 匹配格式=\"[0-9]+\" 最小值=\"1\" 最大值=\"5\" 语言=\"zh\">",
     "<input pattern=\"[0-9]+\" min=\"1\" max=\"5\" lang=\"zh\">", nullptr},
    {kPage, "<按钮 点击时=\"f()\" 聚焦时=\"g()\" 失焦时=\"h()\">", "<button onclick=\"f()\" onfocus=\"g()\" onblur=\"h()\">",
     nullptr},
    {kPage, "<区块 可拖动=\"true\" 拖动开始时=\"f()\" 拖动时=\"g()\" 放下时=\"h()\">",
     "<div draggable=\"true\" ondragstart=\"f()\" ondrag=\"g()\" ondrop=\"h()\">", nullptr},
    {kPage, "<外部资源 关系=\"样式表\" 链接地址=\"站点.css\">", "<link rel=\"stylesheet\" href=\"站点.css\">", nullptr},
    {kPage, "<表格 边框=\"1\" 格内边距=\"4\" 格间距=\"0\" 对齐方式=\"居中\" 背景色=\"#eee\">",
     "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" align=\"center\" bgcolor=\"#eee\">", nullptr},
    {kPage, "<单元格 纵向对齐=\"顶部\" 跨列=\"2\">", "<td valign=\"top\" colspan=\"2\">", nullptr},
    {kPage, "<列 跨度=\"2\">", "<col span=\"2\">", "<列 行内容器=\"2\">"},
    // Pages written with the handler words of before keep working; F2 writes
    // the new ones.
    {kPage, "<按钮 单击时=\"f()\" 获得焦点时=\"g()\" 失去焦点时=\"h()\">",
     "<button onclick=\"f()\" onfocus=\"g()\" onblur=\"h()\">", "<按钮 点击时=\"f()\" 聚焦时=\"g()\" 失焦时=\"h()\">"},
    {kPage, "<区块 拖动中=\"f()\" 滚轮滚动时=\"g()\">", "<div ondrag=\"f()\" onwheel=\"g()\">",
     "<区块 拖动时=\"f()\" 滚轮时=\"g()\">"},
    {kJs, "甲.单击时 = 乙;", "甲.onclick = 乙;", "甲.点击时 = 乙;"},
    // Renamed CSS words and the values learners reach for.
    // Element selectors are read only; F2 leaves them English.
    {kCss, "标注, 行内容器 { 显示: 行内; }", "label, span { display: inline; }", "label, span { 显示: 行内; }"},
    {kCss, "甲 { 显示: 内联; }", "甲 { display: inline; }", "甲 { 显示: 行内; }"},
    {kCss, "甲 { 显示: 行内块; }", "甲 { display: inline-block; }", nullptr},
    {kCss, "甲 { 显示: 内联块盒; }", "甲 { display: inline-block; }", "甲 { 显示: 行内块; }"},
    {kCss, "甲 { 显示: 行内 块级; }", "甲 { display: inline block; }", nullptr},
    {kCss, "甲 { 显示: 行内弹性盒; }", "甲 { display: inline-flex; }", nullptr},
    {kCss, "甲 { 定位: 固定定位; }", "甲 { position: fixed; }", nullptr},
    {kCss, "甲 { 定位: 固定; }", "甲 { position: fixed; }", "甲 { 定位: 固定定位; }"},
    {kCss, "甲 { 字体系列: 无衬线; }", "甲 { font-family: sans-serif; }", nullptr},
    {kCss, "甲 { 字体系列: 非衬线; }", "甲 { font-family: sans-serif; }", "甲 { 字体系列: 无衬线; }"},
    {kCss, "甲 { 字体系列: 有衬线; }", "甲 { font-family: serif; }", nullptr},
    {kCss, "甲 { 字体风格: 斜体; }", "甲 { font-style: italic; }", "甲 { 字体风格: 斜体字; }"},
    {kCss, "甲 { 字重: 粗体; }", "甲 { font-weight: bold; }", "甲 { 字重: 加粗; }"},
    {kCss, "甲 { 字重: 加粗; 字体风格: 斜体字; }", "甲 { font-weight: bold; font-style: italic; }", nullptr},
    {kCss, "甲 { 颜色: 李子色; 变换风格: flat; }", "甲 { color: plum; transform-style: flat; }", nullptr},
    {kCss, "甲:内容为空 { 显示: 无; }", "甲:empty { display: none; }", nullptr},
    {kCss, "@页面 :第一页 { 外边距: 0; }", "@page :first { margin: 0; }", nullptr},
    {kCss, "甲:第几个子元素(奇数) { 颜色: 红色; }", "甲:nth-child(odd) { color: red; }", nullptr},
    {kCss, "甲:第几个子元素(偶数) { 颜色: 红色; }", "甲:nth-child(even) { color: red; }", nullptr},
    // F2 translates the first selector of a style block only.
    {kCss, "@关键帧 淡入 { 从 { 不透明度: 0; } 到 { 不透明度: 1; } }",
     "@keyframes 淡入 { from { opacity: 0; } to { opacity: 1; } }", "@关键帧 淡入 { 从 { 不透明度: 0; } to { 不透明度: 1; } }"},
    {kCss, "甲 { 背景图像: 线性渐变(到 右侧, 红色, 蓝色); }",
     "甲 { background-image: linear-gradient(to right, red, blue); }", nullptr},
    {kCss, "甲 { 网格列模板: 重复(自动填满, 100px); 宽度: 最小值(100%, 600px); }",
     "甲 { grid-template-columns: repeat(auto-fill, 100px); width: min(100%, 600px); }", nullptr},
    {kCss, "甲 { 网格列模板: 重复(自动适应, 最小最大(100px, 1fr)); }",
     "甲 { grid-template-columns: repeat(auto-fit, minmax(100px, 1fr)); }", nullptr},
    // The style object with the CSS words, handler properties with the HTML
    // words, and one word per name across the languages.
    {kJs, "盒子.样式.颜色 = 甲; 盒子.样式.背景颜色 = 乙; 盒子.样式.显示 = 丙;",
     "盒子.style.color = 甲; 盒子.style.backgroundColor = 乙; 盒子.style.display = 丙;", nullptr},
    {kJs, "盒子.样式.字号 = 甲; 盒子.样式.外边距 = 乙; 盒子.样式.内边距 = 丙; 盒子.样式.边框 = 丁;",
     "盒子.style.fontSize = 甲; 盒子.style.margin = 乙; 盒子.style.padding = 丙; 盒子.style.border = 丁;", nullptr},
    {kJs, "盒子.样式.不透明度 = 甲; 盒子.样式.层级 = 乙; 盒子.样式.顶部 = 丙; 盒子.样式.左侧 = 丁;",
     "盒子.style.opacity = 甲; 盒子.style.zIndex = 乙; 盒子.style.top = 丙; 盒子.style.left = 丁;", nullptr},
    {kJs, "盒子.鼠标移入时 = 甲; 盒子.按键松开时 = 乙; 盒子.聚焦时 = 丙; 盒子.失焦时 = 丁;",
     "盒子.onmouseover = 甲; 盒子.onkeyup = 乙; 盒子.onfocus = 丙; 盒子.onblur = 丁;", nullptr},
    {kJs, "窗口.滚动时 = 甲; 窗口.尺寸改变时 = 乙; 盒子.点击时 = 丙; 盒子.值改变时 = 丁;",
     "window.onscroll = 甲; window.onresize = 乙; 盒子.onclick = 丙; 盒子.onchange = 丁;", nullptr},
    {kJs, "如果 (事件.键码 === 13 或者 事件.哪个键 === 13) {}", "if (事件.keyCode === 13 || 事件.which === 13) {}",
     "如果 (事件.键码 === 13 || 事件.哪个键 === 13) {}"},
    {kJs, "事件.拖放数据.设置拖放数据(甲, 乙); 常量 丙 = 事件.拖放数据.获取拖放数据(甲);",
     "事件.dataTransfer.setData(甲, 乙); const 丙 = 事件.dataTransfer.getData(甲);", nullptr},
    {kJs, "盒子.添加事件监听(甲, 乙); 常量 丙 = 数学.最大值(1, 2) + 数学.最小值(3, 4);",
     "盒子.addEventListener(甲, 乙); const 丙 = Math.max(1, 2) + Math.min(3, 4);", nullptr},
    {kJs, "常量 甲 = 输入对话框(乙); 提示框(盒子.语言 + 浏览器信息.首选语言 + 链接.链接地址);",
     "const 甲 = prompt(乙); alert(盒子.lang + navigator.language + 链接.href);", nullptr},
    {kJs, "常量 甲 = 盒子.获取边界矩形(); 甲.顶部 + 甲.左侧 + 甲.右侧 + 甲.底部 + 文档.cookie;",
     "const 甲 = 盒子.getBoundingClientRect(); 甲.top + 甲.left + 甲.right + 甲.bottom + document.cookie;", nullptr},
    {kJs, "对话框.显示对话框(); 对话框.显示模态框();", "对话框.show(); 对话框.showModal();", nullptr},
};

std::string toEnglish(const Word& w) {
    return gbkToUtf8(translateDocument(g(w.typed), w.kind, shippedVocabulary()).english);
}

// F2 translates style sheets and scripts inside their elements: the English
// is wrapped in one and the element's translated tags cut off again.
std::string toChinese(const Word& w) {
    if (w.kind == kPage) return gbkToUtf8(translateToChinese(g(w.english), shippedVocabulary()));
    const std::string element = w.kind == kCss ? "style" : "script";
    const Text chinese =
        translateToChinese(g("<" + element + ">" + w.english + "</" + element + ">"), shippedVocabulary());
    const Pos start = find(chinese, ">") + 1;
    return gbkToUtf8(mid(chinese, start, findBack(chinese, "<") - start));
}

TEST(Wording, WordsTranslateToTheirEnglish) {
    for (const Word& w : kWords) EXPECT_EQ(canonicalCode(toEnglish(w)), canonicalCode(w.english)) << w.typed;
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// F2 joins two translated words that one space separated; spaces aside, it
// writes the same words.
TEST(Wording, F2WritesTheMainWord) {
    for (const Word& w : kWords)
        EXPECT_EQ(withoutSpaces(toChinese(w)), withoutSpaces(w.written ? w.written : w.typed)) << w.english;
}

// Where each old word misled, it is no longer read nor written.
TEST(Wording, OldMisleadingWordsAreGone) {
    const LanguageData& d = shippedData();
    const auto absent = [](const char* word, const TextList& readAs, const std::vector<DictionaryEntry>& writtenFrom,
                           const char* where) {
        const Text w = g(word);
        EXPECT_EQ(std::count(readAs.begin(), readAs.end(), w), 0) << where << " reads " << word;
        for (const DictionaryEntry& entry : writtenFrom)
            EXPECT_NE(chineseWord(entry), w) << where << " writes " << word << " for " << englishName(entry);
    };
    for (const char* word : {"标签", "范围", "地址", "内联播放"})
        absent(word, d.htmlTermKeys, d.htmlToChinese, "HTML");
    for (const char* word : {"标签", "范围", "首页", "空元素", "梅红色", "变换线型", "数学线型", "文本换行线型",
                             "文本着重号线型", "表格行"})
        absent(word, d.cssTermKeys, d.cssToChinese, "CSS");
    for (const char* word : {"输入框", "小型文本", "允许小型文本", "地址", "上边", "左边", "右边", "下边", "语言代码",
                             "最大", "最小", "开始拖动", "标签集合"})
        absent(word, d.commandTableB.singleChinese, d.jsToChinese, "JavaScript");
}

// One English name has one Chinese word wherever HTML, CSS and JavaScript
// all know it.
TEST(Wording, NamesKeepTheirWordAcrossLanguages) {
    const LanguageData& d = shippedData();
    std::map<Text, std::map<std::string, Text>> words;  // name -> language -> word
    for (const auto& [language, dictionary] :
         {std::pair{"html", &d.htmlToChinese}, std::pair{"css", &d.cssToChinese}, std::pair{"js", &d.jsToChinese}})
        for (const DictionaryEntry& entry : *dictionary) words[englishName(entry)][language] = chineseWord(entry);
    for (const char* name : {"top", "left", "right", "bottom", "lang", "min", "max", "pattern", "href", "onclick",
                             "onchange", "onfocus", "onblur", "onmouseover", "onkeyup", "onscroll", "onresize",
                             "ondragstart", "ondrop", "color", "display", "margin", "padding", "border", "opacity",
                             "width", "height"}) {
        const auto& byLanguage = words[name];
        EXPECT_GE(byLanguage.size(), 2u) << name << " is known in two languages";
        for (const auto& [language, word] : byLanguage)
            EXPECT_EQ(word, byLanguage.begin()->second) << name << " in " << language << " and " << byLanguage.begin()->first;
    }
}

// Page text in book-title marks is not taken for an entity; the symbols keep
// names of their own.
TEST(Wording, EverydayWordsAreNoEntityNames) {
    const TextList& names = shippedData().entityNames;
    for (const char* word : {"梅花", "一半", "存在", "任意", "所以", "相似", "版权", "商标", "欧元", "美元", "人民币",
                             "度", "角", "分", "微", "方块", "黑桃", "红桃", "菱形", "垂直", "积分", "求和", "属于",
                             "无穷大", "交集", "全等", "圆点"})
        EXPECT_EQ(std::count(names.begin(), names.end(), g(word)), 0) << word;
    const std::pair<const char*, const char*> renamed[] = {
        {"《梅花符》《一半符》《存在量词》", "&clubs;&half;&exist;"},
        {"《空格》《版权符》《欧元符》", "&nbsp;&copy;&euro;"},
    };
    for (const auto& [chinese, english] : renamed)
        EXPECT_EQ(gbkToUtf8(translateDocument(g(chinese), kPage, shippedVocabulary()).english), english) << chinese;
}

}  // namespace
}  // namespace lorvex::testing
