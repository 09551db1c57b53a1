/*
 * Exercises TClientDataSet from single field values up to linked datasets. Most tests build a
 * small dataset from a layout string, fill it with appendRow and then read back rows, order or
 * state through the cursor. Posted edits go into a change log, which Delta lists, MergeChangeLog
 * accepts, and CancelUpdates or UndoLastChange takes back; tests that need loaded rows therefore
 * merge right after filling. Searches and sorts are compared with plain reference scans or with
 * orders worked out by hand. Look-ups, aggregates, events, filters and master-detail links are
 * tested on top of that.
 */
#include "DataSetTestUtil.h"

#include "Exception.h"
#include "dataset/DataPacketCodec.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Each entry is a name, a type with its size, and marks: a star makes the field required and an
// equals sign gives its default. S sizes count GBK bytes and W sizes count characters, so the same
// text can fit one and not the other. F_AMOUNT is required but defaults to 1, which leaves F_ID as
// the one field a new row must be given before Post.
const QString kConsumeFields =
    u"F_ID S20*, F_GOODSID S30, F_NAME W20, F_AMOUNT N9.2*=1, F_REBATE N9.2=100, F_PRICE N9.5, "
    u"F_ISPRESENT I16=0, F_COUNT I, F_MONEY C, F_DATETIME DT, F_DAY D, F_TIME T, F_PHOTO B, F_NOTE M"_s;

// Gives each test a freshly built, open and empty dataset with the full layout. GoogleTest makes a
// new fixture object per test, so no rows, handlers or indexes carry over. Tests that need a
// smaller layout build their own and leave ds unused.
class ClientDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override { ds = makeDataSet(kConsumeFields, u"cdsConsume"_s); }
    std::unique_ptr<TClientDataSet> ds;
};

// Walks one new row through the three states a field can have: filled by a default, null because
// nobody assigned it, and empty because empty text was assigned. The states are checked before and
// after Post, because posting must not merge them.
TEST_F(ClientDataSetTest, NewRowTakesDefaultsAndKeepsNullEmptyAndUnassignedApart)
{
    ds->Append();
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(ds->FieldByName(u"F_AMOUNT")->AsCurrency(), Currency(1));
    EXPECT_EQ(ds->FieldByName(u"F_REBATE")->AsCurrency(), Currency(100));
    EXPECT_EQ(ds->FieldByName(u"F_ISPRESENT")->AsInteger(), 0);
    EXPECT_TRUE(ds->FieldByName(u"F_GOODSID")->IsNull());
    ds->FieldByName(u"F_ID")->SetAsString(u"C1"_s);
    // On a text field an empty string is a value: the field was null above and is not null after
    // the post, although it reads as empty. The number field on the next line goes the other way.
    ds->FieldByName(u"F_GOODSID")->SetAsString(QString());
    ds->FieldByName(u"F_COUNT")->SetAsString(QString()); // empty text clears a number
    ds->Post();
    EXPECT_FALSE(ds->FieldByName(u"F_GOODSID")->IsNull());
    EXPECT_EQ(ds->FieldByName(u"F_GOODSID")->AsString(), QString());
    EXPECT_TRUE(ds->FieldByName(u"F_COUNT")->IsNull());
    EXPECT_TRUE(ds->FieldByName(u"F_NAME")->IsNull());
    EXPECT_EQ(ds->RecordCount(), 1);
}

// Rows the server sent carry no defaults; a row appended to them through a clone of the
// layout still gets the layout's, as one appended to the layout itself does.
TEST_F(ClientDataSetTest, ARowAppendedThroughACloneTakesTheLayoutsDefaults)
{
    // The pattern cuts from an equals sign to the next comma, so "F_AMOUNT N9.2*=1" becomes
    // "F_AMOUNT N9.2*": the default goes and the required mark stays. That is why the row below
    // has to supply F_AMOUNT.
    auto sent = makeDataSet(QString(kConsumeFields).remove(QRegularExpression(u"=[^,]*"_s)));
    appendRow(*sent, {{u"F_ID", u"A"}, {u"F_AMOUNT", Currency(2)}});
    // The rows come from a packet without defaults, but ds keeps the layout it was built with; its
    // defaults are what the clones must pick up.
    ds->SetData(sent->Data());
    // The same steps run on both sources. Through ds the new row gets 1 and 100; through sent,
    // which has no defaults, F_AMOUNT has to stay null.
    for (TClientDataSet* source : {ds.get(), sent.get()}) {
        TClientDataSet clone;
        clone.CloneCursor(source, true);
        TClientDataSet cloneOfClone;
        // Two steps of cloning show that a clone passes the defaults on and does not just read
        // them from its direct source.
        cloneOfClone.CloneCursor(&clone, true);
        cloneOfClone.Append();
        const bool layout = source == ds.get();
        EXPECT_EQ(cloneOfClone.FieldByName(u"F_AMOUNT")->IsNull(), !layout);
        if (layout) {
            EXPECT_EQ(cloneOfClone.FieldByName(u"F_AMOUNT")->AsCurrency(), Currency(1));
            EXPECT_EQ(cloneOfClone.FieldByName(u"F_REBATE")->AsCurrency(), Currency(100));
        }
        // Drops the unposted row, so the shared records are left as they were. The clones are then
        // destroyed in reverse order, the inner one before the one it was cloned from.
        cloneOfClone.Cancel();
    }
}

TEST_F(ClientDataSetTest, FieldNamesMatchWithoutCase)
{
    appendRow(*ds, {{u"f_id", u"A"}});
    EXPECT_EQ(ds->FieldByName(u"F_id")->AsString(), u"A"_s);
    // FindField reports an unknown name with a null pointer; FieldByName, below, raises an error
    // that has to contain the name.
    EXPECT_EQ(ds->FindField(u"f_nosuch"), nullptr);
    try {
        ds->FieldByName(u"F_NOSUCH");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(u"F_NOSUCH"_s));
    }
}

// Fields are found again and again by the same name: a name asked for from a buffer that
// later holds another name finds that other field, a clone of another layout finds its own
// fields, and repeated names are refused however the fields were added.
TEST_F(ClientDataSetTest, NamesFoundAgainFindTheirOwnFieldAfterEveryChange)
{
    appendRow(*ds, {{u"F_ID", u"A"}, {u"F_GOODSID", u"G"}, {u"F_NAME", u"N"}});
    QString name = u"F_GOODSID"_s;
    // Gives the string a buffer of its own. The edits below then change the text in place while
    // the address stays, which is the case where a search remembered by address would go wrong.
    name.detach();
    EXPECT_EQ(ds->FindField(name)->AsString(), u"G"_s);
    // Same buffer, same length, another text.
    name.replace(0, name.size(), u"F_NOSUCH1"_s);
    EXPECT_EQ(ds->FindField(name), nullptr);
    QChar* units = name.data();
    // Writes "f_goodsid" over "F_NOSUCH1" in the same nine units, so a failed search must not be
    // remembered for the buffer either.
    for (int i = 0; i < 9; ++i)
        units[i] = QChar(u"f_goodsid"[i]);
    EXPECT_EQ(ds->FindField(name)->AsString(), u"G"_s);
    // Units 2 to 5 hold "good"; overwriting them gives "f_NAMEsid", and cutting to six units
    // leaves "f_NAME", which must find F_NAME in spite of its case.
    units[2] = u'N';
    units[3] = u'A';
    units[4] = u'M';
    units[5] = u'E';
    name.truncate(6);
    EXPECT_EQ(ds->FindField(name)->AsString(), u"N"_s);

    TClientDataSet other;
    other.AddFieldDef(u"F_NAME"_s, ftString, 10);
    other.AddFieldDef(u"F_GOODSID"_s, ftString, 10);
    other.CreateDataSet();
    appendRow(other, {{u"F_NAME", u"X"}, {u"F_GOODSID", u"Y"}});
    TClientDataSet clone;
    clone.CloneCursor(ds.get(), true);
    EXPECT_EQ(clone.FindField(u"F_GOODSID")->AsString(), u"G"_s);
    // The same clone is now bound to another layout. Fields found before must not be reused:
    // F_GOODSID reads Y instead of G, and F_ID, which only the first layout has, is gone.
    clone.CloneCursor(&other, true);
    EXPECT_EQ(clone.FindField(u"F_GOODSID")->AsString(), u"Y"_s);
    EXPECT_EQ(clone.FindField(u"F_GOODSID")->Index(), 1);
    EXPECT_EQ(clone.FindField(u"F_ID"), nullptr);

    TClientDataSet persistent;
    // f_a repeats F_A, since names ignore case. The fields are added one by one up to the repeat,
    // so F_A and F_B stay after the error, as the next check shows.
    EXPECT_THROW(persistent.AddFields(parseFieldDefs(u"F_A S1, F_B S1, f_a S1")), EDatabaseError);
    EXPECT_EQ(persistent.FieldNames(), QStringList({u"F_A"_s, u"F_B"_s}));
    EXPECT_THROW(persistent.AddField(parseFieldDefs(u"F_B S1")[0]), EDatabaseError);
    persistent.AddFields(parseFieldDefs(u"F_C S1"));
    // Index 2 proves that neither refused call left a field behind.
    EXPECT_EQ(persistent.FindField(u"f_c")->Index(), 2);
}

// The records' version moves with every change and is never shared by two record sets.
TEST_F(ClientDataSetTest, DataVersionMovesWithEveryChangeOfTheRecords)
{
    appendRow(*ds, {{u"F_ID", u"A"}});
    // Zero is the version of a dataset without records, as the last check of this test shows, so
    // an open one must differ from it.
    const quint64 first = ds->DataVersion();
    EXPECT_NE(first, 0u);
    ds->Edit();
    ds->FieldByName(u"F_NAME")->SetAsString(u"x"_s);
    ds->Post();
    const quint64 edited = ds->DataVersion();
    EXPECT_NE(edited, first);
    TClientDataSet copy;
    copy.SetData(ds->Data());
    // The copy holds the same rows, yet its version differs; equal versions can thus stand for the
    // same record set in the same state.
    EXPECT_NE(copy.DataVersion(), edited);
    // Moving the cursor changes no record, so the version must stay.
    ds->First();
    EXPECT_EQ(ds->DataVersion(), edited);
    EXPECT_EQ(TClientDataSet().DataVersion(), 0u);
}

TEST_F(ClientDataSetTest, ValuesConvertBetweenKinds)
{
    ds->Append();
    ds->FieldByName(u"F_ID")->SetAsString(u"1"_s);
    // Five decimals are kept as text, but an amount has four: 12.34567 rounds to 12.3457, raw
    // 123457. Cutting instead of rounding would give 123456.
    ds->FieldByName(u"F_PRICE")->SetAsString(u"12.34567"_s);
    ds->FieldByName(u"F_MONEY")->SetAsCurrency(Currency::fromRaw(125000));
    ds->FieldByName(u"F_COUNT")->SetAsString(u" 42 "_s);
    ds->FieldByName(u"F_DATETIME")->SetAsString(u"2024-03-05 08:09:10"_s);
    // The time is dropped on a day field: 13:00 goes in and the text read back is the date alone.
    ds->FieldByName(u"F_DAY")->SetAsDateTime(TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(13, 0)));
    ds->FieldByName(u"F_TIME")->SetAsString(u"23:30:00"_s);
    ds->FieldByName(u"F_PHOTO")->SetAsBytes(QByteArray("\x00\x01\x02", 3));
    ds->Post();
    EXPECT_EQ(ds->FieldByName(u"F_PRICE")->AsString(), u"12.34567"_s);
    EXPECT_EQ(ds->FieldByName(u"F_PRICE")->AsCurrency(), Currency::fromRaw(123457));
    EXPECT_EQ(ds->FieldByName(u"F_MONEY")->AsString(), u"12.5"_s);
    EXPECT_EQ(ds->FieldByName(u"F_COUNT")->AsInteger(), 42);
    EXPECT_EQ(ds->FieldByName(u"F_ID")->AsInteger(), 1);
    EXPECT_EQ(ds->FieldByName(u"F_DATETIME")->AsString(), u"2024-03-05 08:09:10"_s);
    EXPECT_EQ(ds->FieldByName(u"F_DAY")->AsString(), u"2024-03-05"_s);
    EXPECT_EQ(ds->FieldByName(u"F_TIME")->AsString(), u"23:30:00"_s);
    EXPECT_EQ(ds->FieldByName(u"F_PHOTO")->AsBytes().size(), 3);
    EXPECT_EQ(ds->FieldByName(u"F_MONEY")->Value(), OleVariant(Currency::fromRaw(125000)));
}

// One refused input: the field to write and the text it must not accept. Both pointers refer to
// string literals, which live as long as the program, so the table may be copied freely.
struct BadValue
{
    const char16_t* field;
    const char16_t* text;
};

class BadValueTest : public ::testing::TestWithParam<BadValue>
{};

// Writes one bad text into a fresh row and expects an error that names the field. The layout has
// no defaults, so the field is null beforehand, and being null afterwards shows that no part of
// the text was stored.
TEST_P(BadValueTest, RaisesTheFieldsErrorAndLeavesTheValue)
{
    auto ds = makeDataSet(u"F_ID S4, F_W W2, F_N I, F_S I16, F_D N5.2, F_DT DT, F_B BOOL"_s);
    ds->Append();
    const QString field = QString::fromUtf16(GetParam().field);
    TField* f = ds->FieldByName(field);
    // Catches the common base class, because the test asks only that the message names the field
    // and not which kind of error was raised.
    try {
        f->SetAsString(QString::fromUtf16(GetParam().text));
        FAIL() << "accepted " << field.toStdString();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(field)) << e.message().toStdString();
    }
    EXPECT_TRUE(f->IsNull());
}

// Each text breaks one rule: too long for the size, not a number, outside 32 or 16 bits
// (99999999999 and 40000), too many whole digits, or no valid date or yes-no word.
INSTANTIATE_TEST_SUITE_P(Fields, BadValueTest,
                         ::testing::Values(BadValue{u"F_ID", u"张三丰"},  // 6 GBK bytes in 4
                                           BadValue{u"F_ID", u"abcde"},
                                           BadValue{u"F_W", u"张三丰"},   // 3 characters in 2
                                           BadValue{u"F_N", u"12a"},
                                           BadValue{u"F_N", u"99999999999"},
                                           BadValue{u"F_S", u"40000"},
                                           BadValue{u"F_D", u"1000"},     // 5.2 keeps 3 whole digits
                                           BadValue{u"F_D", u"1,5"},
                                           BadValue{u"F_DT", u"2024-13-01"},
                                           BadValue{u"F_DT", u"tomorrow"},
                                           BadValue{u"F_B", u"maybe"}));

// The counterpart of the refused 张三丰: two characters of two GBK bytes each fill the four bytes
// exactly, so the limit is inclusive.
TEST_F(ClientDataSetTest, TextOfFourGbkBytesFitsAFourByteField)
{
    auto small = makeDataSet(u"F_ID S4"_s);
    appendRow(*small, {{u"F_ID", u"张三"}});
    EXPECT_EQ(small->FieldByName(u"F_ID")->AsString(), u"张三"_s);
}

// Posts a row whose F_ID was never set. F_AMOUNT is required too, but its default has filled it,
// so the error has to be about F_ID.
TEST_F(ClientDataSetTest, RequiredFieldStopsThePostAndNamesTheField)
{
    ds->Append();
    try {
        ds->Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(u"F_ID"_s));
    }
    // A refused post leaves the row open for more input; only Cancel gives it up, and the dataset
    // is then empty again.
    EXPECT_EQ(ds->State(), dsInsert);
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 0);
}

// One long walk in which each step starts from the cursor the previous one left. Record numbers
// count from 1, and the row "2.5" inserted halfway shifts the rows behind it by one.
TEST_F(ClientDataSetTest, NavigationWalksEveryRowOnce)
{
    for (int i = 1; i <= 5; ++i)
        appendRow(*ds, {{u"F_ID", QString::number(i)}});
    QStringList seen;
    for (ds->First(); !ds->Eof(); ds->Next())
        seen << ds->FieldByName(u"F_ID")->AsString();
    EXPECT_EQ(seen, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    // The loop ended by trying to step past the last row. That sets Eof but leaves the cursor on
    // row 5.
    EXPECT_EQ(ds->RecNo(), 5);
    ds->First();
    EXPECT_TRUE(ds->Bof());
    ds->Prior();
    EXPECT_TRUE(ds->Bof());
    ds->SetRecNo(3);
    EXPECT_EQ(ds->FieldByName(u"F_ID")->AsString(), u"3"_s);
    // Insert places the new row before the current one: "2.5" takes number 3 and the old row 3
    // becomes number 4, which Next reaches below.
    ds->Insert();
    ds->FieldByName(u"F_ID")->SetAsString(u"2.5"_s);
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 3);
    ds->Next();
    EXPECT_EQ(ds->FieldByName(u"F_ID")->AsString(), u"3"_s);
    const TBookmark mark = ds->GetBookmark();
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    ds->GotoBookmark(mark);
    EXPECT_EQ(ds->FieldByName(u"F_ID")->AsString(), u"3"_s);
    // Deleting makes the following row current, so "4" is read next, and the bookmark on the
    // deleted row is no longer valid.
    ds->Delete();
    EXPECT_EQ(ds->FieldByName(u"F_ID")->AsString(), u"4"_s);
    EXPECT_FALSE(ds->BookmarkValid(mark));
    // The rows are now 1, 2, 2.5, 4, 5 with the cursor on 4. Only one step is possible, and MoveBy
    // returns the distance really moved.
    EXPECT_EQ(ds->MoveBy(10), 1);
    EXPECT_TRUE(ds->Eof());
}

// ---- change log: a table of edit scripts and the delta each leaves.

struct ChangeCase
{
    const char* name;
    // Runs on rows A and B, both already merged, with the cursor on A.
    std::function<void(TClientDataSet&)> script;
    // per delta record: status, then the assigned fields "F_ID=..;F_COUNT=.."
    std::vector<std::pair<DataPacket::RecordStatus, QString>> delta;
    // Counts changed rows, not delta records: an edited row is one change but takes two records,
    // Original and Modified.
    int changeCount;
};

// Writes one delta record as text, for instance "F_ID=A2" for an edit of the key alone. Only the
// three fields of the test layout appear, joined with semicolons in field order.
QString describe(const DataPacket& p, int record)
{
    QStringList parts;
    for (int f = 0; f < p.fieldCount(); ++f) {
        // A cell nobody touched is skipped, while one set to null is printed as "null". Without
        // this the two would look the same in a Modified record.
        if (p.cellState(record, f) == DataPacket::CellState::Unassigned)
            continue;
        const QString name = p.fields()[size_t(f)].Name;
        if (name != u"F_ID"_s && name != u"F_COUNT"_s && name != u"F_NAME"_s)
            continue;
        parts << name + u'=' + (p.isNull(record, f) ? u"null"_s : p.value(record, f).toString());
    }
    return parts.join(u';');
}

class ChangeLogTest : public ::testing::TestWithParam<ChangeCase>
{};

// Runs one script on two merged rows and compares the delta record by record, first the status and
// then the assigned cells. It finally encodes and decodes the delta to show that statuses and
// unassigned cells are not lost.
TEST_P(ChangeLogTest, DeltaListsTheChangesWithTheirOldValues)
{
    auto ds = makeDataSet(u"F_ID S10*, F_COUNT I, F_NAME S20"_s);
    appendRow(*ds, {{u"F_ID", u"A"}, {u"F_COUNT", 1}, {u"F_NAME", u"a"}});
    appendRow(*ds, {{u"F_ID", u"B"}, {u"F_COUNT", 2}, {u"F_NAME", u"b"}});
    // Makes both rows count as loaded. Without it they would be pending inserts, and each script
    // would find them in the delta.
    ds->MergeChangeLog();
    ds->First();
    GetParam().script(*ds);
    auto delta = ds->Delta().packet();
    ASSERT_TRUE(delta);
    EXPECT_TRUE(delta->isDelta());
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(delta->recordCount(), int(GetParam().delta.size()));
    for (int r = 0; r < delta->recordCount(); ++r) {
        EXPECT_EQ(delta->status(r), GetParam().delta[size_t(r)].first) << r;
        EXPECT_EQ(describe(*delta, r), GetParam().delta[size_t(r)].second) << r;
    }
    EXPECT_EQ(ds->ChangeCount(), GetParam().changeCount);
    // The delta survives the wire unchanged.
    EXPECT_EQ(*DataPacketCodec::decode(DataPacketCodec::encode(*delta)), *delta);
}

using RS = DataPacket::RecordStatus;

// The scripts cover one kind of change each, then a mix. The number at the end of a case is the
// change count, which differs from the number of delta records wherever a row was edited.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ChangeLogTest,
    ::testing::Values(
        ChangeCase{"nothing", [](TClientDataSet&) {}, {}, 0},
        ChangeCase{"insert",
                   [](TClientDataSet& d) { appendRow(d, {{u"F_ID", u"C"}, {u"F_COUNT", 3}}); },
                   {{RS::Inserted, u"F_ID=C;F_COUNT=3;F_NAME=null"_s}},
                   1},
        ChangeCase{"edit one field twice",
                   [](TClientDataSet& d) {
                       d.Edit();
                       d.FieldByName(u"F_COUNT")->SetAsInteger(5);
                       d.Post();
                       // The second edit joins the first: Original keeps the loaded 1, Modified
                       // has the final 6, and the 5 in between appears nowhere.
                       d.Edit();
                       d.FieldByName(u"F_COUNT")->SetAsInteger(6);
                       d.Post();
                   },
                   {{RS::Original, u"F_ID=A;F_COUNT=1;F_NAME=a"_s}, {RS::Modified, u"F_COUNT=6"_s}},
                   1},
        ChangeCase{"edit to null",
                   [](TClientDataSet& d) {
                       d.Edit();
                       // Clearing counts as assigning, so the record says F_NAME=null, while the
                       // untouched F_ID and F_COUNT are left out.
                       d.FieldByName(u"F_NAME")->Clear();
                       d.Post();
                   },
                   {{RS::Original, u"F_ID=A;F_COUNT=1;F_NAME=a"_s}, {RS::Modified, u"F_NAME=null"_s}},
                   1},
        ChangeCase{"edit without change",
                   [](TClientDataSet& d) {
                       d.Edit();
                       // The row already holds 1, so the post finds no difference and logs
                       // nothing.
                       d.FieldByName(u"F_COUNT")->SetAsInteger(1);
                       d.Post();
                   },
                   {},
                   0},
        ChangeCase{"edit then delete keeps the loaded values",
                   [](TClientDataSet& d) {
                       d.Edit();
                       d.FieldByName(u"F_NAME")->SetAsString(u"x"_s);
                       d.Post();
                       // The edit is dropped in favour of the delete, and the record carries the
                       // loaded name "a" rather than "x": the values before any change are the
                       // ones reported.
                       d.Delete();
                   },
                   {{RS::Deleted, u"F_ID=A;F_COUNT=1;F_NAME=a"_s}},
                   1},
        ChangeCase{"insert then delete leaves nothing",
                   [](TClientDataSet& d) {
                       appendRow(d, {{u"F_ID", u"C"}});
                       // An appended row stays current after its post, so this removes C and the
                       // two changes cancel out.
                       d.Delete();
                   },
                   {},
                   0},
        ChangeCase{"changes in the order made",
                   [](TClientDataSet& d) {
                       // Goes to B first, so that the order of the changes (B, C, A) differs from
                       // the order of the rows and the delta shows which one it follows.
                       d.Last();
                       d.Delete();
                       appendRow(d, {{u"F_ID", u"C"}});
                       d.First();
                       d.Edit();
                       // The key itself changes. The Original record still has F_ID=A, which is
                       // how the row can be found by its old key.
                       d.FieldByName(u"F_ID")->SetAsString(u"A2"_s);
                       d.Post();
                   },
                   {{RS::Deleted, u"F_ID=B;F_COUNT=2;F_NAME=b"_s},
                    {RS::Inserted, u"F_ID=C;F_COUNT=null;F_NAME=null"_s},
                    {RS::Original, u"F_ID=A;F_COUNT=1;F_NAME=a"_s},
                    {RS::Modified, u"F_ID=A2"_s}},
                   3},
        ChangeCase{"log off",
                   [](TClientDataSet& d) {
                       // With logging off, an insert and the deletion of a loaded row both leave
                       // the delta empty and the count at zero.
                       d.SetLogChanges(false);
                       appendRow(d, {{u"F_ID", u"C"}});
                       d.Delete();
                       d.First();
                       d.Delete();
                   },
                   {},
                   0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "edit to
        // null" becomes "edit_to_null".
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// Makes three changes (edit A, delete B, insert C), takes the last two back one at a time and the
// remaining one with CancelUpdates. The state is checked after each step, since undoing works from
// the newest change to the oldest.
TEST_F(ClientDataSetTest, MergeCancelAndUndoRestoreTheRightState)
{
    auto d = makeDataSet(u"F_ID S10, F_COUNT I"_s);
    appendRow(*d, {{u"F_ID", u"A"}, {u"F_COUNT", 1}});
    appendRow(*d, {{u"F_ID", u"B"}, {u"F_COUNT", 2}});
    d->MergeChangeLog();
    EXPECT_EQ(d->ChangeCount(), 0);
    EXPECT_EQ(d->UpdateStatus(), usUnmodified);

    d->First();
    d->Edit();
    d->FieldByName(u"F_COUNT")->SetAsInteger(10);
    d->Post();
    EXPECT_EQ(d->UpdateStatus(), usModified);
    // OldValue still gives the loaded 1 while the field itself reads 10.
    EXPECT_EQ(d->FieldByName(u"F_COUNT")->OldValue(), OleVariant(1));
    d->Last();
    d->Delete();
    appendRow(*d, {{u"F_ID", u"C"}});
    EXPECT_EQ(d->UpdateStatus(), usInserted);
    EXPECT_EQ(d->ChangeCount(), 3);

    EXPECT_TRUE(d->UndoLastChange(true)); // the insert
    EXPECT_EQ(d->RecordCount(), 1);
    EXPECT_TRUE(d->UndoLastChange(true)); // the delete
    EXPECT_EQ(d->RecordCount(), 2);
    // Undoing the delete brought B back and also moved the cursor onto it.
    EXPECT_EQ(d->FieldByName(u"F_ID")->AsString(), u"B"_s);
    EXPECT_EQ(d->ChangeCount(), 1);

    // Only the edit of A is left by now; cancelling it returns F_COUNT from 10 to 1.
    d->CancelUpdates();
    EXPECT_EQ(d->ChangeCount(), 0);
    d->First();
    EXPECT_EQ(d->FieldByName(u"F_COUNT")->AsInteger(), 1);
    // With an empty log there is nothing to undo, which is reported as false rather than as an
    // error.
    EXPECT_FALSE(d->UndoLastChange(true));
    EXPECT_TRUE(d->Delta().packet()->recordCount() == 0);
}

TEST_F(ClientDataSetTest, DataCopyIsASnapshotThatTheNextWriteLeavesAlone)
{
    appendRow(*ds, {{u"F_ID", u"A"}, {u"F_COUNT", 1}});
    // Taken before the edit and the second row, so it must keep one row with count 1 while ds goes
    // on to two rows and count 2.
    const OleVariant snapshot = ds->Data();
    ds->Edit();
    ds->FieldByName(u"F_COUNT")->SetAsInteger(2);
    ds->Post();
    appendRow(*ds, {{u"F_ID", u"B"}});

    TClientDataSet other(u"cdsOther"_s);
    other.SetData(snapshot);
    EXPECT_EQ(other.RecordCount(), 1);
    EXPECT_EQ(other.FieldByName(u"F_COUNT")->AsInteger(), 1);
    // The snapshot carries the change log: the row is still a pending insert.
    EXPECT_EQ(other.ChangeCount(), 1);
    EXPECT_EQ(other.UpdateStatus(), usInserted);
    EXPECT_EQ(ds->RecordCount(), 2);
}

// Copies a dataset, reworks each row in the copy and loads the result back. The point is that the
// log travels with the data both ways, so the original ends up with changes as if the edits had
// been made in it directly.
TEST_F(ClientDataSetTest, WholeBillRunOnACopyComesBackAsOrdinaryChanges)
{
    auto d = makeDataSet(u"F_ID S10, F_COUNT I"_s);
    appendRow(*d, {{u"F_ID", u"A"}, {u"F_COUNT", 1}});
    appendRow(*d, {{u"F_ID", u"B"}, {u"F_COUNT", 2}});
    d->MergeChangeLog();
    // Appended after the merge, so N starts out as a pending insert while A and B count as loaded.
    appendRow(*d, {{u"F_ID", u"N"}, {u"F_COUNT", 3}});

    TClientDataSet clone(u"cdsConsumeClone"_s);
    clone.SetData(d->Data());
    // Multiplies each count by ten: A becomes 10, B 20 and N 30.
    for (clone.First(); !clone.Eof(); clone.Next()) {
        clone.Edit();
        clone.FieldByName(u"F_COUNT")->SetAsInteger(clone.FieldByName(u"F_COUNT")->AsInteger() * 10);
        clone.Post();
    }
    d->Close();
    d->SetData(clone.Data());
    // One insert and two edited rows. Editing N did not add a change, because it was a pending
    // insert already; its record simply shows 30.
    EXPECT_EQ(d->ChangeCount(), 3);
    auto delta = d->Delta().packet();
    ASSERT_EQ(delta->recordCount(), 5); // insert, then two original+modified pairs
    EXPECT_EQ(delta->status(0), RS::Inserted);
    EXPECT_EQ(delta->value(0, 1), OleVariant(30));
    // Record 1 is the Original of A and record 2 its Modified. Field 1 is F_COUNT, so the value
    // below is the new 10.
    EXPECT_EQ(delta->status(2), RS::Modified);
    EXPECT_EQ(delta->value(2, 1), OleVariant(10));
}

// Both datasets work on the same records, while index and cursor belong to each one. Edits are
// made from both sides to show that they cross over in either direction.
TEST_F(ClientDataSetTest, CloneSharesRowsButKeepsItsOwnOrderAndCursor)
{
    auto d = makeDataSet(u"F_ID S10, F_COUNT I"_s);
    for (int i : {3, 1, 2})
        appendRow(*d, {{u"F_ID", QString::number(i)}, {u"F_COUNT", i}});
    TClientDataSet clone;
    clone.CloneCursor(d.get(), true);
    clone.SetIndexFieldNames(u"F_COUNT"_s);
    clone.First();
    EXPECT_EQ(clone.FieldByName(u"F_ID")->AsString(), u"1"_s);
    d->First();
    // The source still shows the order of entry, 3 first, although the clone sorts by count.
    EXPECT_EQ(d->FieldByName(u"F_ID")->AsString(), u"3"_s);
    // An edit through the clone shows in the source, and the clone re-sorts.
    clone.Edit();
    clone.FieldByName(u"F_COUNT")->SetAsInteger(9);
    clone.Post();
    // With 9 the row sorts behind 2 and 3. The cursor goes along with its record, so it now stands
    // at number 3.
    EXPECT_EQ(clone.RecNo(), 3);
    d->Locate(u"F_ID"_s, OleVariant(u"1"_s));
    EXPECT_EQ(d->FieldByName(u"F_COUNT")->AsInteger(), 9);
    // Appended through the source with count 0, so the clone has to sort it in as its first row.
    appendRow(*d, {{u"F_ID", u"4"}, {u"F_COUNT", 0}});
    clone.First();
    EXPECT_EQ(clone.FieldByName(u"F_ID")->AsString(), u"4"_s);
    EXPECT_EQ(clone.RecordCount(), 4);
    // Four appended rows that were never merged. The clone's edit hit one of these pending inserts
    // and so adds no fifth change.
    EXPECT_EQ(d->ChangeCount(), 4);
}

// Sorts five rows by several indexes and spells out each expected order by F_ID. The groups mix
// upper and lower case and F_N repeats, so case handling and the order of equal keys both show in
// the result.
TEST_F(ClientDataSetTest, IndexesSortStablyAndFollowPosts)
{
    auto d = makeDataSet(u"F_ID S10, F_GROUP S10, F_N I"_s);
    const std::vector<std::pair<QString, int>> rows = {
        {u"b"_s, 2}, {u"A"_s, 1}, {u"a"_s, 3}, {u"B"_s, 1}, {u"c"_s, 2}};
    int id = 0;
    for (const auto& [g, n] : rows)
        appendRow(*d, {{u"F_ID", QString::number(++id)}, {u"F_GROUP", g}, {u"F_N", n}});
    auto order = [&] {
        QStringList ids;
        for (d->First(); !d->Eof(); d->Next())
            ids << d->FieldByName(u"F_ID")->AsString();
        return ids.join(u',');
    };
    d->SetIndexFieldNames(u"F_N"_s);
    EXPECT_EQ(order(), u"2,4,1,5,3"_s); // equal keys keep record order
    // The last argument names the fields that run downwards: groups ascend without case, and F_N
    // descends inside each. Group a therefore gives 3,2 (values 3 and 1), group b gives 1,4, and c
    // comes last.
    d->AddIndex(u"ixGroup"_s, u"F_GROUP;F_N"_s, ixCaseInsensitive, u"F_N"_s);
    d->SetIndexName(u"ixGroup"_s);
    EXPECT_EQ(order(), u"3,2,1,4,5"_s);
    // Here the whole index descends, yet equal keys still keep record order: 1 before 5 and 2
    // before 4. Merely reversing the ascending order would swap them.
    d->AddIndex(u"ixDesc"_s, u"F_N"_s, ixDescending);
    d->SetIndexName(u"ixDesc"_s);
    EXPECT_EQ(order(), u"3,1,5,2,4"_s);
    d->SetIndexFieldNames(u"F_N;F_ID"_s);
    d->First();
    d->Edit();
    // Row 2 had the smallest F_N and was first; with 5 it has the largest and moves to the end.
    d->FieldByName(u"F_N")->SetAsInteger(5);
    d->Post();
    EXPECT_EQ(d->RecNo(), 5); // the cursor follows its record
    EXPECT_EQ(order(), u"4,1,5,3,2"_s);
    // An empty list of fields removes the sort and brings back record order.
    d->SetIndexFieldNames(QString());
    EXPECT_EQ(order(), u"1,2,3,4,5"_s);
}

// The sort of one text field, against the plain order of code units: texts that agree in
// their first twelve units and differ after, one that ends where another goes on with a
// U+0000, units above U+8000, empty and null texts, repeats in record order; both ways.
TEST_F(ClientDataSetTest, OneTextIndexSortsByCodeUnitsWhereverTextsDiffer)
{
    const QString keys[] = {
        u"ABCDEFGHIJKL"_s, u"ABCDEFGHIJKLM"_s, u"ABCDEFGHIJKLN"_s, u"ABCDEFGHIJK"_s, u"ABCDEFGHIJKL"_s,
        QString::fromUtf16(u"A\0", 2), u"A"_s, u""_s, u"\uFFFF"_s, u"\u8000a"_s,
        u"\u8000"_s, u"张三"_s, u"Z"_s, u"a"_s, u"ABCDEFGHIJKLM"_s, QString(), u"A"_s, u"C0001234"_s,
        u"C00012345"_s, u"C00012344"_s};
    auto d = makeDataSet(u"F_K W30, F_N I"_s);
    int n = 0;
    for (const QString& k : keys) {
        d->Append();
        // QString() is null and its field is left unset, which stores a null. The empty literal is
        // not null and is written, so both kinds end up in the table.
        if (!k.isNull())
            d->FieldByName(u"F_K")->SetAsString(k);
        // The position in keys is stored with the row, so a walk over the dataset can be compared
        // with a sorted list of positions.
        d->FieldByName(u"F_N")->SetAsInteger(n++);
        d->Post();
    }
    // Expected: nulls first (last when descending), then by units, repeats in record order.
    std::vector<int> asc(std::size(keys));
    std::iota(asc.begin(), asc.end(), 0);
    // Takes the length explicitly, so a U+0000 inside the text counts as a unit. The comparison is
    // by unsigned 16-bit values, which puts U+8000 and above after all lower units.
    auto units = [&](int i) { return std::u16string(reinterpret_cast<const char16_t*>(keys[i].utf16()), size_t(keys[i].size())); };
    // A stable sort keeps repeated texts in record order, as the dataset has to.
    std::stable_sort(asc.begin(), asc.end(), [&](int a, int b) {
        if (keys[a].isNull() != keys[b].isNull())
            return keys[a].isNull();
        return units(a) < units(b);
    });
    std::vector<int> desc(asc.size());
    std::iota(desc.begin(), desc.end(), 0);
    // Sorted afresh with the operands swapped instead of reversing asc, because a reversal would
    // also turn round the repeats.
    std::stable_sort(desc.begin(), desc.end(), [&](int a, int b) {
        if (keys[a].isNull() != keys[b].isNull())
            return keys[b].isNull();
        return units(b) < units(a);
    });
    auto walk = [&] {
        std::vector<int> got;
        for (d->First(); !d->Eof(); d->Next())
            got.push_back(d->FieldByName(u"F_N")->AsInteger());
        return got;
    };
    d->SetIndexFieldNames(u"F_K"_s);
    EXPECT_EQ(walk(), asc);
    // Each key found on this order lands on its first row in it; texts no row holds are not found.
    for (const QString& k : keys) {
        if (k.isEmpty())
            continue;
        ASSERT_TRUE(d->Locate(u"F_K"_s, OleVariant(k))) << k.toStdString();
        // The first row in sorted order with this text. "ABCDEFGHIJKL" stands at positions 0 and
        // 4, so 0 is expected.
        const int first = *std::find_if(asc.begin(), asc.end(), [&](int i) { return keys[i] == k && !keys[i].isNull(); });
        EXPECT_EQ(d->FieldByName(u"F_N")->AsInteger(), first) << k.toStdString();
    }
    // Each of these is a near miss: one unit more, one less or one different from a stored text.
    // "C000123", for example, is only the start of "C0001234", and a full search must not accept
    // it.
    for (const QString& missing : {u"ABCDEFGHIJKLO"_s, u"ABCDEFGHIJKLMN"_s, u"ABCDEFGHIJ"_s, u"C000123"_s,
                                   QString::fromUtf16(u"A\0\0", 3), u"\u8001"_s})
        EXPECT_FALSE(d->Locate(u"F_K"_s, OleVariant(missing))) << missing.toStdString();
    d->AddIndex(u"ixDesc"_s, u"F_K"_s, ixDescending);
    d->SetIndexName(u"ixDesc"_s);
    EXPECT_EQ(walk(), desc);
}

// Runs the same searches without and with a named index on the two key fields. The index may serve
// the search, but it is never made active, so the view stays in record order and the expected rows
// are the same in both rounds.
TEST_F(ClientDataSetTest, LocateOnOneOrSeveralFieldsWithAndWithoutIndex)
{
    auto d = makeDataSet(u"F_WORKERID S10, F_HEADSHIPID S10, F_N I"_s);
    for (int i = 0; i < 200; ++i)
        appendRow(*d, {{u"F_WORKERID", u"W%1"_s.arg(i % 50)}, {u"F_HEADSHIPID", u"H%1"_s.arg(i / 50)}, {u"F_N", i}});
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed);
        if (indexed)
            d->AddIndex(u"ix"_s, u"F_WORKERID;F_HEADSHIPID"_s);
        ASSERT_TRUE(d->Locate(u"F_WORKERID;F_HEADSHIPID"_s, {OleVariant(u"W7"_s), OleVariant(u"H2"_s)}));
        // W comes from the remainder and H from the quotient of 50, so W7 with H2 is row 2 * 50 +
        // 7 = 107.
        EXPECT_EQ(d->FieldByName(u"F_N")->AsInteger(), 107);
        ASSERT_TRUE(d->Locate(u"f_workerid"_s, OleVariant(u"w7"_s), loCaseInsensitive));
        EXPECT_EQ(d->FieldByName(u"F_N")->AsInteger(), 7);
        // The same key without the case option finds nothing, because the stored text is W7.
        EXPECT_FALSE(d->Locate(u"F_WORKERID"_s, OleVariant(u"w7"_s)));
        EXPECT_EQ(d->FieldByName(u"F_N")->AsInteger(), 7); // a failed locate stays
        // W4 as a prefix also fits W40 to W49, but row 4 comes first in the view.
        ASSERT_TRUE(d->Locate(u"F_WORKERID"_s, OleVariant(u"W4"_s), loPartialKey));
        EXPECT_EQ(d->FieldByName(u"F_N")->AsInteger(), 4);
        // Text that is no number simply matches no row in an integer field; it raises no error.
        EXPECT_FALSE(d->Locate(u"F_N"_s, OleVariant(u"abc"_s)));
    }
    d->SetIndexFieldNames(u"F_N"_s);
    ASSERT_TRUE(d->Locate(u"F_N"_s, OleVariant(150)));
    // F_N starts at 0 and record numbers at 1, so value 150 is record 151.
    EXPECT_EQ(d->RecNo(), 151);
    // Lookup returns a field of the found row: 150 leaves no remainder by 50, hence W0.
    EXPECT_EQ(d->Lookup(u"F_N"_s, {OleVariant(150)}, u"F_WORKERID"_s), OleVariant(u"W0"_s));
}

// Text keys with and without case and as prefixes, through every way a search can go
// (one pass, the active index, a named index), against the first row in view order that
// Qt's own comparison accepts.
TEST(LocateText, FindsTheFirstRowTheKeyMatchesInViewOrder)
{
    // The list mixes pairs that differ only in case, texts that start with one another, an empty
    // text and a null. U+212A is the Kelvin sign, which equals k when case is ignored, so folding
    // ASCII letters alone would miss it.
    const std::optional<QString> values[] = {u"abc"_s, u"ABC"_s,    u"Abd"_s, u"ÄRGER"_s, u"ärger"_s,
                                             u"张三"_s, u"张三丰"_s, u""_s,    std::nullopt, u"\u212A"_s,
                                             u"k"_s,   u"ab"_s,     u"zz"_s};
    auto d = makeDataSet(u"F_ID I, F_NAME S20, F_WNAME W20"_s);
    for (int i = 0; i < 90; ++i) {
        // 7 and 13 share no factor, so any 13 rows in a row use each value once, and 90 rows
        // repeat each of them several times.
        const auto& v = values[size_t((i * 7) % 13)];
        const OleVariant value = v ? OleVariant(*v) : OleVariant();
        d->AppendRecord({i, value, value});
    }
    const QString keys[] = {u"abc"_s, u"ABD"_s, u"ärger"_s, u"ÄRGER"_s, u"张三"_s, u"张"_s,
                            u"K"_s,   u""_s,    u"ab"_s,    u"abcd"_s,  u"zzz"_s};
    d->AddIndex(u"ixNameCi"_s, u"F_NAME"_s, ixCaseInsensitive);
    d->AddIndex(u"ixWName"_s, u"F_WNAME"_s);
    const std::function<void()> orders[] = {
        [&] { d->SetIndexFieldNames(QString()); },
        [&] { d->SetIndexFieldNames(u"F_NAME"_s); },
        [&] { d->SetIndexName(u"ixNameCi"_s); },
        [&] { d->SetIndexFieldNames(u"F_ID"_s); }, // named indexes on the names, none active
    };
    for (size_t o = 0; o < std::size(orders); ++o) {
        orders[o]();
        // Pairs each id in view order with the value it was made from. Taking the value from the
        // table and not from the field keeps null apart from empty.
        std::vector<std::pair<int, std::optional<QString>>> view;
        for (d->First(); !d->Eof(); d->Next())
            view.emplace_back(d->FieldByName(u"F_ID")->AsInteger(),
                              values[size_t((d->FieldByName(u"F_ID")->AsInteger() * 7) % 13)]);
        for (const QString& field : {u"F_NAME"_s, u"F_WNAME"_s})
            for (const TLocateOptions options : {0, int(loCaseInsensitive), int(loPartialKey),
                                                 int(loCaseInsensitive | loPartialKey)})
                for (const QString& key : keys) {
                    const auto cs = options & loCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                    // Ids start at 0, so -1 can stand for no match on both sides.
                    int want = -1;
                    for (const auto& [id, v] : view)
                        if (v && (options & loPartialKey ? v->startsWith(key, cs) : v->compare(key, cs) == 0)) {
                            want = id;
                            break;
                        }
                    const bool found = d->Locate(field, OleVariant(key), options);
                    const int got = found ? d->FieldByName(u"F_ID")->AsInteger() : -1;
                    EXPECT_EQ(got, want) << "order " << o << ' ' << field.toStdString() << " options "
                                         << options << " key '" << key.toStdString() << "'";
                }
    }
}

// The active index's search follows the rows as they are entered, changed, deleted and
// filtered, against the first row in view order with the key.
TEST(LocateText, TheActiveIndexFindsRowsAfterEveryChange)
{
    auto d = makeDataSet(u"F_N I, F_ID S10"_s);
    d->SetIndexFieldNames(u"F_ID"_s);
    // A small generator with a fixed start replays the same 400 steps each time. The
    // multiplication wraps in 32 bits, and the lowest eight bits are dropped because they repeat
    // quickly in a generator of this kind.
    quint32 seed = 11;
    auto next = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // One draw in twelve gives a null and one an empty text; the others give K0 to K6, so repeated
    // keys are common.
    auto text = [&]() -> OleVariant {
        const quint32 k = next(12);
        return k == 0 ? OleVariant() : k == 1 ? OleVariant(QString()) : OleVariant(u"K%1"_s.arg(k % 7));
    };
    int n = 0;
    for (int step = 0; step < 400; ++step) {
        switch (next(6)) {
        case 0:
        case 1: d->AppendRecord({++n, text()}); break;
        case 2:
            // The filter may have left the view empty, and then there is no row to edit. Otherwise
            // the row hit is wherever the previous step's search left the cursor.
            if (!d->IsEmpty()) {
                d->Edit();
                d->FieldByName(u"F_ID")->SetValue(text());
                d->Post();
            }
            break;
        case 3:
            if (!d->IsEmpty())
                d->Delete();
            break;
        case 4:
            // The text changes whether or not filtering is on, so the view can shrink, grow or
            // stay as it is in this step.
            d->SetFilter(u"F_N > %1"_s.arg(next(40)));
            d->SetFiltered(next(2) == 0);
            break;
        default: break;
        }
        // Draws K0 to K7. K7 is never stored, so some searches must fail.
        const QString key = u"K%1"_s.arg(next(8));
        const TLocateOptions options = next(2) == 0 ? 0 : int(loCaseInsensitive);
        // The reference answer: a plain walk to the first row with the key. F_N is unique and
        // starts at 1, so -1 means none.
        int want = -1;
        for (d->First(); !d->Eof(); d->Next())
            if (!d->FieldByName(u"F_ID")->IsNull()
                && d->FieldByName(u"F_ID")->AsString().compare(
                       key, options ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) {
                want = d->FieldByName(u"F_N")->AsInteger();
                break;
            }
        // Without case the key is asked in lower case, so that it differs from the stored text and
        // the option really matters.
        const QString asked = options ? key.toLower() : key;
        const int got = d->Locate(u"F_ID"_s, OleVariant(asked), options)
                            ? d->FieldByName(u"F_N")->AsInteger()
                            : -1;
        // Stops at the first difference and names the step, since later steps build on the rows
        // left by this one.
        ASSERT_EQ(got, want) << "step " << step << " key " << asked.toStdString();
    }
}

TEST_F(ClientDataSetTest, MaintainedAggregatesFollowEveryPostedRow)
{
    TClientDataSet d(u"cdsConsume"_s);
    // The field F_TotalGatheringSum sums a difference of two fields over all rows, and F_Rows
    // counts them. Both belong to the dataset, not to a single row.
    d.AddFields(parseFieldDefs(
        u"F_ID S10, F_GATHERINGSUM N15.2, F_TICKETMONEY N9.2, F_TotalGatheringSum AGG=0 (aggregate sum(F_GATHERINGSUM-F_TICKETMONEY)), F_Rows AGG (aggregate count(*))"_s));
    d.CreateDataSet();
    d.SetAggregatesActive(true);
    TField* total = d.FieldByName(u"F_TotalGatheringSum");
    // With no rows the sum is null, not zero.
    EXPECT_TRUE(total->IsNull());
    appendRow(d, {{u"F_ID", u"1"}, {u"F_GATHERINGSUM", Currency(100)}, {u"F_TICKETMONEY", Currency(10)}});
    appendRow(d, {{u"F_ID", u"2"}, {u"F_GATHERINGSUM", Currency(50)}, {u"F_TICKETMONEY", Currency(0)}});
    // 100 - 10 plus 50 - 0 is 140. Raising the ticket of the first row to 20 then gives 130, and
    // deleting the second row leaves 80.
    EXPECT_EQ(total->AsCurrency(), Currency(140));
    d.First();
    d.Edit();
    d.FieldByName(u"F_TICKETMONEY")->SetAsCurrency(Currency(20));
    d.Post();
    EXPECT_EQ(total->AsCurrency(), Currency(130));
    d.Last();
    d.Delete();
    EXPECT_EQ(total->AsCurrency(), Currency(80));
    EXPECT_EQ(d.FieldByName(u"F_Rows")->AsInteger(), 1);
    d.SetAggregatesActive(false);
    // Switched off, the field reads null instead of a stale sum; switching it on again works the
    // sum out from the present rows.
    EXPECT_TRUE(total->IsNull());
    d.SetAggregatesActive(true);
    EXPECT_EQ(total->AsCurrency(), Currency(80));
    // Brings back the deleted row with its 50, so undoing has to update the sum as well: 80 + 50 =
    // 130.
    d.UndoLastChange(true);
    EXPECT_EQ(total->AsCurrency(), Currency(130));
}

TEST_F(ClientDataSetTest, LookupCalculatedAndInternalCalcFields)
{
    auto goods = makeDataSet(u"F_ID S10, F_NAME S20"_s, u"cdsVGoods"_s);
    appendRow(*goods, {{u"F_ID", u"G1"}, {u"F_NAME", u"足浴"}});
    appendRow(*goods, {{u"F_ID", u"G2"}, {u"F_NAME", u"按摩"}});

    TClientDataSet d(u"cdsConsume"_s);
    // Three kinds of derived field: one read from another dataset by key, one worked out by the
    // handler, and one worked out by the handler but stored with the row.
    d.AddFields(parseFieldDefs(u"F_ID S10, F_GOODSID S10, F_AMOUNT I, "
                               u"F_GoodsName S20 (look-up cdsVGoods.F_NAME by F_GOODSID=F_ID), "
                               u"F_Double I (calculated), F_Stored I (internal calc)"_s));
    // The layout text only names cdsVGoods; the dataset itself is attached here. goods is declared
    // before d and so outlives it.
    d.FieldByName(u"F_GoodsName")->SetLookupDataSet(goods.get());
    int calcRuns = 0;
    d.OnCalcFields = [&](TClientDataSet& ds) {
        ++calcRuns;
        ds.FieldByName(u"F_Double")->SetAsInteger(ds.FieldByName(u"F_AMOUNT")->AsInteger() * 2);
        ds.FieldByName(u"F_Stored")->SetAsInteger(ds.FieldByName(u"F_AMOUNT")->AsInteger() + 100);
    };
    d.CreateDataSet();
    appendRow(d, {{u"F_ID", u"1"}, {u"F_GOODSID", u"G2"}, {u"F_AMOUNT", 3}});
    EXPECT_EQ(d.FieldByName(u"F_GoodsName")->AsString(), u"按摩"_s);
    EXPECT_EQ(d.FieldByName(u"F_Double")->AsInteger(), 6);
    EXPECT_EQ(d.FieldByName(u"F_Stored")->AsInteger(), 103);
    // The internal calc value is stored: it filters and sorts, and travels in Data.
    auto packet = d.Data().packet();
    // The stored field is part of the packet and the look-up is not; a negative index means the
    // field is absent.
    EXPECT_GE(packet->fieldIndex(u"F_Stored"), 0);
    EXPECT_LT(packet->fieldIndex(u"F_GoodsName"), 0);
    EXPECT_TRUE(d.Locate(u"F_Stored"_s, OleVariant(103)));
    // Outside the handler a calculated field refuses writing, although the handler makes the very
    // same call.
    EXPECT_THROW(d.FieldByName(u"F_Double")->SetAsInteger(1), EDatabaseError);
    d.OnCalcFields = {}; // detached
    // No goods row has the key G9, so the look-up gives null, and with the handler gone F_Double
    // has no value either.
    appendRow(d, {{u"F_ID", u"2"}, {u"F_GOODSID", u"G9"}, {u"F_AMOUNT", 1}});
    EXPECT_TRUE(d.FieldByName(u"F_Double")->IsNull());
    EXPECT_TRUE(d.FieldByName(u"F_GoodsName")->IsNull());
    EXPECT_GT(calcRuns, 0);
}

// A look-up whose result field is itself a look-up of a third dataset, as a
// consumption row shows its bill's hand tag: it reads through, on the found row,
// and moves neither dataset it passes through.
TEST_F(ClientDataSetTest, LookupThroughAnotherLookup)
{
    auto brands = makeDataSet(u"F_ID S10, F_SHOWID S10"_s, u"cdsHandBrand"_s);
    appendRow(*brands, {{u"F_ID", u"H1"}, {u"F_SHOWID", u"001"}});
    appendRow(*brands, {{u"F_ID", u"H2"}, {u"F_SHOWID", u"002"}});

    TClientDataSet receive(u"cdsReceive"_s);
    receive.AddFields(parseFieldDefs(u"F_ID S10, F_HANDBRANDID S10, "
                                     u"F_HANDBRANDSHOWID S10 (look-up cdsHandBrand.F_SHOWID by F_HANDBRANDID=F_ID)"_s));
    receive.FieldByName(u"F_HANDBRANDSHOWID")->SetLookupDataSet(brands.get());
    receive.CreateDataSet();
    appendRow(receive, {{u"F_ID", u"R1"}, {u"F_HANDBRANDID", u"H2"}});
    appendRow(receive, {{u"F_ID", u"R2"}, {u"F_HANDBRANDID", u"H1"}});
    // Both datasets are put on their first rows, so that any move made by a look-up shows in the
    // checks at the end.
    receive.First();
    brands->First();

    TClientDataSet consume(u"cdsConsume"_s);
    consume.AddFields(parseFieldDefs(u"F_ID S10, F_RECEIVEID S10, "
                                     u"F_HandBrandID S10 (look-up cdsReceive.F_HANDBRANDSHOWID by F_RECEIVEID=F_ID)"_s));
    consume.FieldByName(u"F_HandBrandID")->SetLookupDataSet(&receive);
    consume.CreateDataSet();
    // C1 leads to R2, H1 and "001"; C2 leads to R1, H2 and "002"; C3 names a bill that does not
    // exist.
    appendRow(consume, {{u"F_ID", u"C1"}, {u"F_RECEIVEID", u"R2"}});
    appendRow(consume, {{u"F_ID", u"C2"}, {u"F_RECEIVEID", u"R1"}});
    appendRow(consume, {{u"F_ID", u"C3"}, {u"F_RECEIVEID", u"R9"}});

    // receive stands on R1, whose own tag is "002". Getting "001" shows that the inner look-up
    // used the key of the found row and not that of the current one.
    EXPECT_EQ(receive.Lookup(u"F_ID"_s, {OleVariant(u"R2"_s)}, u"F_HANDBRANDSHOWID"_s), OleVariant(u"001"_s));
    consume.First();
    EXPECT_EQ(consume.FieldByName(u"F_HandBrandID")->AsString(), u"001"_s);
    consume.Next();
    EXPECT_EQ(consume.FieldByName(u"F_HandBrandID")->AsString(), u"002"_s);
    consume.Next();
    EXPECT_TRUE(consume.FieldByName(u"F_HandBrandID")->IsNull());
    // The datasets in between kept their rows and show their own values.
    EXPECT_EQ(receive.FieldByName(u"F_ID")->AsString(), u"R1"_s);
    EXPECT_EQ(receive.FieldByName(u"F_HANDBRANDSHOWID")->AsString(), u"002"_s);
    EXPECT_EQ(brands->FieldByName(u"F_ID")->AsString(), u"H1"_s);
}

TEST_F(ClientDataSetTest, EventsFireInOrderAndDetach)
{
    QStringList log;
    // Runs before AfterInsert and fills the required F_ID, which is why the Post below succeeds
    // without setting it. The handlers write to a local list by reference and must not outlive
    // this test.
    ds->OnNewRecord = [&](TClientDataSet& d) {
        log << u"new"_s;
        d.FieldByName(u"F_ID")->SetAsString(u"X"_s);
    };
    ds->AfterInsert = [&](TClientDataSet&) { log << u"afterInsert"_s; };
    ds->BeforePost = [&](TClientDataSet&) { log << u"beforePost"_s; };
    ds->AfterPost = [&](TClientDataSet&) { log << u"afterPost"_s; };
    ds->BeforeDelete = [&](TClientDataSet&) { log << u"beforeDelete"_s; };
    ds->AfterScroll = [&](TClientDataSet&) { log << u"scroll"_s; };
    ds->FieldByName(u"F_COUNT")->OnChange = [&](TField& f) { log << u"change " + f.AsString(); };
    ds->Append();
    ds->FieldByName(u"F_COUNT")->SetAsInteger(7);
    ds->Post();
    ds->Delete();
    // Appending and posting log no scroll; it appears only after the delete.
    EXPECT_EQ(log, (QStringList{u"new"_s, u"afterInsert"_s, u"change 7"_s, u"beforePost"_s,
                                u"afterPost"_s, u"beforeDelete"_s, u"scroll"_s}));
    ds->OnNewRecord = {};
    // An error thrown here reaches the caller of Post and stops it. The row stays in insert state,
    // so it can be posted once the handler is removed.
    ds->BeforePost = [](TClientDataSet&) { throw EDatabaseError(u"不允许"_s); };
    ds->Append();
    ds->FieldByName(u"F_ID")->SetAsString(u"Y"_s);
    EXPECT_THROW(ds->Post(), EDatabaseError);
    EXPECT_EQ(ds->State(), dsInsert);
    ds->BeforePost = {};
    ds->Post();
    // Only Y is left, since X was deleted above.
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST_F(ClientDataSetTest, DisableControlsNestsAndNotifiesOnceAtTheEnd)
{
    int notified = 0;
    const int id = ds->AddDataListener([&](TClientDataSet&) { ++notified; });
    // Calls are counted: two disables need two enables. The two appends in between reach the
    // listener as one notification when the last enable runs.
    ds->DisableControls();
    ds->DisableControls();
    appendRow(*ds, {{u"F_ID", u"1"}});
    appendRow(*ds, {{u"F_ID", u"2"}});
    ds->EnableControls();
    EXPECT_TRUE(ds->ControlsDisabled());
    EXPECT_EQ(notified, 0);
    ds->EnableControls();
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(notified, 1);
    // After removal by id the next append no longer reaches the listener, so the count stays at 1.
    ds->RemoveDataListener(id);
    appendRow(*ds, {{u"F_ID", u"3"}});
    EXPECT_EQ(notified, 1);
}

TEST_F(ClientDataSetTest, DetailShowsTheRowsOfTheMastersCurrentRow)
{
    auto master = makeDataSet(u"F_ID S10"_s, u"cdsReceive"_s);
    auto detail = makeDataSet(u"F_ID S10, F_RECEIVEID S10"_s, u"cdsConsume"_s);
    for (const char16_t* r : {u"R1", u"R2"})
        appendRow(*master, {{u"F_ID", r}});
    appendRow(*detail, {{u"F_ID", u"c1"}, {u"F_RECEIVEID", u"R1"}});
    appendRow(*detail, {{u"F_ID", u"c2"}, {u"F_RECEIVEID", u"R2"}});
    appendRow(*detail, {{u"F_ID", u"c3"}, {u"F_RECEIVEID", u"R2"}});
    // Ties F_RECEIVEID of the detail to F_ID of the master. From here on the detail shows only
    // matching rows and follows the master's cursor: one row for R1, two for R2.
    detail->SetMasterSource(master.get(), u"F_ID"_s, u"F_RECEIVEID"_s);
    master->First();
    EXPECT_EQ(detail->RecordCount(), 1);
    master->Next();
    EXPECT_EQ(detail->RecordCount(), 2);
    // Without a master all three rows are visible again; the link hid rows but did not remove
    // them.
    detail->SetMasterSource(nullptr, {}, {});
    EXPECT_EQ(detail->RecordCount(), 3);
}

TEST_F(ClientDataSetTest, PacketMustMatchPersistentFields)
{
    auto source = makeDataSet(u"F_ID S10, F_N I"_s);
    appendRow(*source, {{u"F_ID", u"1"}, {u"F_N", 1}});
    struct Case
    {
        QString fields;
        bool opens;
    };
    // A declared field must be in the packet with the same type and size, names compared without
    // case. The packet may hold more fields than declared, and a calculated field need not be in
    // it.
    const std::vector<Case> cases = {{u"F_ID S10, F_N I"_s, true},
                                     {u"f_n I"_s, true},
                                     {u"F_ID S20, F_N I"_s, false},
                                     {u"F_ID S10, F_N I16"_s, false},
                                     {u"F_ID S10, F_X I"_s, false},
                                     {u"F_ID S10, F_L S5 (calculated)"_s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.toStdString());
        TClientDataSet target;
        target.AddFields(parseFieldDefs(c.fields));
        if (c.opens) {
            target.SetData(source->Data());
            EXPECT_EQ(target.RecordCount(), 1);
        } else {
            EXPECT_THROW(target.SetData(source->Data()), EDatabaseError);
            // A refused packet leaves the dataset closed, not open with part of the fields.
            EXPECT_FALSE(target.Active());
        }
    }
}

TEST_F(ClientDataSetTest, FilterTextIsKeptApartFromFiltered)
{
    appendRow(*ds, {{u"F_ID", u"1"}, {u"F_COUNT", 1}});
    appendRow(*ds, {{u"F_ID", u"2"}, {u"F_COUNT", 2}});
    // Setting the text alone hides nothing: both rows stay until SetFiltered turns filtering on.
    ds->SetFilter(u"F_COUNT = 2"_s);
    EXPECT_FALSE(ds->Filtered());
    EXPECT_EQ(ds->RecordCount(), 2);
    // The handler and the text both accept only row 2, so the count of 1 holds with the two in
    // force together.
    ds->OnFilterRecord = [](TClientDataSet& d, bool& accept) {
        accept = d.FieldByName(u"F_ID")->AsString() == u"2"_s;
    };
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(u"F_ID")->AsString(), u"2"_s);
    ds->SetFiltered(false);
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->Filter(), u"F_COUNT = 2"_s);
}

TEST_F(ClientDataSetTest, EmptyDataSetKeepsTheStructure)
{
    appendRow(*ds, {{u"F_ID", u"1"}});
    // Drops the rows together with the pending insert in the log, but the dataset stays open, so a
    // row can be appended right away.
    ds->EmptyDataSet();
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_TRUE(ds->Eof());
    appendRow(*ds, {{u"F_ID", u"2"}});
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST_F(ClientDataSetTest, AppendDataAddsRowsWithoutLoggingThem)
{
    auto other = makeDataSet(u"F_ID S20, F_COUNT I"_s);
    appendRow(*other, {{u"F_ID", u"x"}, {u"F_COUNT", 4}});
    appendRow(*ds, {{u"F_ID", u"1"}});
    ds->MergeChangeLog();
    // F_COUNT is the second field in the packet and the eighth in ds, so reading 4 below shows
    // that values are placed by field name. The cursor ends on the added row.
    ds->AppendData(other->Data());
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(ds->FieldByName(u"F_COUNT")->AsInteger(), 4);
}

} // namespace

namespace {

// Runs filter texts against three rows, where row 3 has neither date nor amount. The second half
// checks that a faulty text is refused without disturbing the filter in force, and that a posted
// edit is tested against the filter again.
TEST(ClientDataSetFilterTest, ExpressionsSelectRowsAndBadTextLeavesTheFilterAsItWas)
{
    auto ds = makeDataSet(u"F_ID S10, F_STATE I, F_SHOPID S10, F_NAME S20, F_DATE DT, F_MONEY N9.2"_s);
    appendRow(*ds, {{u"F_ID", u"1"}, {u"F_STATE", 1}, {u"F_SHOPID", u"001"}, {u"F_NAME", u"张三"},
                    {u"F_DATE", u"2024-01-05 10:00:00"}, {u"F_MONEY", Currency(10)}});
    appendRow(*ds, {{u"F_ID", u"2"}, {u"F_STATE", 1}, {u"F_SHOPID", u"002"}, {u"F_NAME", u"李四"},
                    {u"F_DATE", u"2024-01-06 10:00:00"}, {u"F_MONEY", Currency(20)}});
    appendRow(*ds, {{u"F_ID", u"3"}, {u"F_STATE", 0}, {u"F_SHOPID", u"003"}, {u"F_NAME", u"o'k"}});
    // "not" applies to the whole "in" test, so it selects 2 and 3. A null date fails the
    // comparison with '2024-01-06' but passes "is null", and a quote inside a text is written
    // twice.
    const std::vector<std::pair<QString, QString>> cases = {
        {u"F_STATE = 1 and F_SHOPID in ('001','002') and F_NAME like '%张%'"_s, u"1"_s},
        {u"not F_SHOPID in ('001')"_s, u"2,3"_s},
        {u"F_DATE >= '2024-01-06'"_s, u"2"_s},
        {u"F_DATE is null or F_MONEY > 15"_s, u"2,3"_s},
        {u"F_NAME = 'o''k'"_s, u"3"_s},
        {u"1=1"_s, u"1,2,3"_s},
    };
    auto ids = [&] {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(u"F_ID")->AsString();
        return out.join(u',');
    };
    ds->SetFiltered(true);
    for (const auto& [text, expected] : cases) {
        ds->SetFilter(text);
        EXPECT_EQ(ids(), expected) << text.toStdString();
    }
    ds->SetFilter(u"F_STATE = 0"_s);
    // One text breaks the grammar and the other names an unknown field. Both raise the error,
    // while the old text stays and still selects row 3.
    for (const QString& bad : {u"F_STATE = = 1"_s, u"F_NOSUCH = 1"_s}) {
        EXPECT_THROW(ds->SetFilter(bad), EDatabaseError);
        EXPECT_EQ(ds->Filter(), u"F_STATE = 0"_s);
        EXPECT_EQ(ids(), u"3"_s);
    }
    // Now 'O''K' matches the stored o'k, which differs from it only in case.
    ds->SetFilterOptions(foCaseInsensitive);
    ds->SetFilter(u"F_NAME = 'O''K'"_s);
    EXPECT_EQ(ids(), u"3"_s);
    // A posted row that stops matching leaves the view.
    ds->Edit();
    ds->FieldByName(u"F_NAME")->SetAsString(u"x"_s);
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 0);
}

} // namespace
