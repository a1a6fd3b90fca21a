#include "query/codepage.h"

#include <gtest/gtest.h>

namespace quorrin {
namespace {

TEST(CodePage, EveryByteRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    const std::u16string text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(CodePage, KnownCharacters) {
    EXPECT_EQ(ToCp1252(u"Zürich"), std::string("Z\xFCrich"));
    EXPECT_EQ(ToCp1252(u"€"), std::string("\x80"));
    EXPECT_EQ(ToCp1252(u"Œuvre"), std::string("\x8Cuvre"));
    EXPECT_EQ(FromCp1252("\x80\x99"), u"€™");
}

TEST(CodePage, CharactersWithoutAByteAreRefusedNotReplaced) {
    EXPECT_FALSE(ToCp1252(u"Łódź"));
    EXPECT_FALSE(ToCp1252(u"東京"));
    EXPECT_FALSE(ToCp1252(u"a\U0001F600"));
    EXPECT_EQ(FirstUnmappable(u"Łódź"), U'Ł');
    EXPECT_EQ(FirstUnmappable(u"ok \U0001F600"), U'\U0001F600');
    EXPECT_EQ(FirstUnmappable(u"São Paulo"), 0u);
}

} // namespace
} // namespace quorrin
