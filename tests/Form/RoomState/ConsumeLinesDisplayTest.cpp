/*
 * Checks the texts the consume list shows in place of stored values: a tick for a named
 * technician, a manager's number for an archive id, and short times. The first test asks
 * DisplayText about one field at a time; the second attaches the same texts to a dataset and reads
 * them through the grid's model. Both build their dataset with cldLine and look managers up with
 * cldManager.
 */
#include "RoomState/ConsumeLineState.h"

#include "DateTime.h"
#include "grid/DataSetModel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One open line with the fields the list shows in its own way.
void cldLine(TClientDataSet& ds)
{
    // Just the layout is made here; the caller appends and posts the rows.
    ds.AddFieldDef(u"F_ID"_s, ftWideString, 30);
    ds.AddFieldDef(u"F_ISNAMED"_s, ftInteger);
    // The packet spells the manager's field in capitals.
    ds.AddFieldDef(u"F_MINISTERID"_s, ftWideString, 10);
    ds.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
    ds.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
    ds.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
    ds.CreateDataSet();
}

// Knows a single manager, so any other archive id, A-0099 for one, comes back empty and must show
// as an empty cell.
QString cldManager(const QString& aArchive)
{
    return aArchive == u"A-0007"_s ? u"007"_s : QString();
}

struct CldCase
{
    const char16_t* field;
    std::optional<QVariant> value; // none: the field stays empty
    const char16_t* shown;
};

} // namespace

TEST(ConsumeLinesDisplay, FieldsShowTheirListTexts)
{
    // The seconds are not zero, so the two time formats differ: the start shows 21:05, the entry
    // time 21:05:09.
    const QDateTime at(QDate(2026, 12, 17), QTime(21, 5, 9));
    const CldCase cases[] = {
        {u"F_ISNAMED", 1, u"√"},
        {u"F_ISNAMED", 0, u""},
        {u"F_ISNAMED", std::nullopt, u""},
        {u"F_MINISTERID", u"A-0007"_s, u"007"},
        {u"F_MINISTERID", u"A-0099"_s, u""}, // an archive id no technician carries
        {u"F_MINISTERID", std::nullopt, u""},
        {u"F_STARTDATETIME", at, u"21:05"},
        {u"F_STARTDATETIME", std::nullopt, u""},
        {u"F_ENTERDATETIME", at, u"21:05:09"},
        {u"F_ENTERDATETIME", QDateTime(QDate(2026, 12, 17), QTime(0, 0, 5)), u"00:00:05"},
        {u"F_ID", u"001-00000042"_s, u"001-00000042"},
    };
    for (const CldCase& c : cases) {
        TClientDataSet ds;
        cldLine(ds);
        ds.Append();
        // The F_ID case overwrites this with its own value; for the other fields it just gives the
        // row an id.
        ds.FieldByName(u"F_ID")->SetAsString(u"L1"_s);
        TField* f = ds.FieldByName(c.field);
        // Without a value no setter is called, so the field is still null when its text is asked
        // for.
        if (c.value) {
            // The setter must fit the field's type, so the type held in the variant chooses it.
            if (c.value->typeId() == QMetaType::QDateTime)
                f->SetAsDateTime(TDateTime::fromDateTime(c.value->toDateTime()));
            else if (c.value->typeId() == QMetaType::Int)
                f->SetAsInteger(c.value->toInt());
            else
                f->SetAsString(c.value->toString());
        }
        ds.Post();
        EXPECT_EQ(ConsumeLineState::DisplayText(*f, cldManager), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.field).toStdString();
    }
}

// The grid reads the texts through its own cursor: the hooks on the loaded dataset serve
// every row it paints, and the stored values stay as loaded.
TEST(ConsumeLinesDisplay, TheGridShowsTheTextsOfEveryRow)
{
    TClientDataSet ds;
    cldLine(ds);
    const QDateTime start(QDate(2026, 12, 17), QTime(20, 30, 0));
    for (int i = 0; i < 2; ++i) {
        ds.Append();
        ds.FieldByName(u"F_ID")->SetAsString(u"L"_s + QString::number(i));
        ds.FieldByName(u"F_ISNAMED")->SetAsInteger(i);
        if (i == 1)
            ds.FieldByName(u"F_MINISTERID")->SetAsString(u"A-0007"_s);
        ds.FieldByName(u"F_STARTDATETIME")
            ->SetAsDateTime(TDateTime::fromDateTime(start.addSecs(600 * i)));
        // Row 0 is entered 61 seconds before 20:30:00, at 20:28:59, and row 1 62 seconds before,
        // at 20:28:58. Different values per row would expose a model that repeats one row's text.
        ds.FieldByName(u"F_ENTERDATETIME")
            ->SetAsDateTime(TDateTime::fromDateTime(start.addSecs(-61 - i)));
        ds.Post();
    }
    ConsumeLineState::AttachDisplayTexts(ds, cldManager);
    TDataSetModel model(&ds);
    // The manager's column is asked for in small letters while the field is defined in capitals,
    // so the lookup must ignore case.
    model.setColumns({{u"F_ISNAMED"_s, u"指定"_s},
                      {u"f_ministerid"_s, u"领班"_s},
                      {u"F_STARTDATETIME"_s, u"开始时间"_s},
                      {u"F_ENTERDATETIME"_s, u"录单时间"_s}});
    ASSERT_EQ(model.rowCount(), 2);
    const QStringList row0{u""_s, u""_s, u"20:30"_s, u"20:28:59"_s};
    const QStringList row1{u"√"_s, u"007"_s, u"20:40"_s, u"20:28:58"_s};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(model.cellText(0, c), row0[c]) << c;
        EXPECT_EQ(model.cellText(1, c), row1[c]) << c;
    }
    // Row 0 still holds the number 0 and the full date and time, although the grid shows an empty
    // cell and 20:30.
    ds.First();
    EXPECT_EQ(ds.FieldByName(u"F_ISNAMED")->AsInteger(), 0);
    EXPECT_EQ(ds.FieldByName(u"F_STARTDATETIME")->AsDateTime().toDateTime(), start);
}
