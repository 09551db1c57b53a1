#include "PriceRules.h"
#include "SchemeBatch.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using PriceRules::TBatchItem;

QStringList ids(const QList<TBatchItem>& aItems)
{
    QStringList out;
    for (const TBatchItem& i : aItems)
        out << i.id;
    return out;
}

} // namespace

// The batch's moves: "选择 >" takes the ticked free items, "全选>>" then adds every other free
// one and keeps those moved before; a priced item stays in the check list; a deleted work row
// goes back once.
TEST(PriceRules, TheWorkListKeepsItsRowsAndTakesEachItemOnce)
{
    QList<TBatchItem> onSale{{u"1"_s, u"足疗"_s, {}},
                             {u"2"_s, u"推拿"_s, {}},
                             {u"3"_s, u"修脚"_s, {}},
                             {u"4"_s, u"拔罐"_s, {}}};
    QList<TBatchItem> work;
    int asked = 0;
    const auto free = [&](const TBatchItem& aItem) {
        ++asked;
        return aItem.id != u"3"_s;
    };
    const QSet<QString> ticked{u"推拿"_s, u"修脚"_s};
    PriceRules::MoveToWork(onSale, work, &ticked, free);
    EXPECT_EQ(ids(work), QStringList{u"2"_s});
    EXPECT_EQ(ids(onSale), (QStringList{u"1"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(asked, 4) << "every entry is asked, ticked or not";
    work[0].price = u"50"_s;

    PriceRules::MoveToWork(onSale, work, nullptr, free);
    EXPECT_EQ(ids(work), (QStringList{u"2"_s, u"1"_s, u"4"_s}));
    EXPECT_EQ(work.at(0).price, u"50"_s) << "the typed price stays";
    EXPECT_EQ(ids(onSale), QStringList{u"3"_s});

    PriceRules::ReturnToSale(onSale, work.takeAt(1));
    PriceRules::ReturnToSale(onSale, {u"1"_s, u"足疗"_s, {}});
    EXPECT_EQ(ids(onSale), (QStringList{u"3"_s, u"1"_s}));
    EXPECT_EQ(PriceRules::MissingPrice(work), u"[拔罐]会员价未填写,请检查！"_s);
    work[1].price = u"0"_s;
    EXPECT_TRUE(PriceRules::MissingPrice(work).isEmpty());
}

TEST(PriceRules, TheDuplicateTextNamesTheCombination)
{
    EXPECT_EQ(PriceRules::DuplicateText(u"001"_s, u"足疗"_s, u"金卡"_s, u"夜场"_s),
              u"店号:  001\r项目:  足疗\r卡类型: 金卡\r时段:  夜场\r已经存在不能重复添加！"_s);
    EXPECT_EQ(PriceRules::DuplicateText({}, u"足疗"_s, u"金卡"_s, {}),
              u"项目:  足疗\r卡类型: 金卡\r时段:  \r已经存在不能重复添加！"_s);
}

// A = {x, y}, B = {z}: two schemes; with C = {u, v} four of three items each, A outermost,
// all of one name; keys count down from -1 across previews.
TEST(SchemeBatch, EveryCombinationBecomesASchemeOfItsOwn)
{
    SchemeBatch::TKeys keys;
    SchemeBatch::TSettings s;
    s.shop = u"001"_s;
    EXPECT_EQ(SchemeBatch::Refusal({}, {u"z"_s}), u"序列A不包含任何项目!"_s);
    EXPECT_EQ(SchemeBatch::Refusal({u"x"_s}, {}), u"序列B不包含任何项目!"_s);
    EXPECT_TRUE(SchemeBatch::Generate({u"x"_s}, {}, {}, s, keys).isEmpty());

    const auto two = SchemeBatch::Generate({u"x"_s, u"y"_s}, {u"z"_s}, {}, s, keys);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two.at(1).details.size(), 2);
    EXPECT_EQ(two.at(1).details.at(0).goodsID, u"y"_s);

    const auto four = SchemeBatch::Generate({u"x"_s, u"y"_s}, {u"z"_s}, {u"u"_s, u"v"_s}, s, keys);
    ASSERT_EQ(four.size(), 4);
    QStringList combos;
    for (const SchemeBatch::TScheme& scheme : four) {
        EXPECT_EQ(scheme.name, u"批量方案"_s);
        EXPECT_EQ(scheme.value, Currency(100));
        ASSERT_EQ(scheme.details.size(), 3);
        combos << scheme.details.at(0).goodsID + scheme.details.at(1).goodsID +
                      scheme.details.at(2).goodsID;
    }
    EXPECT_EQ(combos, (QStringList{u"xzu"_s, u"xzv"_s, u"yzu"_s, u"yzv"_s}));
    EXPECT_EQ(four.at(0).key, -3) << "the counters keep counting across previews";
    EXPECT_EQ(four.at(3).details.at(2).key, -16);

    QStringList sequence;
    EXPECT_TRUE(SchemeBatch::AddToSequence(sequence, u"x"_s));
    EXPECT_FALSE(SchemeBatch::AddToSequence(sequence, u"x"_s));
    EXPECT_EQ(sequence.size(), 1);
}
