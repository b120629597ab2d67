// Runs a script in a page of the real browser and waits for its value.
#pragma once

#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lorvex::testing {

inline QVariant evaluate(QWebEnginePage* page, const QString& script, int timeoutMs = 10000) {
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant& value) { *result = value; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, timeoutMs)) << script.toStdString();
    return result->value_or(QVariant());
}

// Waits until the script's value in the page is `expected`.
inline bool waitForValue(QWebEnginePage* page, const QString& script, const QVariant& expected, int timeoutMs) {
    return QTest::qWaitFor([&] { return evaluate(page, script) == expected; }, timeoutMs);
}

}  // namespace lorvex::testing
