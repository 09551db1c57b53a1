/*
 * Drives the rule editors and their browse windows against a test database and checks both the
 * widgets and the rows that end up stored. The fixture collects item ids and names from the
 * server, and the tests refer to items by position, since the pickers hold chosen names while the
 * tables hold ids. An editor is reached either by constructing it directly or through the static
 * ShowEdit hooks, which run test code in place of a user while AddClick or EditClick is in
 * progress. Message boxes are answered and read through the fixture's recorder, so an expected
 * answer must be queued before the click that asks for it.
 */
#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "ParameterRecord.h"
#include "Worker/SatisfyRuleFrm.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/GoodsRuleClient.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The rule windows on shop 001: the items its picker offers are the demo's services on sale,
// each with its headship's commission.
class SatisfyRuleWindowsTest : public WorkerWindowFixture
{
protected:
    // The base SetUp runs first because the proxy calls below need the server it prepares. The
    // parameter record is copied before a test changes it, so TearDown can put it back.
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        saved = gShopWorkerQueueParameter;
        TClientDataSet offer;
        offer.SetData(TGoodsRuleClient().GetVGoodsHeadShipDeductByIsSale(u"001"_s));
        for (offer.First(); !offer.Eof(); offer.Next()) {
            const QString id = offer.FieldByName(u"F_ID"_s)->AsString();
            // The offer can hold an item once per headship, so repeated ids are dropped. The order
            // of first appearance is kept, and a later test compares a picker's offer with this
            // list, order included.
            if (!items.contains(id)) {
                items << id;
                names[id] = offer.FieldByName(u"F_NAME"_s)->AsString();
            }
        }
        // The tests index up to item(4), so five distinct items are the minimum. A failure here
        // leaves SetUp early and the test body does not run, which keeps item() within the list.
        ASSERT_GE(items.size(), 5);
        // The shared item list names the rules' items.
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
    }
    void TearDown() override
    {
        // The hooks are static and their lambdas capture locals of a test by reference. Left in
        // place they would outlive those locals and also reach the next test.
        TSatisfyCardBrowseForm::ShowEdit = {};
        TGoodsScoreRuleBrowseForm::ShowEdit = {};
        gShopWorkerQueueParameter = saved;
        WorkerWindowFixture::TearDown();
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QString one(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    // Writes a rule straight to the table, past the editor and its checks. The ids are joined by
    // "&", the same form the editor is expected to store, and the money is a fixed 5. Leaving out
    // effect makes a rule without an opinion. A browse window built afterwards finds the rule; one
    // already open is not told of it.
    void card(const QString& id, const QStringList& ids, const QString& effect = {})
    {
        exec(u"INSERT INTO T_SATISFYCARD (F_ID, F_SHOPID, F_CONTACTITEM, F_MONEY, F_EFFECT) "
             u"VALUES (?, '001', ?, ?, ?)"_s,
             {id, ids.join(u'&'), store().driver().moneyValue(Currency(5)), effect});
    }
    // Lists the distinct ids the picker currently offers, in dataset order. Walking Available
    // moves its cursor and leaves it at the end, so a caller can't rely on the current row
    // afterwards.
    QStringList offered(TRuleItemPicker& p)
    {
        QStringList ids;
        for (p.Available.First(); !p.Available.Eof(); p.Available.Next())
            if (!ids.contains(p.Available.FieldByName(u"F_ID"_s)->AsString()))
                ids << p.Available.FieldByName(u"F_ID"_s)->AsString();
        return ids;
    }
    // Turns ids into the names that Picker.Chosen holds, in the order given. An unknown id gives
    // an empty name instead of failing.
    QStringList namesOf(const QStringList& ids)
    {
        QStringList out;
        for (const QString& id : ids)
            out << names.value(id);
        return out;
    }
    QString item(int i) { return items[i]; }

    TShopWorkerQueueParameter saved;
    QStringList items;
    QHash<QString, QString> names;
};

// Rules A (items 0, 1) and B (2) without opinion, C (3) with one: editing A chooses 0 and 1
// and offers neither 2 nor them; a new rule is offered everything; "<<" offers A's own items
// again; an opinion counts only the rules of that opinion.
TEST_F(SatisfyRuleWindowsTest, TheOfferLeavesOutWhatOtherRulesTake)
{
    // Set before the windows are built; the opinion box is expected to be visible further down.
    gShopWorkerQueueParameter.IsEvaluationCombineDeduct = true;
    card(u"A"_s, {item(0), item(1)});
    card(u"B"_s, {item(2)});
    card(u"C"_s, {item(3)}, u"很满意"_s);
    TSatisfyCardBrowseForm browse;
    ASSERT_EQ(browse.Rules().RecordCount(), 3);
    browse.Rules().First();
    // The column stores ids but displays names, joined by a comma instead of "&".
    EXPECT_EQ(browse.Rules().FieldByName(u"F_CONTACTITEM"_s)->DisplayText(),
              namesOf({item(0), item(1)}).join(u','));

    TSatisfyCardEdiTForm edit(&browse.Rules());
    edit.SetShopID(u"001"_s);
    edit.SetID(u"A"_s);
    TRuleItemPicker& p = edit.Logic().Picker;
    EXPECT_EQ(p.Chosen, namesOf({item(0), item(1)}));
    EXPECT_EQ(edit.picker->lbSelected->count(), 2);
    // Items 0 and 1 are missing because A has chosen them already, item 2 because B holds it. Item
    // 3 stays on offer: C holds it, but under an opinion that A does not have.
    for (int taken : {0, 1, 2})
        EXPECT_FALSE(offered(p).contains(item(taken))) << taken;
    EXPECT_TRUE(offered(p).contains(item(3)));
    EXPECT_TRUE(p.IsItemFree(names[item(3)], true));
    // The editor is never shown here, so isVisible() would be false for each child. isVisibleTo()
    // asks whether the box would appear once its window does.
    EXPECT_TRUE(edit.cbbEffect->isVisibleTo(&edit));

    p.ReturnAll();
    EXPECT_TRUE(p.Chosen.isEmpty());
    EXPECT_TRUE(offered(p).contains(item(0)));
    EXPECT_FALSE(offered(p).contains(item(2)));

    edit.cbbEffect->setCurrentText(u"很满意"_s);
    // setCurrentText() does not emit textActivated, which Qt reserves for a user's choice, so the
    // test emits it. The picture then turns round: item 3 is taken by C under this opinion, and
    // item 2 is free because B has none.
    edit.cbbEffect->textActivated(u"很满意"_s);
    EXPECT_FALSE(offered(p).contains(item(3)));
    EXPECT_TRUE(offered(p).contains(item(2)));

    TSatisfyCardEdiTForm fresh(&browse.Rules());
    fresh.SetShopID(u"001"_s);
    // An empty id means a new rule.
    fresh.SetID({});
    EXPECT_EQ(offered(fresh.Logic().Picker), items);
}

// ">" takes the first row of the filtered offer, Enter in the filter box the same and empties
// it; "<" puts back the first chosen name whichever is highlighted.
TEST_F(SatisfyRuleWindowsTest, TheMoveButtonsAndTheFilter)
{
    TSatisfyCardBrowseForm browse;
    TSatisfyCardEdiTForm edit(&browse.Rules());
    edit.SetShopID(u"001"_s);
    edit.SetID({});
    TRuleItemPicker& p = edit.Logic().Picker;
    // The filter must react to setText() alone, as no edit signal is emitted by hand. The full id
    // of item 2 narrows the offer to that one item, which makes the row taken by the button
    // predictable.
    edit.picker->edtGoodsID->setText(item(2));
    EXPECT_EQ(offered(p), QStringList{item(2)});
    edit.picker->btnAdd->click();
    EXPECT_EQ(p.Chosen, namesOf({item(2)}));
    edit.picker->edtGoodsID->setText(item(4));
    QTest::keyClick(edit.picker->edtGoodsID, Qt::Key_Return);
    EXPECT_EQ(p.Chosen, namesOf({item(2), item(4)}));
    EXPECT_TRUE(edit.picker->edtGoodsID->text().isEmpty());
    EXPECT_FALSE(offered(p).contains(item(4)));

    // Row 1 is item 4, yet item 2 at row 0 goes back: [2, 4] becomes [4].
    edit.picker->lbSelected->setCurrentRow(1);
    edit.picker->btnReturn->click();
    EXPECT_EQ(p.Chosen, namesOf({item(4)}));
    EXPECT_TRUE(offered(p).contains(item(2)));
    edit.picker->btnAddAll->click();
    const QStringList all = namesOf(items);
    // Chosen holds names, so two items sharing a name count once. The expected size is therefore
    // the number of distinct names, not items.size().
    EXPECT_EQ(p.Chosen.size(), QSet<QString>(all.begin(), all.end()).size());
    EXPECT_TRUE(offered(p).isEmpty());
}

// The editor's refusals, a new rule saved as its items' ids joined by "&" (the next new rule
// starts), and the browse window's delete.
TEST_F(SatisfyRuleWindowsTest, SavingAndDeletingRules)
{
    card(u"A"_s, {item(0)});
    TSatisfyCardBrowseForm browse;
    QStringList shots;
    // Runs inside AddClick with the editor the browse window has made. The whole dialogue,
    // refusals and successful save, happens before AddClick returns.
    TSatisfyCardBrowseForm::ShowEdit = [&](TSatisfyCardEdiTForm& edit) {
        edit.show();
        const struct
        {
            QString id;
            QList<int> picks;
            QString text;
        } refusals[] = {
            {{}, {1}, u"编号不能为空！"_s},
            {u"N1"_s, {}, u"已选项目不能为空！\r如要删除全部项目,请在浏览界面删除！"_s},
        };
        // Each round leaves exactly one thing missing: first the id, then the items. setText()
        // does not emit textEdited, so the signal is sent by hand to imitate typing. The last
        // round leaves "N1" in the id box, and the save after the loop relies on it.
        for (const auto& r : refusals) {
            edit.Logic().Picker.Chosen.clear();
            edit.edtID->setText(r.id);
            edit.edtID->textEdited(r.id);
            for (int i : r.picks)
                edit.Logic().Picker.Chosen << names[item(i)];
            edit.SaveClick();
            EXPECT_EQ(boxes.lastText(), r.text);
        }
        // Item 2 is put before item 1 on purpose. The stored text must keep the order of choosing,
        // not the order of the offer.
        edit.Logic().Picker.Chosen = namesOf({item(2), item(1)});
        edit.edtMoney->textEdited(u"8"_s);
        edit.SaveClick();
        EXPECT_TRUE(edit.edtID->text().isEmpty()) << "the next new rule";
        EXPECT_TRUE(edit.Logic().Picker.Chosen.isEmpty());
        edit.resize(1366, 768);
        saveScreenshot(edit, u"SatisfyCardEdiTForm"_s);
    };
    browse.AddClick();
    EXPECT_EQ(one(u"SELECT F_CONTACTITEM FROM T_SATISFYCARD WHERE F_ID = 'N1'"_s),
              item(2) + u'&' + item(1));
    EXPECT_EQ(one(u"SELECT F_MONEY FROM T_SATISFYCARD WHERE F_ID = 'N1'"_s), money(u"8"_s));
    // The rule A inserted at the start plus the new N1.
    ASSERT_EQ(browse.Rules().RecordCount(), 2);

    // An unchanged rule is not sent.
    TSatisfyCardBrowseForm::ShowEdit = [&](TSatisfyCardEdiTForm& edit) {
        edit.SaveClick();
        EXPECT_EQ(boxes.lastText(), u"内容没有改变无需保存"_s);
    };
    browse.Rules().First();
    // The grid's current row decides which rule EditClick opens and DeleteClick removes; row 0 is
    // A.
    browse.grid->view()->setCurrentIndex(browse.grid->model()->index(0, 0));
    browse.EditClick();

    browse.show();
    browse.resize(1366, 768);
    saveScreenshot(browse, u"SatisfyCardBrowseForm"_s);
    boxes.answerNext(IDYES);
    browse.DeleteClick();
    EXPECT_EQ(boxes.shown()[boxes.shown().size() - 1].text, u"您真的要删除[A]的对应项目吗？"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_SATISFYCARD WHERE F_ID = 'A'"_s), u"0"_s);
    // With A gone, the next delete hits N1 without a new selection and leaves the list empty.
    boxes.answerNext(IDYES);
    browse.DeleteClick();
    EXPECT_EQ(browse.Rules().RecordCount(), 0);
    // No answer is queued this time: on an empty list the window only reports and asks nothing.
    browse.DeleteClick();
    EXPECT_EQ(boxes.lastText(), u"没有可删除的数据！"_s);
}

// PK item rules: one row per chosen item; editing a rule keeps its row for the first item and
// adds the others; the refusals name the empty box.
TEST_F(SatisfyRuleWindowsTest, PKItemRulesAreOneRowPerItem)
{
    TGoodsScoreRuleBrowseForm browse;
    // Shared by both editors below, so keys continue across them: the first save uses K1 and K2,
    // the second starts at K3. It must outlive both hooks, which hold it by reference.
    int key = 0;
    TGoodsScoreRuleBrowseForm::ShowEdit = [&](TGoodsScoreRuleEditForm& edit) {
        edit.Logic().NewKey = [&] { return u"K%1"_s.arg(++key); };
        edit.show();
        edit.Logic().Picker.Chosen = namesOf({item(0), item(1)});
        const struct
        {
            QString clock, score, text;
        } refusals[] = {{{}, u"2"_s, u"钟态不能为空！"_s},
                        {u"点钟"_s, {}, u"奖励积分不能为空！"_s}};
        for (const auto& r : refusals) {
            edit.cbbClockType->setCurrentText(r.clock);
            edit.cbbClockType->textActivated(r.clock);
            // Filled again after the clock type is activated, so two items are chosen at the
            // moment of saving whatever the activation does to the choice. The refusal can then
            // only be about the empty box.
            edit.Logic().Picker.Chosen = namesOf({item(0), item(1)});
            edit.edtScore->setText(r.score);
            edit.SaveClick();
            EXPECT_EQ(boxes.lastText(), r.text);
        }
        // The clock type is still the one from the last refusal, so the score was the only thing
        // missing. This save writes K1 for item 0 and K2 for item 1, which also shows that the
        // refused saves used up no key.
        edit.edtScore->setText(u"2"_s);
        edit.SaveClick();
        edit.resize(1366, 768);
        saveScreenshot(edit, u"GoodsScoreRuleEditForm"_s);
    };
    browse.AddClick();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_GoodsScoreRule WHERE F_ClockType = '点钟'"_s), u"2"_s);
    EXPECT_EQ(one(u"SELECT F_GoodsID FROM T_GoodsScoreRule WHERE F_ID = 'K2'"_s), item(1));
    ASSERT_EQ(browse.Rules().RecordCount(), 2);

    TGoodsScoreRuleBrowseForm::ShowEdit = [&](TGoodsScoreRuleEditForm& edit) {
        edit.Logic().NewKey = [&] { return u"K%1"_s.arg(++key); };
        EXPECT_EQ(edit.cbbClockType->currentText(), u"点钟"_s);
        // Each row is a rule of its own, so opening row 0 brings back item 0 alone. Item 1 now
        // belongs to another rule, K2, and is not offered.
        EXPECT_EQ(edit.Logic().Picker.Chosen, namesOf({item(0)}));
        EXPECT_FALSE(offered(edit.Logic().Picker).contains(item(1)));
        edit.Logic().Picker.Chosen = namesOf({item(3), item(4)});
        edit.SaveClick();
    };
    browse.grid->view()->setCurrentIndex(browse.grid->model()->index(0, 0));
    browse.EditClick();
    // K1 moves from item 0 to item 3 and item 4 gets the new key K3. With the untouched K2 that
    // makes three rows.
    EXPECT_EQ(one(u"SELECT F_GoodsID FROM T_GoodsScoreRule WHERE F_ID = 'K1'"_s), item(3));
    EXPECT_EQ(one(u"SELECT F_GoodsID FROM T_GoodsScoreRule WHERE F_ID = 'K3'"_s), item(4));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_GoodsScoreRule"_s), u"3"_s);
}

// A recharge rule per shop and card type: the second is refused before it is sent, and by
// the server when it is sent anyway.
TEST_F(SatisfyRuleWindowsTest, ASecondRechargeRuleIsRefused)
{
    const QString cardType = one(u"SELECT MIN(F_ID) FROM T_CARDTYPE"_s);
    TGoodsScoreRuleBrowseForm browse;
    browse.tabs->setCurrentIndex(1);
    browse.show();
    // Fills in a new recharge rule without saving it. Setting an index or a text from code emits
    // neither activated nor textEdited, so both are emitted to let the window take the values
    // over.
    auto add = [&] {
        browse.SupplementAddClick();
        browse.cbbCardType->setCurrentIndex(browse.cbbCardType->findData(cardType));
        browse.cbbCardType->activated(browse.cbbCardType->currentIndex());
        browse.edtSupplementScore->setText(u"3"_s);
        browse.edtSupplementScore->textEdited(u"3"_s);
    };
    add();
    browse.SupplementSaveClick();
    ASSERT_EQ(one(u"SELECT COUNT(*) FROM T_SupplementScoreRule"_s), u"1"_s);
    add();
    browse.SupplementSaveClick();
    EXPECT_EQ(boxes.lastText(), u"店号:  001\r卡类型: "_s + browse.cbbCardType->currentText() +
                                    u"\r已经存在不能重复添加！"_s);
    // The refused row is still being edited in the window's dataset. Posting it and sending the
    // delta directly goes round the window's own check, so the refusal that follows comes from the
    // server.
    browse.Supplement().Post();
    int errors = 0;
    QString message;
    SatisfyRules::SaveSupplementScores(browse.Supplement().Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"已经存在不能重复添加！"_s)) << message.toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_SupplementScoreRule"_s), u"1"_s);
    // Drops the refused row before the screenshot.
    browse.SupplementCancelClick();
    browse.tabs->setCurrentIndex(0);
    browse.resize(1366, 768);
    saveScreenshot(browse, u"GoodsScoreRuleBrowseForm"_s);
}

} // namespace
