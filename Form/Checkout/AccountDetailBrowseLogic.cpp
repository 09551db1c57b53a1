/*
 * Works out the period, loads the matching entries through TAccountDetailRuleClient and deletes
 * single ones. Query passes its bounds through QueryBounds and replaces the contents of
 * cdsVAccountDetail. DeleteCurrent works on that dataset's current row, and changes the list only
 * after the server has accepted the deletion.
 */
#include "AccountDetailBrowseLogic.h"

#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "proxies/AccountDetailRuleClient.h"

using namespace Qt::StringLiterals;

std::pair<QDateTime, QDateTime> TAccountDetailBrowseLogic::BusinessPeriod(const QString& aStartTime,
                                                                          const QString& aEndTime,
                                                                          const QDateTime& aNow)
{
    QString from, to, date;
    // Fills from, to and date; the date is not used here. A text that does not match the format
    // below becomes an invalid QDateTime.
    BusinessDayWindow(aStartTime, aEndTime, aNow, from, to, date);
    const QString f = u"yyyy-MM-dd HH:mm:ss"_s;
    return {QDateTime::fromString(from, f), QDateTime::fromString(to, f)};
}

std::pair<QString, QString> TAccountDetailBrowseLogic::QueryBounds(const QString& aStart,
                                                                   const QString& aEnd)
{
    QString start = aStart.trimmed().isEmpty() ? u"1900-01-01 00:00:00"_s : aStart.trimmed();
    QString end = aEnd.trimmed().isEmpty() ? u"3000-01-01 00:00:00"_s : aEnd.trimmed();
    // Accepts dashes or slashes; any other text gives an invalid moment.
    const auto moment = [](const QString& t) {
        for (const QString& f : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy/MM/dd HH:mm:ss"_s}) {
            const QDateTime at = QDateTime::fromString(t, f);
            if (at.isValid())
                return at;
        }
        return QDateTime();
    };
    const QDateTime s = moment(start);
    const QDateTime e = moment(end);
    // Compares moments, not texts, so mixed formats are still ordered properly. A start at 18:00
    // and an end at 09:00 of the same day are swapped; if either cannot be parsed, both go out as
    // given.
    if (s.isValid() && e.isValid() && s > e)
        std::swap(start, end);
    return {start, end};
}

void TAccountDetailBrowseLogic::Query(const QString& aStart, const QString& aEnd,
                                      const QString& aShops)
{
    const auto [start, end] = QueryBounds(aStart, aEnd);
    cdsVAccountDetail.SetData(TAccountDetailRuleClient().GetVByBetweenDate(start, end, aShops));
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_AUTOID", u"序号"},
        {u"F_ID", u"单号"},
        {u"F_DATETIME", u"日期"},
        {u"F_ACCOUNTTYPEID", u"收支类型编号"},
        {u"F_ACCOUNTTYPENAME", u"名称"},
        {u"F_TYPE", u"类型"},
        {u"F_AMOUNT", u"金额"},
        {u"F_Payment", u"支付类型"},
        {u"F_STARTDATETIME", u"开始日期"},
        {u"F_ENDDATETIME", u"结束日期"},
        {u"F_AVGAMOUNT", u"日均金额"},
        {u"F_HANDLEID", u"经手人"},
        {u"F_USERNAME", u"操作员"},
        {u"F_SHOPID", u"店号"},
        {u"F_REMARK", u"备注"}};
    // Applied after each load. FindField lets a result that lacks one of these fields pass without
    // an error.
    for (const auto& [name, label] : labels)
        if (TField* f = cdsVAccountDetail.FindField(QStringView(name)))
            f->SetDisplayLabel(QString::fromUtf16(label));
}

bool TAccountDetailBrowseLogic::DeleteCurrent()
{
    if (!cdsVAccountDetail.Active() || cdsVAccountDetail.IsEmpty())
        return false;
    if (MsgBox(u"您真的要删除吗？"_s, MB::ICONQUESTION | MB::YESNO | MB::DEFBUTTON2) != IDYES)
        return false;
    TAccountDetailRuleClient proxy;
    TClientDataSet entry;
    // Fetches the entry afresh by its id, so the delta sent holds just this one deletion and an
    // entry already gone is noticed.
    entry.SetData(proxy.GetByAutoID(cdsVAccountDetail.FieldByName(u"F_AUTOID")->AsInteger()));
    // Starts as a failure: -1 remains when the entry was not found or Save did not set it, and the
    // check below treats it like a positive count.
    int errorCount = -1;
    QString message;
    if (!entry.IsEmpty()) {
        entry.First();
        entry.Delete();
        proxy.Save(entry.Delta(), errorCount, message);
    } else {
        message = u"记录不存在或已被删除"_s;
    }
    if (errorCount > 0 || errorCount == -1) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    cdsVAccountDetail.Delete();
    // The server has already done the deletion, so it must not stay in the list's change log as a
    // pending change.
    cdsVAccountDetail.MergeChangeLog();
    return true;
}
