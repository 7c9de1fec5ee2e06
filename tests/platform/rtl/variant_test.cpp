#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"

using namespace rtl;

TEST(Variant, ArraysKeepTheirBoundsAndCheckIndexes) {
    Variant a = Variant::CreateArray(0, 7);
    EXPECT_EQ(a.LowBound(), 0);
    EXPECT_EQ(a.HighBound(), 7);
    a[4] = 12;
    EXPECT_EQ(a[4].AsInteger(), 12);
    EXPECT_TRUE(a[0].IsEmpty());
    EXPECT_THROW(a[8], EVariantBadIndexError);
    EXPECT_THROW(a[-1], EVariantBadIndexError);
    Variant empty = Variant::CreateArray(0, -1);
    EXPECT_EQ(empty.HighBound(), -1);
    EXPECT_THROW(empty[0], EVariantBadIndexError);
    EXPECT_THROW(Variant(3).HighBound(), EVariantInvalidArgError);
}

TEST(Variant, CopiesAreValues) {
    Variant a = Variant::ArrayOf({1, "x"});
    Variant b = a;
    b[0] = 2;
    EXPECT_EQ(a[0].AsInteger(), 1);
    EXPECT_EQ(b[0].AsInteger(), 2);
}

TEST(Variant, ConversionsFollowTheRuntimeRules) {
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant().AsString(), "");
    EXPECT_FALSE(Variant().AsBoolean());
    EXPECT_EQ(Variant("42").AsInteger(), 42);
    EXPECT_TRUE(Variant("True").AsBoolean());
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);  // halves to even
    EXPECT_EQ(Variant(std::int16_t(5)).VarType(), TVarType::SmallInt);
    EXPECT_THROW(Variant::Null().AsInteger(), EVariantTypeCastError);
    EXPECT_THROW(Variant("abc").AsInteger(), EVariantTypeCastError);
    try {
        Variant::Null().AsInteger();
    } catch (const EVariantTypeCastError& e) {
        EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (Int64)");
    }
}

TEST(Variant, EqualityComparesNumbersByValue) {
    EXPECT_TRUE(Variant(3).Equals(Variant(3.0)));
    EXPECT_TRUE(Variant(std::int16_t(3)).Equals(Variant("3")));
    EXPECT_FALSE(Variant("a").Equals(Variant("A")));
    EXPECT_TRUE(Variant::Null().Equals(Variant::Null()));
    EXPECT_FALSE(Variant::Null().Equals(Variant(0)));
}

TEST(Exceptions, OutOfResourcesIsAnOutOfMemoryError) {
    try {
        throw EOutOfResources("x");
    } catch (const EOutOfMemory& e) {
        EXPECT_EQ(e.ClassName(), "EOutOfResources");
    }
}
