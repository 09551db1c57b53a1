/*
 * Tests the shared browse, edit and editor windows together with the key issuing, grid layout and
 * pick list code they rest on. An in-memory table plays the server: fake logic classes load from
 * it and save to it, and it counts the calls and hands out queued refusals. Small windows derived
 * from the real frames sit on top of those fakes. The tests drive either the logic directly or the
 * windows through clicks and keys, then compare the messages shown, the rows stored and the number
 * of calls made. The fakes hold the table by reference, so it must outlive them.
 */
#include "RecordForms.h"

#include "AppInfo.h"
#include "ChangePrimaryKeyFrm.h"
#include "Exception.h"
#include "FieldLinks.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;

namespace record_forms_test {

// A table kept in memory in the place of the server: its rows, the calls made to it, and the
// answers its saves give next (success once they run out).
struct FakeTable
{
    // Stands for what the server has stored, so its change log is merged after each write and it
    // never carries pending changes of its own.
    TClientDataSet rows;
    int loads = 0;
    int sends = 0;
    // Counts requests for keys and not the keys themselves: one request for two keys adds 1 here
    // and 2 to nextKey.
    int keyBlocks = 0;
    int nextKey = 100;
    std::deque<TSaveAnswer> answers;
    QList<OleVariant> sentKeys; // the record's key of each edit window's save

    // The order of these fields matters, because add() and store() append rows by position.
    FakeTable()
    {
        rows.AddFieldDef(u"F_AUTOID"_s, ftInteger);
        rows.AddFieldDef(u"F_ID"_s, ftString, 10);
        rows.AddFieldDef(u"F_NAME"_s, ftString, 20);
        rows.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        rows.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
        rows.AddFieldDef(u"F_AVAILABLE"_s, ftInteger);
        rows.CreateDataSet();
    }
    void add(int aAutoID, const QString& aID, const QString& aName, int aOrder = 1)
    {
        rows.AppendRecord({OleVariant(aAutoID), OleVariant(aID), OleVariant(aName),
                           OleVariant(u"001"_s), OleVariant(aOrder), OleVariant(1)});
        // Without the merge the row would count as a pending insert and the windows loading it
        // would start with changes.
        rows.MergeChangeLog();
    }
    TSaveAnswer answer()
    {
        // Counted before the answer is known, so refused saves are included.
        ++sends;
        // A default answer is a success; tests queue entries only for the saves that should fail.
        if (answers.empty())
            return {};
        TSaveAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    TNewRowKeys::Issuer issuer()
    {
        // Captures this table, so the table must live as long as the logic using the issuer. With
        // nextKey at 100, asking for 2 returns 100 and 101.
        return [this](int n) {
            ++keyBlocks;
            QList<OleVariant> keys;
            for (int k = 0; k < n; ++k)
                keys << OleVariant(nextKey++);
            return keys;
        };
    }
    // The rows of one key, or the empty packet of the fields for any other.
    OleVariant one(const OleVariant& aKey)
    {
        // A cloned cursor shares the rows but has its own filter and position, so looking up a
        // record does not disturb the table.
        TClientDataSet copy;
        copy.CloneCursor(&rows, true);
        // A key that is no number becomes 0, and -1 stays -1. Neither matches a stored row, so the
        // caller gets an empty record to fill.
        copy.SetFilter(u"F_AUTOID = "_s + QString::number(aKey.toInt()));
        copy.SetFiltered(true);
        // The result goes into a fresh dataset with the same fields; a packet taken from the table
        // would hold the rows of all keys.
        TClientDataSet out;
        for (int i = 0; i < rows.FieldCount(); ++i)
            out.AddFieldDef(rows.Field(i)->FieldName(), rows.Field(i)->DataType(),
                            rows.Field(i)->Size());
        out.CreateDataSet();
        for (copy.First(); !copy.Eof(); copy.Next()) {
            std::vector<OleVariant> values;
            for (int i = 0; i < copy.FieldCount(); ++i)
                values.push_back(copy.Field(i)->Value());
            out.AppendRecord(values);
        }
        // The loaded record must arrive as unchanged data, or an edit window would report changes
        // at once.
        out.MergeChangeLog();
        return out.Data();
    }
    // The record as saved: replaces its row by key.
    void store(TClientDataSet& aRecord)
    {
        const OleVariant key = aRecord.FieldByName(u"F_AUTOID")->Value();
        // Covers update and insert alike: a known key loses its old row first, a new key finds
        // nothing. Either way the row ends up last.
        if (rows.Locate(u"F_AUTOID"_s, key))
            rows.Delete();
        std::vector<OleVariant> values;
        // Values are fetched by field name, so the record's own field order does not matter, yet
        // they are listed in the table's order.
        for (int i = 0; i < rows.FieldCount(); ++i)
            values.push_back(aRecord.FieldByName(rows.Field(i)->FieldName())->Value());
        rows.AppendRecord(values);
        rows.MergeChangeLog();
    }
};

class FakeBrowse : public TRecordBrowseLogic
{
public:
    FakeBrowse(FakeTable& aTable, TSetup aSetup) : TRecordBrowseLogic(std::move(aSetup)), t(aTable)
    {
    }
    FakeTable& t;
    std::deque<QString> refusals; // the next deletes' refusals; empty: deleted
    QList<OleVariant> deleted;

protected:
    // The argument is ignored and the whole table is returned; each call is counted so tests can
    // tell a reload from a local change.
    OleVariant LoadRows(const QString&) override
    {
        ++t.loads;
        return t.rows.Data();
    }
    bool DeleteRow(const OleVariant& aKey, QString& oMessage) override
    {
        // A refusal is used up by one attempt, leaves the row alone and hands its text back
        // through oMessage.
        if (!refusals.empty()) {
            oMessage = refusals.front();
            refusals.pop_front();
            return false;
        }
        // Reached only after the refusals, so this list holds successful deletions and no
        // attempts.
        deleted << aKey;
        if (t.rows.Locate(u"F_AUTOID"_s, aKey))
            t.rows.Delete();
        t.rows.MergeChangeLog();
        return true;
    }
};

class FakeEdit : public TRecordEditLogic
{
public:
    FakeEdit(FakeTable& aTable, TSetup aSetup) : TRecordEditLogic(std::move(aSetup)), t(aTable) {}
    FakeTable& t;

protected:
    // For a new record the key matches nothing, and the window receives the empty record it starts
    // from.
    OleVariant LoadRecord(const OleVariant& aKey) override { return t.one(aKey); }
    TSaveAnswer SaveRecord(const OleVariant&) override
    {
        // Noted before the answer is taken, so refused attempts show up too. This is how the tests
        // see that a retry sends the same key.
        t.sentKeys << Record().FieldByName(u"F_AUTOID")->Value();
        const TSaveAnswer a = t.answer();
        // A refused record must not reach the table, or a later check of the stored rows would
        // pass wrongly.
        if (!a.failed())
            t.store(Record());
        return a;
    }
    // Runs for a new record. What it sets counts as the starting state and not as a change by the
    // user.
    void FillDefaults(TClientDataSet& aRecord) override
    {
        aRecord.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
    }
};

class FakeEditor : public TRecordEditorLogic
{
public:
    FakeEditor(FakeTable& aTable, TSetup aSetup) : TRecordEditorLogic(std::move(aSetup)), t(aTable)
    {
    }
    FakeTable& t;

protected:
    OleVariant LoadRows() override
    {
        ++t.loads;
        return t.rows.Data();
    }
    // A success replaces the whole table with the editor's rows, since the editor sends all its
    // changes in one call. A refusal leaves the table as it was.
    TSaveAnswer SaveRows(const OleVariant&) override
    {
        const TSaveAnswer a = t.answer();
        if (!a.failed()) {
            t.rows.SetData(Rows().Data());
            // Folds what came along with the rows into stored data, so the next load starts
            // without pending changes.
            t.rows.MergeChangeLog();
        }
        return a;
    }
    void FillDefaults(TClientDataSet& aRows) override
    {
        aRows.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
    }
};

TRecordEditLogic::TSetup editSetup(FakeTable& aTable)
{
    TRecordEditLogic::TSetup s;
    s.shopBound = true;
    // The issuer points back to aTable, so the setup may be copied freely but not used after the
    // table is gone.
    s.newKey = aTable.issuer();
    s.required = {{u"F_NAME"_s, u"名称"_s}};
    return s;
}

// Unlike the edit setup this has no key issuer: the row's key is the code in F_ID, which the
// editor proposes and the user may overwrite.
TRecordEditorLogic::TSetup editorSetup()
{
    TRecordEditorLogic::TSetup s;
    s.keyField = u"F_ID"_s;
    s.orderField = u"F_ORDERINDEX"_s;
    s.shopBound = true;
    s.saved = TSavedNotice::SavedBox;
    s.required = {{u"F_NAME"_s, u"名称"_s}};
    return s;
}

// The windows over the fakes: as a derived window builds them.
class EditWindow : public TRecordEditForm
{
public:
    EditWindow(FakeTable& aTable, bool aSaveAndAdd = false)
        : TRecordEditForm(nullptr, std::make_unique<FakeEdit>(aTable, editSetup(aTable)),
                          {.name = u"EditWindow"_s,
                           .caption = u"编辑"_s,
                           .fieldColumns = 1,
                           .saveAndAdd = aSaveAndAdd,
                           .fixedSize = {}})
    {
        // The field is bound to its column by name, so text typed here lands in the record behind
        // the window.
        dbeName = Fields()->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    }
    QLineEdit* dbeName;
};

class BrowseWindow : public TRecordBrowseForm
{
public:
    BrowseWindow(FakeTable& aTable, TRecordBrowseLogic::TSetup aSetup)
        : TRecordBrowseForm(nullptr, std::make_unique<FakeBrowse>(aTable, std::move(aSetup)),
                            {.name = u"BrowseWindow"_s,
                             .caption = u"浏览"_s,
                             .columns = {{u"F_AUTOID"_s, u"序号"_s}, {u"F_NAME"_s, u"名称"_s}},
                             .view = {},
                             .exportName = u"行.xls"_s}),
          t(aTable)
    {
        // Called in the constructor body, when the base and the table reference are ready. The
        // rows are therefore loaded as soon as the window exists.
        Open();
    }
    // The cast holds because the constructor above passed a FakeBrowse to the base.
    FakeBrowse& Logic() { return static_cast<FakeBrowse&>(BrowseLogic()); }
    FakeTable& t;

protected:
    // Gives a new edit window on the same table for each edit, so a save there is visible to this
    // browse window's next read.
    std::unique_ptr<TRecordEditForm> NewEditForm() override
    {
        return std::make_unique<EditWindow>(t);
    }
};

class EditorWindow : public TRecordEditorForm
{
public:
    // An optional table name is passed on to the key-change dialog; most tests here have no use
    // for it and leave it empty.
    explicit EditorWindow(FakeTable& aTable, const QString& aKeyTable = {})
        : TRecordEditorForm(nullptr, std::make_unique<FakeEditor>(aTable, editorSetup()),
                            {.name = u"EditorWindow"_s,
                             .caption = u"编辑器"_s,
                             .columns = {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}},
                             .codeLabel = u"编号"_s,
                             .codeLength = 10,
                             .fieldColumns = 2,
                             .keyTable = aKeyTable,
                             .orderButtons = true})
    {
        // The fields are added before Open(), so they exist when the first rows arrive.
        dbeName = Fields()->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
        Open();
    }
    QLineEdit* dbeName;
};

class RecordFormsTest : public ::testing::Test
{
protected:
    // Shop and rights are globals read by the windows, so they must be set before one is built.
    // The rights string has one character per right, with right n at index n - 1.
    void SetUp() override
    {
        gShopID = u"001"_s;
        gPopedomValue = QString(400, u'6');
        services->programFolder = [this] { return dir.path(); };
    }
    // Clears the globals so that a test elsewhere in the process does not inherit a shop or
    // rights.
    void TearDown() override
    {
        gShopID.clear();
        gPopedomValue.clear();
    }
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        // setText() does not emit textEdited, which Qt reserves for typing by the user. The signal
        // is sent by hand so the change reaches the record as a real entry would.
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }

    QTemporaryDir dir;
    TScopedWindowServices services;
    // Present for every test of the fixture, so a question from a window is answered from the
    // queue and does not block.
    RecordingMessageBox boxes;
    FakeTable table;
};

} // namespace record_forms_test

using namespace record_forms_test;

TEST(RecordFrame, KeysFlagsAndFileNames)
{
    // Only -1, as number or text, means a new record. The negative keys and the empty ones are
    // temporary, while 0 is a real key; "001-0001" contains a minus sign but is no negative
    // number.
    const struct
    {
        OleVariant key;
        bool isNew;
        bool temporary;
    } keys[] = {
        {OleVariant(-1), true, true},
        {OleVariant(u"-1"_s), true, true},
        {OleVariant(u"-99999"_s), false, true},
        {OleVariant(-10000), false, true},
        {OleVariant(), false, true},
        {OleVariant(u""_s), false, true},
        {OleVariant(0), false, false},
        {OleVariant(36), false, false},
        {OleVariant(u"001-0001"_s), false, false},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(RecordFrame::IsNewRecordKey(k.key), k.isNew) << k.key.toString().toStdString();
        EXPECT_EQ(RecordFrame::IsTemporaryKey(k.key), k.temporary)
            << k.key.toString().toStdString();
    }
    // A name ending in ".xls" in either case gets one more "x", one without an extension gets
    // ".xlsx", and a finished name stays. An empty name, as from a cancelled choice, stays empty.
    const std::pair<QString, QString> files[] = {{u"供应商.xls"_s, u"供应商.xlsx"_s},
                                                 {u"/tmp/a.XLS"_s, u"/tmp/a.XLSx"_s},
                                                 {u"a.xlsx"_s, u"a.xlsx"_s},
                                                 {u"a"_s, u"a.xlsx"_s},
                                                 {QString(), QString()}};
    for (const auto& [chosen, written] : files)
        EXPECT_EQ(RecordFrame::ExportFileName(chosen), written) << chosen.toStdString();
    // The leading T of the class name is dropped and the file goes into the GridIni folder.
    EXPECT_EQ(RecordFrame::LayoutFile(u"TSupplierForm"_s), u"GridIni/SupplierForm.ini"_s);

    TClientDataSet flags;
    flags.AddFieldDef(u"F_AVAILABLE"_s, ftInteger);
    flags.CreateDataSet();
    flags.AppendRecord({OleVariant(1)});
    flags.AppendRecord({OleVariant(0)});
    // Neither 0 nor 1: it shows the cross, so only 1 counts as set.
    flags.AppendRecord({OleVariant(7)});
    RecordFrame::ShowAsFlag(flags.FieldByName(u"F_AVAILABLE"));
    QStringList shown;
    for (flags.First(); !flags.Eof(); flags.Next())
        shown << flags.FieldByName(u"F_AVAILABLE")->Text();
    EXPECT_EQ(shown, (QStringList{u"√"_s, u"×"_s, u"×"_s}));
    flags.First();
    // The way back: the tick stores 1, and the cross or other text stores 0.
    for (const auto& [typed, stored] : {std::pair{u"×"_s, 0}, {u"√"_s, 1}, {u"x"_s, 0}}) {
        flags.Edit();
        flags.FieldByName(u"F_AVAILABLE")->SetText(typed);
        flags.Post();
        EXPECT_EQ(flags.FieldByName(u"F_AVAILABLE")->AsInteger(), stored) << typed.toStdString();
    }
}

// Temporary keys are issued once: a refused save sends the same keys again, and details
// follow their master's key.
TEST(RecordFrame, TemporaryKeysAreIssuedOnceAndDetailsFollowTheirMaster)
{
    FakeTable t;
    TNewRowKeys keys;
    TClientDataSet master;
    master.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    master.AddFieldDef(u"F_NAME"_s, ftString, 20);
    master.CreateDataSet();
    master.AppendRecord({OleVariant(7), OleVariant(u"旧"_s)});
    master.MergeChangeLog();
    // Temporary keys count upwards from -10000, so they stay negative and cannot meet an issued
    // key.
    const int first = keys.NextTemporary();
    const int second = keys.NextTemporary();
    EXPECT_EQ(first, -10000);
    EXPECT_EQ(second, -9999);
    master.AppendRecord({OleVariant(first), OleVariant(u"甲"_s)});
    master.AppendRecord({OleVariant(second), OleVariant(u"乙"_s)});
    // Moves the cursor off the new rows, to show below that issuing keys puts it back.
    master.SetRecNo(1);
    TClientDataSet detail;
    detail.AddFieldDef(u"F_MASTERID"_s, ftInteger);
    detail.CreateDataSet();
    // Two details belong to the first new master, one to the second and one to the stored master
    // 7.
    for (const int m : {first, second, 7, first})
        detail.AppendRecord({OleVariant(m)});

    // Returns the number of rows that got a key. Both come from a single request, which yields 100
    // and 101.
    EXPECT_EQ(keys.Issue(master, u"F_AUTOID"_s, t.issuer()), 2);
    EXPECT_EQ(t.keyBlocks, 1);
    EXPECT_EQ(master.RecNo(), 1) << "the cursor stays where it was";
    keys.Repoint(detail, u"F_MASTERID"_s);
    QList<int> masters;
    for (detail.First(); !detail.Eof(); detail.Next())
        masters << detail.FieldByName(u"F_MASTERID")->AsInteger();
    // The details follow the remembered pairs, -10000 to 100 and -9999 to 101. The 7 was never
    // temporary and is left alone.
    EXPECT_EQ(masters, (QList<int>{100, 101, 7, 100}));

    // A retry after a refusal: the master rows came back with their temporary keys.
    master.CancelUpdates();
    master.AppendRecord({OleVariant(first), OleVariant(u"甲"_s)});
    // One row needs a key again, and it gets the remembered 100 without a new request. Otherwise a
    // retry after a lost answer could store the record twice.
    EXPECT_EQ(keys.Issue(master, u"F_AUTOID"_s, t.issuer()), 1);
    EXPECT_EQ(t.keyBlocks, 1) << "no second block";
    EXPECT_TRUE(master.Locate(u"F_AUTOID"_s, OleVariant(100)));
    // Also answered from memory, although this row is no longer in the master set.
    EXPECT_EQ(keys.IssueOne(OleVariant(second), t.issuer()), OleVariant(101));
    // A key that was never temporary comes back unchanged, so callers need not check first.
    EXPECT_EQ(keys.KeyOf(OleVariant(5)), OleVariant(5));
}

// A new record takes its key at its first save; the server refuses it (-1 and a count both
// are errors), the retry sends the same key, and after the save the window starts the next
// new record with its defaults and the station's shop.
TEST_F(RecordFormsTest, ANewRecordKeepsItsKeyAcrossARefusalAndStartsTheNextOne)
{
    FakeEdit edit(table, editSetup(table));
    // -1 asks for a new record: an empty one is loaded, then the defaults and the shop are filled
    // in.
    edit.SetKey(OleVariant(-1));
    EXPECT_TRUE(edit.IsNew());
    EXPECT_EQ(edit.Record().FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
    EXPECT_FALSE(edit.HasChanges()) << "the defaults are no change of the user's";

    // The required name is still empty. The check runs before a key is requested or anything is
    // sent, as the two counts below confirm.
    EXPECT_EQ(edit.Save(), TSaveResult::Refused);
    EXPECT_EQ(boxes.lastText(), u"名称不能为空！"_s);
    EXPECT_EQ(table.sends, 0);
    EXPECT_EQ(table.keyBlocks, 0) << "no key for a record that is refused before it is sent";

    edit.Record().FieldByName(u"F_NAME")->SetAsString(u"甲"_s);
    EXPECT_TRUE(edit.HasChanges());
    // Two refusals are queued, so the third save finds the queue empty and succeeds.
    table.answers = {{-1, u"连接中断"_s}, {2, u"重复"_s}};
    EXPECT_EQ(edit.Save(), TSaveResult::Refused);
    EXPECT_EQ(boxes.lastText(), u"保存信息时有错误产生，请检查！连接中断"_s);
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONERROR);
    EXPECT_EQ(edit.Save(), TSaveResult::Refused);
    EXPECT_EQ(boxes.lastText(), u"保存信息时有错误产生，请检查！重复"_s);
    // true asks for the next new record after a successful save; the two refused saves before it
    // kept the current one.
    EXPECT_EQ(edit.Save(true), TSaveResult::Saved);
    EXPECT_EQ(table.sentKeys,
              (QList<OleVariant>{OleVariant(100), OleVariant(100), OleVariant(100)}));
    EXPECT_EQ(table.keyBlocks, 1);

    EXPECT_TRUE(edit.IsNew()) << "the next new record";
    // The next record has no key yet. It gets 101 only when it is saved.
    EXPECT_TRUE(edit.Record().FieldByName(u"F_AUTOID")->IsNull());
    EXPECT_EQ(edit.Record().FieldByName(u"F_AVAILABLE")->AsInteger(), 1);
    edit.Record().FieldByName(u"F_NAME")->SetAsString(u"乙"_s);
    EXPECT_EQ(edit.Save(false), TSaveResult::Saved);
    EXPECT_EQ(table.sentKeys.last(), OleVariant(101));
    EXPECT_EQ(edit.Key(), OleVariant(101)) << "without save-and-add the saved record stays";
    EXPECT_EQ(edit.Record().FieldByName(u"F_NAME")->AsString(), u"乙"_s);
    EXPECT_EQ(table.rows.RecordCount(), 2);
}

// A stored record saved unchanged calls nothing; what the window says is its choice.
TEST_F(RecordFormsTest, AnUnchangedRecordSendsNothingAndSaysWhatTheWindowChose)
{
    table.add(5, u"05"_s, u"乙"_s);
    for (const TNothingToSave kind :
         {TNothingToSave::Silent, TNothingToSave::Box, TNothingToSave::Raise}) {
        // Empties the record of shown boxes, so that lastText() below can only come from this
        // kind.
        boxes.clear();
        TRecordEditLogic::TSetup s = editSetup(table);
        s.nothing = kind;
        FakeEdit edit(table, s);
        edit.SetKey(OleVariant(5));
        EXPECT_FALSE(edit.IsNew());
        if (kind == TNothingToSave::Raise) {
            try {
                edit.Save();
                // Reached only if Save() returned normally, which would be the failure here.
                ADD_FAILURE() << "nothing raised";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), u"您未进行任何数据修改!"_s);
            }
        } else {
            EXPECT_EQ(edit.Save(), TSaveResult::NothingToSave);
        }
        // The raised message is not shown as a box by the logic itself, so both the silent and the
        // raising kind leave this empty.
        EXPECT_EQ(boxes.lastText(),
                  kind == TNothingToSave::Box ? u"内容没有改变无需保存"_s : QString());
    }
    EXPECT_EQ(table.sends, 0);
    EXPECT_EQ(table.keyBlocks, 0);
}

// The single-window editor's next code, as "新增(&A)" offers it, and the new row's defaults.
TEST_F(RecordFormsTest, TheEditorOffersTheNextNumericCode)
{
    const struct
    {
        QStringList codes;
        // Codes are compared as numbers and keep their width: "002" leads to "003", and "10" beats
        // "9" to give "11", where a text comparison would pick "9". Without numeric codes the
        // count starts at 1.
        QString next;
    } cases[] = {{{}, u"1"_s},
                 {{u"001"_s, u"002"_s}, u"003"_s},
                 {{u"9"_s, u"10"_s}, u"11"_s},
                 {{u"A"_s, u"B"_s}, u"1"_s}};
    for (const auto& c : cases) {
        FakeTable t;
        int order = 1;
        // After the loop order is one more than the highest order stored, which is what the
        // appended row should get: two codes leave it at 3.
        for (const QString& code : c.codes) {
            t.add(order, code, u"名"_s, order);
            ++order;
        }
        FakeEditor editor(t, editorSetup());
        editor.Load();
        EXPECT_EQ(editor.Append(), c.next) << c.codes.join(u',').toStdString();
        EXPECT_EQ(editor.Rows().FieldByName(u"F_ORDERINDEX")->AsInteger(), order)
            << "the next order number";
        EXPECT_TRUE(editor.CodeEditable());
    }
    // A fixed order for new rows, and a station of no shop leaves the shop empty.
    gShopID.clear();
    TRecordEditorLogic::TSetup s = editorSetup();
    // A fixed order takes precedence over the next free number.
    s.newOrder = 999;
    FakeEditor editor(table, s);
    editor.Load();
    editor.Append();
    EXPECT_EQ(editor.Rows().FieldByName(u"F_ORDERINDEX")->AsInteger(), 999);
    EXPECT_TRUE(editor.Rows().FieldByName(u"F_SHOPID")->IsNull());
    EXPECT_EQ(editor.Rows().FieldByName(u"F_AVAILABLE")->AsInteger(), 1);
}

// The editor window: a new row's code is typed while it is new only; a save says the window's
// saved text; a refusal keeps the changes; the order moves stop at the ends; the key-change
// dialog, changed or not, reloads.
TEST_F(RecordFormsTest, TheEditorWindowSavesEveryChangeInOneCall)
{
    table.add(1, u"01"_s, u"甲"_s, 1);
    table.add(2, u"02"_s, u"乙"_s, 2);
    EditorWindow w(table, u"T_DEPOT"_s);
    w.resize(900, 600);
    w.show();
    // The code of a stored row is read-only, as other records may refer to it; it opens for typing
    // only while a row is new.
    EXPECT_TRUE(w.dbeID->isReadOnly());
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(w.dbeID->text(), u"03"_s);
    EXPECT_FALSE(w.dbeID->isReadOnly());
    type(w.dbeName, u"丙"_s);
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    // One call carries all pending changes, however many rows they touch.
    EXPECT_EQ(table.sends, 1);
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_TRUE(w.dbeID->isReadOnly()) << "saved, the code is no longer typed";
    EXPECT_EQ(table.rows.RecordCount(), 3);

    // A refusal keeps the deletion pending; "取消(&C)" brings the row back.
    w.cxgdMain->view()->selectRow(0);
    table.answers = {{1, u"仓库[01]已有库存记录, 不能删除"_s}};
    QTest::mouseClick(w.bbtnDelete, Qt::LeftButton);
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"有错误产生，请检查！仓库[01]已有库存记录, 不能删除"_s);
    // The editor's error box has no icon, unlike the edit window's, which carries the error icon.
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, 0u);
    // The row is still gone from the editor's own rows, since the refused deletion is kept for
    // another try; the table has all three.
    EXPECT_EQ(w.EditorLogic().Rows().RecordCount(), 2);
    EXPECT_TRUE(w.EditorLogic().HasChanges());
    QTest::mouseClick(w.bbtnCancel, Qt::LeftButton);
    EXPECT_EQ(w.EditorLogic().Rows().RecordCount(), 3);
    EXPECT_FALSE(w.EditorLogic().HasChanges());

    // "↑" on the first row and "↓" on the last change nothing.
    TClientDataSet& rows = w.EditorLogic().Rows();
    w.cxgdMain->view()->selectRow(0);
    QTest::mouseClick(w.btnUp, Qt::LeftButton);
    w.cxgdMain->view()->selectRow(2);
    QTest::mouseClick(w.btnDown, Qt::LeftButton);
    // A move past either end writes no order number, so there is nothing to save.
    EXPECT_EQ(rows.ChangeCount(), 0);
    w.cxgdMain->view()->selectRow(1);
    QTest::mouseClick(w.btnUp, Qt::LeftButton);
    rows.First();
    EXPECT_EQ(rows.FieldByName(u"F_ID")->AsString(), u"02"_s) << "the second row moved up";

    const int loads = table.loads;
    // Stands in for running the dialog: it checks what the dialog was given and returns without
    // changing the key.
    w.ShowChangeKey = [](TChangePrimaryKeyForm& aDialog) {
        EXPECT_EQ(aDialog.TableName(), u"T_DEPOT"_s);
        EXPECT_EQ(aDialog.PrimaryName(), u"F_ID"_s);
        EXPECT_FALSE(aDialog.OldKey().isEmpty());
    };
    QTest::mouseClick(w.btnChangePrimarykey, Qt::LeftButton);
    // The dialog works on the table directly, so the editor reads again whatever the outcome.
    EXPECT_EQ(table.loads, loads + 1) << "closed without a change, the rows are read again";
    EXPECT_EQ(rows.ChangeCount(), 0);
}

// The browse window's buttons: nothing on an empty list, a double-click only while "修改(&E)"
// is enabled, the edited row current again, and the delete's question and refusal.
TEST_F(RecordFormsTest, TheBrowseWindowEditsAndDeletesTheCurrentRow)
{
    TRecordBrowseLogic::TSetup s;
    s.editRight = 132;
    {
        // The inner scope ends this window before the table is filled, so the empty list is tested
        // on its own.
        BrowseWindow empty(table, s);
        int shown = 0;
        empty.ShowEdit = [&](TRecordEditForm&) { ++shown; };
        empty.bbtnEditClick();
        EXPECT_FALSE(empty.bbtnDeleteClick());
        // An invalid index, as a double-click beside the rows would give.
        emit empty.cxgdMain->view()->doubleClicked({});
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    table.add(1, u"01"_s, u"甲"_s);
    table.add(2, u"02"_s, u"乙"_s);
    // Takes away right 132, found at index 131. It is done before the window is built, which then
    // shows its edit button disabled.
    gPopedomValue[132 - 1] = QChar(u'0');
    {
        BrowseWindow w(table, s);
        int shown = 0;
        w.ShowEdit = [&](TRecordEditForm&) { ++shown; };
        EXPECT_FALSE(w.bbtnEdit->isEnabled());
        w.cxgdMain->view()->selectRow(1);
        // The signal reaches the window even though the button is disabled, so the window itself
        // has to look at the button's state.
        emit w.cxgdMain->view()->doubleClicked(w.cxgdMain->model()->index(1, 0));
        EXPECT_EQ(shown, 0) << "no right 132, no edit window";
    }
    gPopedomValue[132 - 1] = QChar(u'6');
    BrowseWindow w(table, s);
    w.resize(1000, 600);
    w.show();
    OleVariant editedKey;
    // Replaces the modal run of the edit window. It types a new name and saves, so the browse
    // window returns from a successful edit.
    w.ShowEdit = [&](TRecordEditForm& aEditor) {
        editedKey = aEditor.EditLogic().Key();
        // Holds because NewEditForm() of this browse window creates an EditWindow.
        auto& editor = static_cast<EditWindow&>(aEditor);
        type(editor.dbeName, u"乙二"_s);
        EXPECT_TRUE(editor.bbtnSaveClick());
    };
    w.cxgdMain->view()->selectRow(1);
    emit w.cxgdMain->view()->doubleClicked(w.cxgdMain->model()->index(1, 0));
    EXPECT_EQ(editedKey, OleVariant(2));
    // The save removed and appended the stored row, so the browse window has to find it again by
    // key and not by position.
    EXPECT_EQ(w.BrowseLogic().CurrentKey(), OleVariant(2)) << "the edited row is current";
    EXPECT_EQ(w.BrowseLogic().Rows().FieldByName(u"F_NAME")->AsString(), u"乙二"_s);

    boxes.answerNext(IDNO);
    EXPECT_FALSE(w.bbtnDeleteClick());
    EXPECT_EQ(boxes.lastText(), u"您真的要删除该记录吗？"_s);
    // The second button is the default, so a hasty Enter answers no.
    EXPECT_EQ(boxes.shown().last().flags, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2);
    // The question is answered with yes this time, but the table refuses. The refusal is added
    // after the general failure text and the row stays.
    w.Logic().refusals = {u"供应商已有入库记录, 不能删除, 请改为停用"_s};
    boxes.answerNext(IDYES);
    EXPECT_FALSE(w.bbtnDeleteClick());
    EXPECT_EQ(boxes.lastText(), u"删除失败！供应商已有入库记录, 不能删除, 请改为停用"_s);
    EXPECT_EQ(w.BrowseLogic().Rows().RecordCount(), 2);
    boxes.answerNext(IDYES);
    const int loads = table.loads;
    EXPECT_TRUE(w.bbtnDeleteClick());
    // Only the third attempt appears; the declined and the refused one deleted nothing.
    EXPECT_EQ(w.Logic().deleted, (QList<OleVariant>{OleVariant(2)}));
    EXPECT_EQ(w.BrowseLogic().Rows().RecordCount(), 1);
    EXPECT_EQ(w.BrowseLogic().Rows().ChangeCount(), 0) << "nothing left to send";
    // The row is taken out of the loaded rows directly, and the zero change count above shows that
    // it is not sent as a deletion again.
    EXPECT_EQ(table.loads, loads) << "no reload";

    // Export: the suggested ".xls" is written as ".xlsx".
    QString suggested;
    // Stands in for the file dialog: it keeps the suggestion and answers with an old-style name.
    w.ChooseExportFile = [&](const QString& aSuggested) {
        suggested = aSuggested;
        return dir.filePath(u"rows.xls"_s);
    };
    EXPECT_EQ(w.pmmiExcelClick(), dir.filePath(u"rows.xlsx"_s));
    EXPECT_EQ(suggested, u"行.xlsx"_s);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"rows.xlsx"_s)));

    // A window over a shared dataset loads into it.
    TClientDataSet shared(u"cdsShared"_s);
    TRecordBrowseLogic::TSetup sharing = s;
    // The dataset is declared before the logic, so it outlives it. Rows() then returns this very
    // object and not a copy, which other users of the dataset can see.
    sharing.shared = &shared;
    FakeBrowse overShared(table, sharing);
    overShared.Load();
    EXPECT_EQ(&overShared.Rows(), &shared);
    // One row is left of the two added, since the other was deleted above.
    EXPECT_EQ(shared.RecordCount(), 1);
}

// The layout file is written when the window goes; a missing one leaves the designed layout.
// (The test's window declares no class of its own: the file takes the frame's name.)
TEST_F(RecordFormsTest, TheGridLayoutIsKeptInItsFile)
{
    const QString file = dir.filePath(u"GridIni/RecordBrowseForm.ini"_s);
    // The folder must start without the file, or its existence later would prove nothing.
    ASSERT_FALSE(QFile::exists(file));
    {
        BrowseWindow w(table, {});
        // With no file to read, both columns of the setup are shown. The file is written when w
        // goes out of scope at the closing brace.
        EXPECT_EQ(w.cxgdMain->visibleColumns().size(), 2);
    }
    EXPECT_TRUE(QFile::exists(file));
}

// Closing with unsaved changes asks: Cancel stays, No drops them unsent, Yes saves first.
TEST_F(RecordFormsTest, ClosingWithChangesAsksFirst)
{
    table.add(5, u"05"_s, u"乙"_s);
    // Yes comes last on purpose: cancel and no leave the stored name alone, so typing the same
    // text is a real change in each round.
    for (const int answer : {IDCANCEL, IDNO, IDYES}) {
        boxes.clear();
        // Taken for each round, because the table and its count live on across the loop.
        const int sends = table.sends;
        EditWindow w(table);
        w.SetAutoID(5);
        w.show();
        QApplication::processEvents();
        // First closed without a change; the window is then shown again for the real question.
        w.close();
        EXPECT_TRUE(boxes.shown().isEmpty()) << "nothing changed, nothing asked";
        w.show();
        type(w.dbeName, u"改"_s);
        // The reply must be queued before close(), which asks while it runs.
        boxes.answerNext(answer);
        const bool closed = w.close();
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().first().text, u"您有数据未保存, 是否先保存数据后再关闭?"_s);
        EXPECT_EQ(boxes.shown().first().flags, MB::YESNOCANCEL | MB::ICONWARNING | MB::DEFBUTTON2);
        EXPECT_EQ(closed, answer != IDCANCEL) << answer;
        // Only yes sends, and exactly once.
        EXPECT_EQ(table.sends, sends + (answer == IDYES ? 1 : 0)) << answer;
        if (answer == IDNO) {
            // Dropped changes must not remain, or the next close would ask again.
            EXPECT_FALSE(w.EditLogic().HasChanges());
        }
    }
    table.rows.Locate(u"F_AUTOID"_s, OleVariant(5));
    EXPECT_EQ(table.rows.FieldByName(u"F_NAME")->AsString(), u"改"_s);

    // The editor asks the same; Esc is its close.
    EditorWindow editor(table);
    editor.show();
    QTest::mouseClick(editor.bbtnAdd, Qt::LeftButton);
    type(editor.dbeName, u"新"_s);
    boxes.answerNext(IDCANCEL);
    // Cancel keeps the window and its new row, so the second Esc meets the same unsaved change and
    // asks again.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    boxes.answerNext(IDNO);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
}

// The edit window: Esc goes to the first field and keeps the window; save-and-add starts a
// new record.
TEST_F(RecordFormsTest, TheEditWindowsKeysAndSaveAndAdd)
{
    EditWindow w(table, true);
    w.SetAutoID(-1);
    w.show();
    QApplication::processEvents();
    // Moves the focus away from the first field, so that the return by Esc can be seen.
    w.bbtnSave->setFocus();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.dbeName);
    type(w.dbeName, u"甲"_s);
    w.cxchSaveandAdd->setChecked(false);
    // Unchecked, the window stays on the saved record, which now has its issued key.
    EXPECT_TRUE(w.bbtnSaveClick());
    EXPECT_FALSE(w.EditLogic().IsNew()) << "unchecked, the saved record stays";
    w.cxchSaveandAdd->setChecked(true);
    type(w.dbeName, u"甲一"_s);
    EXPECT_TRUE(w.bbtnSaveClick());
    // The second save changed that same record and then moved on to a new, empty one.
    EXPECT_TRUE(w.EditLogic().IsNew());
    EXPECT_TRUE(w.dbeName->text().isEmpty());
    // Both saves used one key, so the second replaced the row and did not add another.
    EXPECT_EQ(table.rows.RecordCount(), 1);
}

// A record of several parts: its pages under the fields, a button of its own before
// "保存(&S)", its steps after every load, a save of its own and the focus where it says.
TEST_F(RecordFormsTest, AnEditWindowOfSeveralPartsHasItsBodyStepsAndSave)
{
    // Replaces two steps of the logic: what happens after a load, and the save itself, which here
    // only counts and reports success without touching the table.
    class Parts : public FakeEdit
    {
    public:
        using FakeEdit::FakeEdit;
        int loaded = 0;
        int saves = 0;
        TSaveResult Save(bool) override
        {
            ++saves;
            return TSaveResult::Saved;
        }

    protected:
        void Loaded() override
        {
            // Counted so the test can see that opening a record runs this step exactly once.
            ++loaded;
            // A step of the window's own is part of what was loaded, no change of the user's.
            Record().FieldByName(u"F_NAME")->SetAsString(u"默认"_s);
        }
    };
    class PartsWindow : public TRecordEditForm
    {
    public:
        explicit PartsWindow(FakeTable& aTable)
            : TRecordEditForm(nullptr, std::make_unique<Parts>(aTable, editSetup(aTable)),
                              {.name = u"PartsWindow"_s,
                               .caption = u"编辑"_s,
                               .fieldColumns = 1,
                               .saveAndAdd = false,
                               .fixedSize = {}})
        {
            dbeName = Fields()->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
            pages = new QWidget;
            // Puts the widget under the fields, and AddButton() below adds to the button row; both
            // are done while the window is being built.
            AddBody(pages);
            extra = new QPushButton(u"更多"_s);
            AddButton(extra);
            second = new QLineEdit(pages);
        }
        Parts& Logic() { return static_cast<Parts&>(EditLogic()); }
        // Names the field that gets the focus when the window is shown and again after a save.
        QWidget* ShownFocus() const override { return second; }
        QLineEdit* dbeName;
        QWidget* pages;
        QPushButton* extra;
        QLineEdit* second;
    };
    PartsWindow w(table);
    w.SetAutoID(-1);
    EXPECT_EQ(w.Logic().loaded, 1);
    EXPECT_EQ(w.dbeName->text(), u"默认"_s);
    // The name set in Loaded() belongs to the starting state, so closing now would not ask.
    EXPECT_FALSE(w.Logic().HasChanges());
    w.resize(400, 300);
    w.show();
    // The layout and the focus settle only once the events are processed; the geometry checks
    // below depend on it.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.second);
    EXPECT_GT(w.pages->height(), 100) << "the body takes the room under the fields";
    // From top to bottom come fields, body and buttons, and the added button stands left of the
    // save button.
    EXPECT_LT(w.dbeName->geometry().bottom(), w.pages->geometry().top());
    EXPECT_LT(w.pages->geometry().bottom(), w.extra->geometry().top());
    EXPECT_LT(w.extra->geometry().right(), w.bbtnSave->geometry().left());
    // Moves the focus away, so that its return to the second field after the save is the window's
    // doing.
    w.dbeName->setFocus();
    EXPECT_TRUE(w.bbtnSaveClick());
    EXPECT_EQ(w.Logic().saves, 1);
    EXPECT_EQ(table.sends, 0) << "the window's own save ran instead of the frame's";
    EXPECT_EQ(QApplication::focusWidget(), w.second);
}

// The pick list moves rows with their values, never a key twice into one set.
TEST(RecordFrame, ThePickListMovesRowsWithoutDuplicates)
{
    TClientDataSet source;
    source.AddFieldDef(u"F_ID"_s, ftString, 10, true);
    source.AddFieldDef(u"F_NAME"_s, ftString, 20);
    source.CreateDataSet();
    for (const auto& [id, name] :
         {std::pair{u"01"_s, u"甲"_s}, {u"02"_s, u"乙"_s}, {u"03"_s, u"丙"_s}})
        source.AppendRecord({OleVariant(id), OleVariant(name)});
    TPickListPanel panel(nullptr, {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}},
                         {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}});
    TPickListLogic& l = panel.Logic();
    l.SetRows(source.Data());
    panel.Refresh();
    // Row 1 is the second one, key "02".
    panel.grdSource->view()->selectRow(1);
    QTest::mouseClick(panel.btnRight, Qt::LeftButton);
    // The keys come as a quoted, comma-separated list, in the order in which they were chosen.
    EXPECT_EQ(l.ChosenKeys(), u"'02'"_s);
    EXPECT_EQ(l.Chosen().FieldByName(u"F_NAME")->AsString(), u"乙"_s);
    // The same key in the source again (a second list holding it) stays once in the chosen.
    l.Source().AppendRecord({OleVariant(u"02"_s), OleVariant(u"乙"_s)});
    // The source now holds 01, 03 and a second 02. All three leave it, but 02 is already chosen
    // and is not added again.
    QTest::mouseClick(panel.btnAllRight, Qt::LeftButton);
    EXPECT_EQ(l.Source().RecordCount(), 0);
    EXPECT_EQ(l.ChosenKeys(), u"'02','01','03'"_s);
    // Row 0 of the chosen list is "02", the first one moved.
    panel.grdChosen->view()->selectRow(0);
    QTest::mouseClick(panel.btnLeft, Qt::LeftButton);
    EXPECT_EQ(l.ChosenKeys(), u"'01','03'"_s);
    QTest::mouseClick(panel.btnAllLeft, Qt::LeftButton);
    // With nothing chosen the list is empty text, without quotes.
    EXPECT_EQ(l.ChosenKeys(), QString());
    // The duplicate did not come back: 01, 02 and 03 are there once each.
    EXPECT_EQ(l.Source().RecordCount(), 3);
}
