#include "AttendanceRowsLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/AttendanceRuleClient.h"
#include "queue/AttendanceAdminLogic.h"

using namespace Qt::StringLiterals;

namespace AttendanceRows {

namespace {

QDateTime moment(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime() : QDateTime();
}

QTime timeOf(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime().time() : QTime();
}

std::optional<int> minutesOf(const TClientDataSet& d)
{
    const TField* state = d.FindField(u"F_STATE");
    return AttendanceAdmin::LateOrEarlyMinutes(
        state ? state->AsString() : QString(), moment(d.FindField(u"F_DATETIME")),
        moment(d.FindField(u"F_ONTIME")), timeOf(d.FindField(u"F_SCHEDULETIME")),
        timeOf(d.FindField(u"F_SCHEDULETIMEOFF")));
}

} // namespace

QString StartText(const std::optional<QDate>& aDay)
{
    return aDay ? aDay->toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s : QString();
}

QString EndText(const std::optional<QDate>& aDay)
{
    return aDay ? aDay->toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s : QString();
}

OleVariant Read(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TAttendanceRuleClient().GetVByDateID(aStart, aEnd, aShops, QString());
}

void Show(TClientDataSet& aRows, const OleVariant& aPacket)
{
    TClientDataSet shape;
    shape.SetData(aPacket);
    aRows.Close();
    aRows.ClearFields();
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    aRows.AddFields(defs);
    TFieldDef minute;
    minute.Name = u"F_Minute"_s;
    minute.DataType = ftInteger;
    minute.FieldKind = fkCalculated;
    minute.DisplayLabel = u"迟/早分钟"_s;
    aRows.AddField(minute);
    aRows.OnCalcFields = [](TClientDataSet& d) {
        const std::optional<int> m = minutesOf(d);
        TField* f = d.FieldByName(u"F_Minute");
        if (m)
            f->SetAsInteger(*m);
        else
            f->Clear();
    };
    aRows.SetData(aPacket);
    if (!aRows.Active())
        aRows.Open();
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"序号"},          {u"F_STATE", u"状态"},
        {u"F_SHOPID", u"店号"},      {u"F_WORKERID", u"工号"},
        {u"F_SHOWWORKERID", u"工号"}, {u"F_DATETIME", u"时间"},
        {u"F_ONTIME", u"准时时间"},   {u"F_SCHEDULEID", u"班次"},
        {u"F_WORKERNAME", u"姓名"},   {u"F_SCHEDULENAME", u"班次"},
        {u"F_SCHEDULETIME", u"班次时间"}, {u"F_SCHEDULETIMEOFF", u"下班时间"},
        {u"F_SCHEDULETYPE", u"班次类型"}, {u"F_REMARK", u"备注"},
        {u"F_ISHANDCRAFT", u"是否手工录入"}};
    for (const auto& [field, label] : labels)
        if (TField* f = aRows.FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // The grids paint through cursors of their own, which the text hook is given.
    aRows.FieldByName(u"F_Minute")->OnGetText = [](TField& f, QString& aText, bool) {
        const std::optional<int> m = minutesOf(*f.DataSet());
        aText = m ? QString::number(*m) : QString();
    };
    if (TField* manual = aRows.FindField(u"F_ISHANDCRAFT"))
        manual->OnGetText = [](TField& f, QString& aText, bool) {
            aText = !f.IsNull() && f.AsInteger() == 1 ? u"是"_s : QString();
        };
}

} // namespace AttendanceRows
