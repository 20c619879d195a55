#include "VerazAda/model/ClipboardClassifier.h"

#include <gtest/gtest.h>

#include "tests/support/Samples.h"

namespace vorrel {
namespace {

TEST(ClipboardClassifier, TellsTheTextKindsApart) {
    using enum ClipboardItemKind;
    const std::pair<ClipboardItemKind, std::vector<std::string>> cases[] = {
        {url, {"\n HTTPS://example.com/a?b={c};d=e#f\n", "http://user:pw@[::1]:8080", "https://bücher.example"}},
        {color, {"#fff", "#A1B2C3D4", "#ｆｆ０", "RGB(300, -1, 2.5e1)", "rgba(0,0,0,\t.5)"}},
        {json, {"{}", " [1]\n", "[" + repeated("é", 4094) + "]"}},
        {code, {"SELECT * FROM t", "#!/bin/sh", "a = b; c = d;", "{{}}" + repeated("a", 4096) + "}"}},
        {text,
         {"", " \n", "example.com/a", "ftp://example.com", "https:///a", "https://a.example/b c", "http://a:port/"}},
        {text, {"#abcde", "#ggg", "rgb(1,2,3,4)", "rgba(1,2,3)", "rgb(1,,3)", "rgb(1,2,3", "rgb(1,\n2,3)"}},
        {text, {"{", "{]", "[" + repeated("é", 4095) + "]", "select * from t", "let", "a = b; c = d", "words\n{};<>"}},
    };
    for (const auto& [kind, samples] : cases) {
        for (const auto& sample : samples)
            EXPECT_EQ(ClipboardClassifier::classify(sample), kind) << sample.substr(0, 60);
    }
}

}  // namespace
}  // namespace vorrel
