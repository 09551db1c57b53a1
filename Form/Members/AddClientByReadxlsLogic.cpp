/*
 * Turns sheet rows into grid records and those into insert statements, sent one member at a time.
 * ReadSheet fills m_grid by column position; Import moves its cursor from row to row, and the
 * insert builders read whatever row is current, so they need the cursor on the right member. Rows
 * that fail stay in the grid and are also copied as text to m_failures, which SaveFailures writes
 * out. One field table sets the column order for the grid, the failure workbook and the template.
 */
#include "AddClientByReadxlsLogic.h"

#include "AppInfo.h"
#include "IntegralChangeLogic.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "LocalClock.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "sheet/SheetReader.h"

#include "Currency.h"
#include "DateTime.h"
#include "DefineUnt.h"

using namespace Qt::StringLiterals;

namespace add_client_readxls {

// A text as one SQL string literal: quotes around it, every quote inside doubled.
QString acrLiteral(const QString& aText)
{
    // An apostrophe would otherwise end the literal early: O'Brien becomes 'O''Brien'.
    return u"'"_s + QString(aText).replace(u"'"_s, u"''"_s) + u"'"_s;
}

// A literal, or null for an empty text.
QString acrLiteralOrNull(const QString& aText)
{
    // Optional columns get a null this way instead of an empty text.
    return aText.isEmpty() ? u"null"_s : acrLiteral(aText);
}

// One column of the import. The size is the length to which ReadSheet cuts a text; the amount and
// date types carry 0.
struct AcrField
{
    const char16_t* name;
    TFieldType type;
    int size;
};

// The grid's fields in the sheet's column order A to N.
const AcrField kAcrFields[] = {
    {u"F_ID", ftString, 20},
    {u"F_NAME", ftString, 20},
    {u"F_SEX", ftString, 10},
    {u"F_TELEPHONE", ftString, 30},
    {u"F_MOVETEL", ftString, 50},
    {u"F_CANCOSTMONEY", ftCurrency, 0},
    {u"F_BORNDATE", ftDateTime, 0},
    {u"F_SHOPID", ftString, 10},
    {u"F_SERVEREBATE", ftCurrency, 0},
    {u"F_CARDTYPEID", ftString, 10},
    {u"F_INTERNALCARDID", ftString, 20},
    {u"F_REMARK", ftString, 250},
    {u"F_INTEGRAL", ftCurrency, 0},
    {u"F_PASSWORD", ftString, 50},
};

std::optional<QDateTime> acrDate(const QString& aText)
{
    // The station's own format has the first say. Text it turns down is tried against the fixed
    // patterns in turn, so 2001.3.5 is taken by the last one as 5 March 2001 at midnight.
    if (const auto at = ParseStationDateTime(aText))
        return at;
    for (const QString& f : {u"yyyy-MM-dd"_s, u"yyyy/M/d"_s, u"yyyy-M-d"_s, u"yyyy.M.d"_s}) {
        const QDate d = QDate::fromString(aText, f);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

QString acrText(const TClientDataSet& ds, QStringView field)
{
    return ds.FieldByName(field)->AsString().trimmed();
}

} // namespace add_client_readxls

using namespace add_client_readxls;

const QStringList& TAddClientByReadxlsLogic::Headings()
{
    // The order must match kAcrFields, because the workbooks pair a heading with a field by index
    // alone.
    static const QStringList h{u"卡号"_s,   u"姓名"_s, u"性别"_s, u"电话"_s,     u"手机"_s,
                               u"余额"_s,   u"生日"_s, u"店号"_s, u"服务折扣"_s, u"卡类型编号"_s,
                               u"卡内码"_s, u"备注"_s, u"积分"_s, u"密码"_s};
    return h;
}

void TAddClientByReadxlsLogic::defineFields(TClientDataSet& ds, bool aAsText)
{
    // With aAsText the fields all become strings of 250 characters, so amounts and dates can be
    // stored as plain text next to the names. Without it they have the types and sizes of the
    // table.
    for (const AcrField& f : kAcrFields)
        ds.AddFieldDef(QString::fromUtf16(f.name), aAsText ? ftString : f.type,
                       aAsText ? 250 : f.size);
    ds.CreateDataSet();
}

TAddClientByReadxlsLogic::TAddClientByReadxlsLogic()
{
    defineFields(m_grid, false);
    defineFields(m_failures, true);
}

QString TAddClientByReadxlsLogic::ReadSheet(const SheetCells& aSheet, QStringList& oErrors)
{
    // A second file replaces the rows of the first; it does not add to them.
    m_grid.EmptyDataSet();
    for (int r = 1; r <= aSheet.lastRow(); ++r) {
        const QString id = aSheet.cell(1, r).trimmed();
        if (id.isEmpty())
            continue;
        auto cell = [&](int c) { return aSheet.cell(c, r).trimmed(); };
        // The two number columns must read as numbers: a text stops the reading here.
        std::optional<Currency> rebate, points;
        // Both numbers are checked before Append, so a bad cell can return without leaving a
        // half-filled record behind. An empty cell is no error and leaves its optional unset.
        for (const auto& [column, out] : {std::pair{9, &rebate}, std::pair{13, &points}}) {
            if (cell(column).isEmpty())
                continue;
            *out = Currency::parse(cell(column));
            if (!*out)
                return u"第%1行%2列的“%3”不是有效的数字"_s.arg(r).arg(
                    SheetReader::columnName(column), cell(column).left(30));
        }
        m_grid.Append();
        // Sheet columns count from 1 and the table from 0. Only string fields are filled here, cut
        // to their size, so a name of 25 characters keeps its first 20; amounts and the birthday
        // follow below with rules of their own.
        for (int c = 1; c <= 14; ++c) {
            const AcrField& f = kAcrFields[c - 1];
            TField* field = m_grid.FieldByName(f.name);
            const QString text = cell(c);
            if (f.type == ftString)
                field->SetAsString(text.left(f.size));
        }
        // An empty or unreadable balance counts as 0 and does not stop the reading.
        m_grid.FieldByName(u"F_CANCOSTMONEY")
            ->SetAsCurrency(Currency::parse(cell(6)).value_or(Currency()));
        // A bad birthday costs the member only that field: the row is still posted, and the error
        // line starts with the card number and name to find it by.
        if (!cell(7).isEmpty()) {
            if (const auto born = acrDate(cell(7)))
                m_grid.FieldByName(u"F_BORNDATE")->SetAsDateTime(TDateTime::fromDateTime(*born));
            else
                oErrors << id + cell(2) + kBadBirthday.toString();
        }
        // An empty rebate stays null because MemberInsert turns null into 100; storing 0 here
        // would defeat that default. Points have no such default and become 0.
        if (rebate)
            m_grid.FieldByName(u"F_SERVEREBATE")->SetAsCurrency(*rebate);
        m_grid.FieldByName(u"F_INTEGRAL")->SetAsCurrency(points.value_or(Currency()));
        m_grid.Post();
    }
    m_grid.First();
    return {};
}

QString TAddClientByReadxlsLogic::MemberInsert(int aAutoId, const QString& aNow) const
{
    const TClientDataSet& g = m_grid;
    // Amounts go into the statement without quotes. They are Currency values printed back, not the
    // raw text of a cell.
    const QString balance = g.FieldByName(u"F_CANCOSTMONEY")->AsCurrency().toString();
    const TField* rebateField = g.FieldByName(u"F_SERVEREBATE");
    const QString rebate = rebateField->IsNull() ? u"100"_s : rebateField->AsCurrency().toString();
    const TField* born = g.FieldByName(u"F_BORNDATE");
    // The default is put in before the sealing step, so a default password and one from the sheet
    // are stored in the same form.
    QString password = acrText(g, u"F_PASSWORD");
    if (password.isEmpty())
        password = gSystemParameter.DefaultPassWord;
    // Sealed as the stations seal every member password; the server keeps its digest.
    const QString sealed =
        password.isEmpty() ? QString()
                           : TKivSystem::PowerEncry(
                                 password, TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    // Columns and values are matched by position only, nineteen of each, so a column added to the
    // first list needs its value at the same place in the second. The state and F_REBATE are the
    // same for each imported member, and aNow fills both of the last two date columns.
    return u"insert into T_CLIENT(F_AutoID, F_ID,F_NAME,F_SEX,F_TELEPHONE,F_MOVETEL, F_SHOPID, "
           u"F_CANCOSTMONEY, F_SERVEREBATE, F_CARDTYPEID, F_REMARK,F_STATE,F_REBATE,F_BORNDATE,"
           u"F_PASSWORD, F_INTEGRAL, F_INTERNALCARDID,F_LASTDATE,F_LASTSUPPLEMENTDATETIME) values ("_s +
           QStringList{QString::number(aAutoId),
                       acrLiteral(acrText(g, u"F_ID")),
                       acrLiteral(acrText(g, u"F_NAME")),
                       acrLiteral(acrText(g, u"F_SEX")),
                       acrLiteral(acrText(g, u"F_TELEPHONE")),
                       acrLiteral(acrText(g, u"F_MOVETEL")),
                       acrLiteralOrNull(acrText(g, u"F_SHOPID")),
                       balance,
                       rebate,
                       acrLiteralOrNull(acrText(g, u"F_CARDTYPEID")),
                       acrLiteralOrNull(acrText(g, u"F_REMARK")),
                       acrLiteral(u"正常"_s),
                       u"100"_s,
                       born->IsNull() ? u"null"_s
                                      : acrLiteral(born->AsDateTime().toDateTime().toString(
                                            u"yyyy-MM-dd HH:mm:ss"_s)),
                       acrLiteral(sealed),
                       g.FieldByName(u"F_INTEGRAL")->AsCurrency().toString(),
                       acrLiteralOrNull(acrText(g, u"F_INTERNALCARDID")),
                       acrLiteral(aNow),
                       acrLiteral(aNow)}
               .join(u","_s) +
           u")"_s;
}

QString TAddClientByReadxlsLogic::ExpenseCardInsert(const QString& aCardId,
                                                    const QString& aUniqueCode) const
{
    // F_ID is the new card's own id, while F_CARDID takes the member's card number from the sheet.
    // The money columns start at 0, as the opening balance is written to the member row. The shop
    // is gShopID here, not the shop column of the sheet, and the unique code goes into two
    // columns.
    const TClientDataSet& g = m_grid;
    return u"INSERT INTO T_ExpenseCard (F_ID,F_CARDID,F_INTERNALCARDID,F_MOVETEL,F_NAME,F_TYPE,"
           u"F_CANCOSTMONEY,F_CURRENTUSEDMONEY,F_SUPPLEMENTTOTALMONEY,F_STATE,F_SHOPID,"
           u"F_IsAvaliable,F_Version,F_UniqueCode,F_MoneyIn,F_MoneyOut,F_UniqueCodeClone)  VALUES ( "_s +
           QStringList{acrLiteral(aCardId),
                       acrLiteral(acrText(g, u"F_ID")),
                       acrLiteralOrNull(acrText(g, u"F_INTERNALCARDID")),
                       acrLiteral(acrText(g, u"F_MOVETEL")),
                       acrLiteral(acrText(g, u"F_NAME")),
                       acrLiteral(u"会员"_s),
                       u"0"_s,
                       u"0"_s,
                       u"0"_s,
                       acrLiteral(u"可用"_s),
                       acrLiteral(gShopID),
                       u"1"_s,
                       u"0"_s,
                       acrLiteral(aUniqueCode),
                       u"0"_s,
                       u"0"_s,
                       acrLiteral(aUniqueCode)}
               .join(u", "_s) +
           u")"_s;
}

QString TAddClientByReadxlsLogic::HandBrandInsert(const QString& aTagId) const
{
    // The tag is tied to the member by two values: F_SHOWID gets the card number and F_CARDID the
    // inner card number, or null when the sheet has none.
    const TClientDataSet& g = m_grid;
    return u"INSERT INTO T_HANDBRAND(F_ID,F_STATE,F_SHOPID,F_CARDID,F_SHOWID,F_TYPE,F_ISHIDE )  "
           u"VALUES ( "_s +
           QStringList{acrLiteral(aTagId),
                       acrLiteral(u"空闲"_s),
                       acrLiteral(gShopID),
                       acrLiteralOrNull(acrText(g, u"F_INTERNALCARDID")),
                       acrLiteral(acrText(g, u"F_ID")),
                       acrLiteral(u"随意"_s),
                       u"1"_s}
               .join(u", "_s) +
           u")"_s;
}

TAddClientByReadxlsLogic::Outcome
TAddClientByReadxlsLogic::Import(bool aVenueMode, const std::function<void(int)>& aProgress)
{
    Outcome out;
    m_failures.EmptyDataSet();
    // One proxy at a time: each holds its connection of the pool while it lives.
    auto newAutoId = [] { return TAutoIDRuleClient().GetNewAutoID(T_CLIENT, 1); };
    auto newShopId = [](int aTable) {
        return TAutoIDRuleClient().GetNewStringIDByShop(aTable, gShopID);
    };
    int walked = 0;
    // By position: a deleted last row leaves the cursor on the row before it.
    int at = 1;
    // A success deletes its row, so the next one slides into the same position; a failure stays
    // and moves the position on. With A, B and C where B fails: A goes and the position stays 1, B
    // raises it to 2, C is now second and goes, and the loop ends with one row left.
    while (at <= m_grid.RecordCount()) {
        m_grid.SetRecNo(at);
        const QString id = acrText(m_grid, u"F_ID");
        const QString name = acrText(m_grid, u"F_NAME");
        const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
        // Ids are asked for row by row, just before use, so a failed member that is imported again
        // gets new ones.
        const QString member = MemberInsert(newAutoId(), now);
        // The value -1 stands for failure in the test below; other results count as imported.
        int result = -1;
        if (aVenueMode) {
            const QString card = newShopId(T_EXPENSECARD);
            const QString code = newShopId(T_UNIQUECODE);
            const QString tag = newShopId(T_HandBrand);
            // The three inserts travel in one call with one result, so the member, the consumption
            // card and the tag are reported together as done or failed.
            result = TSystemRuleClient().ExecSQLByPelm(member, ExpenseCardInsert(card, code),
                                                       HandBrandInsert(tag));
        } else {
            result = TSystemRuleClient().ExecSQL(member);
        }
        ++walked;
        if (result == -1) {
            out.failed << u"("_s + id + u")"_s + name + u" 导入失败"_s;
            ++out.failures;
            // The copy is made while the grid's cursor is still on the failed row, and as text,
            // since m_failures has string fields only.
            m_failures.Append();
            for (const AcrField& f : kAcrFields)
                m_failures.FieldByName(f.name)->SetAsString(m_grid.FieldByName(f.name)->AsString());
            m_failures.Post();
            ++at;
        } else {
            out.done << u"("_s + id + u")"_s + name + u"导入成功"_s;
            ++out.imported;
            m_grid.Delete();
        }
        // The callback is optional, and calling an empty std::function would throw. It runs after
        // the grid has been updated, so the count includes the row just handled.
        if (aProgress)
            aProgress(walked);
    }
    // The totals come last in their lists and are left out when they would be zero.
    if (out.imported > 0)
        out.done << QString::number(out.imported) + u"个会员导入成功！"_s;
    if (out.failures > 0)
        out.failed << QString::number(out.failures) + u"个会员导入失败！"_s;
    return out;
}

void TAddClientByReadxlsLogic::SaveFailures(const QString& aFileName) const
{
    TClientDataSet copy;
    // The model is given a copy, so the export does not touch m_failures, which is const here.
    copy.SetData(m_failures.Data());
    TDataSetModel model(&copy);
    QList<TGridColumn> columns;
    QList<int> all;
    // The 14 is the length of both kAcrFields and Headings(). A new column must raise it here, in
    // SaveTemplate and in the loop of ReadSheet.
    for (int i = 0; i < 14; ++i) {
        columns << TGridColumn{QString::fromUtf16(kAcrFields[i].name), Headings().at(i)};
        all << i;
    }
    model.setColumns(columns);
    GridExport::toXlsx(model, all, aFileName);
}

void TAddClientByReadxlsLogic::SaveTemplate(const QString& aFileName)
{
    TClientDataSet rows;
    // Being static, this method has no grid to borrow, so it builds its own set of text fields.
    defineFields(rows, true);
    // Rows 2 and 3 empty, the note in D4.
    for (int i = 0; i < 3; ++i) {
        // The headings take the first row, so these records land in rows 2 to 4. The telephone is
        // the fourth field, column D, which puts the note of the third record in D4.
        rows.Append();
        if (i == 2)
            rows.FieldByName(u"F_TELEPHONE")->SetAsString(kTemplateNote.toString());
        rows.Post();
    }
    TDataSetModel model(&rows);
    QList<TGridColumn> columns;
    QList<int> all;
    for (int i = 0; i < 14; ++i) {
        columns << TGridColumn{QString::fromUtf16(kAcrFields[i].name), Headings().at(i)};
        all << i;
    }
    model.setColumns(columns);
    GridExport::toXlsx(model, all, aFileName);
}
