/*
 * Builds an in-memory dataset with one row for a paid order: the columns are defined, the dataset
 * is created from them, and the row is appended by position. It does not check that the order was
 * paid, so the caller must have settled that first.
 */
#include "KivPayRecord.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

std::unique_ptr<TClientDataSet> KivPaidRecord(const TKivPayRecord& r)
{
    auto record = std::make_unique<TClientDataSet>();
    // The order here is the order of the values in AppendRecord below. A column added, dropped or
    // moved must be changed in both places, or values land in the wrong columns.
    const QList<std::pair<QString, std::pair<TFieldType, int>>> fields = {
        {u"F_ID"_s, {ftString, 20}},           {u"F_DATETIME"_s, {ftDateTime, 0}},
        {u"F_PAYCOMPANY"_s, {ftString, 20}},   {u"F_MONEY"_s, {ftCurrency, 0}},
        {u"F_PAYTIME"_s, {ftDateTime, 0}},     {u"F_STATE"_s, {ftString, 20}},
        {u"F_SHOUQIANBAID"_s, {ftString, 50}}, {u"F_PAYTYPE"_s, {ftString, 20}},
        {u"F_REMARK"_s, {ftString, 200}},      {u"F_SHOPID"_s, {ftString, 10}},
        {u"F_RECEIVEID"_s, {ftString, 50}},    {u"F_BUYORDERID"_s, {ftString, 50}},
        {u"F_UpdateState"_s, {ftInteger, 0}},  {u"F_USER"_s, {ftString, 20}}};
    for (const auto& [name, type] : fields)
        record->AddFieldDef(name, type.first, type.second);
    record->CreateDataSet();
    // Read once, so that F_DATETIME and F_PAYTIME are identical when the answer gave no valid pay
    // time.
    const TDateTime now = TDateTime::fromDateTime(Clock::currentDateTime());
    const TDateTime paid =
        r.Info.PayDateTime.isValid() ? TDateTime::fromDateTime(r.Info.PayDateTime) : now;
    record->AppendRecord({OleVariant(r.MicroPayID), OleVariant(now), OleVariant(u"岚朔支付"_s),
                          OleVariant(r.Info.Money), OleVariant(paid), OleVariant(u"支付成功"_s),
                          OleVariant(r.Info.OrderId), OleVariant(r.Info.Way.left(20)),
                          OleVariant(r.Remark.left(200)), OleVariant(r.ShopID),
                          r.ReceiveIDs.isEmpty() ? OleVariant() : OleVariant(r.ReceiveIDs.left(50)),
                          OleVariant(r.RequestID.left(50)), OleVariant(0), OleVariant(r.User)});
    return record;
}
