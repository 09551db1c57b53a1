/*
 * Checks on a running test server that saving commission data asks a separate right for each kind
 * of change. Rows are read into a local dataset and changed there, and saveAs sends the delta
 * under users who hold one right each. The steps run as change, delete, add for the function table
 * and then for the parameter list, and the change log is merged between steps so that each delta
 * carries just its own change. The row count therefore ends where it began.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CalMoneyRuleClient.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cal_money_rights_test {

// The real server on the demo chain: the commission function row of shop 001 and the
// parameter list as the setup windows send their changes.
class CalMoneyRightsTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }
    QString value(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toString() : QString();
    }
    // The save's answer for a user: empty when saved, else the refusal's text.
    static QString saveAs(RpcClient& aClient, bool aFunction, const OleVariant& aDelta)
    {
        int errors = -1;
        QString message;
        try {
            TCalMoneyRuleClient rule(&aClient);
            if (aFunction) {
                // The function save takes a packet of packets: a row names the table and holds its
                // delta as a blob. The parameter list goes as the bare delta.
                TClientDataSet all;
                all.AddFieldDef(u"F_Table"_s, ftString, 50);
                all.AddFieldDef(u"F_Delta"_s, ftBlob);
                all.CreateDataSet();
                all.AppendRecord({OleVariant(u"T_CALMONEYFUNCTION"_s), aDelta});
                rule.Save(OleVariant(all.DataPacketPtr()), errors, message);
            } else {
                rule.SaveParameterList(aDelta, errors, message);
            }
        } catch (const EKivException& e) {
            // A refusal can come as an exception or as an error count with a message; both end up
            // as text, so the tests look for the same word either way.
            return e.message();
        }
        return errors == 0 ? QString() : message;
    }
};

// Each kind of change asks its own right, whatever other right the user holds: a new row
// 187, a changed row 188, a deleted row 190; a refused set stores nothing.
TEST_P(CalMoneyRightsTest, EachKindOfChangeAsksItsOwnRight)
{
    if (IsSkipped())
        return;
    auto adder = userWithOnlyRights(*server, u"cmadd"_s, {187});
    auto editor = userWithOnlyRights(*server, u"cmedit"_s, {188});
    auto remover = userWithOnlyRights(*server, u"cmdel"_s, {190});
    for (const bool function : {true, false}) {
        SCOPED_TRACE(function ? "function row" : "parameter list");
        const QString table = function ? u"T_CALMONEYFUNCTION"_s : u"T_CALMONEYPARAMETERLIST"_s;
        TClientDataSet rows;
        rows.SetData(function ? TCalMoneyRuleClient().GetFunctionDataByShopID(u"001"_s, {})
                              : TCalMoneyRuleClient().GetParameterListData());
        rows.Open();
        // The change and the deletion below both work on the first row, so an empty table would
        // leave nothing to test.
        ASSERT_GT(rows.RecordCount(), 0);
        const QString count = u"SELECT COUNT(*) FROM "_s + table;
        const QString before = value(count);

        rows.First();
        rows.Edit();
        rows.FieldByName(function ? u"F_FUNCTION"_s : u"F_REMARK"_s)->SetAsString(u"改"_s);
        rows.Post();
        // The same delta goes to the wrong users first and to the right one last, so its final
        // success shows the data was never the reason for the refusal.
        EXPECT_TRUE(saveAs(*adder, function, rows.Delta()).contains(u"权限"_s));
        EXPECT_TRUE(saveAs(*remover, function, rows.Delta()).contains(u"权限"_s));
        EXPECT_EQ(saveAs(*editor, function, rows.Delta()), QString());
        // Without the merge the next delta would repeat the stored change beside the deletion and
        // so ask for two rights.
        rows.MergeChangeLog();

        rows.First();
        rows.Delete();
        EXPECT_TRUE(saveAs(*editor, function, rows.Delta()).contains(u"权限"_s))
            << "188 does not delete";
        EXPECT_EQ(value(count), before);
        EXPECT_EQ(saveAs(*remover, function, rows.Delta()), QString());
        rows.MergeChangeLog();
        EXPECT_EQ(value(count).toInt(), before.toInt() - 1);

        rows.Append();
        rows.FieldByName(u"F_AUTOID"_s)->SetAsInteger(9001);
        if (function) {
            rows.FieldByName(u"F_SHOPID"_s)->SetAsString(u"001"_s);
            rows.FieldByName(u"F_TYPE"_s)->SetAsString(u"自定义"_s);
            for (const QString& f :
                 {u"F_ISLADDERDEDUCT"_s, u"F_LADDERMAXDEDUCT"_s, u"F_DEFAULTSERVERTYPE"_s})
                rows.FieldByName(f)->SetAsInteger(0);
        } else {
            rows.FieldByName(u"F_FIELDDISPLAYNAME"_s)->SetAsString(u"新"_s);
            rows.FieldByName(u"F_FIELDVARNAME"_s)->SetAsString(u"VarNew"_s);
            rows.FieldByName(u"F_VARTYPE"_s)->SetAsString(u"数值"_s);
            rows.FieldByName(u"F_ISRESULT"_s)->SetAsInteger(0);
        }
        rows.Post();
        EXPECT_TRUE(saveAs(*editor, function, rows.Delta()).contains(u"权限"_s));
        EXPECT_EQ(saveAs(*adder, function, rows.Delta()), QString());
        // One row went and one came: a count of 5 would go to 4 and back to 5.
        EXPECT_EQ(value(count), before);
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(CalMoneyRightsTest);

} // namespace cal_money_rights_test
