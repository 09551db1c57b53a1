// The member history's online road apart from the platform's calls: the platform's arrays
// read into the history's sets (kept apart so that its fuzzer links no server proxy).

#include "MemberAmplyLogic.h"

#include "KivDataSetJson.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace member_amply_online {

// A set's fields for rows from the platform when it has none yet: the keys of the first
// row, as text (amounts and dates read as the platform writes them).
void fieldsFromJson(TClientDataSet& aTarget, const QJsonArray& aRows)
{
    aTarget.Close();
    aTarget.ClearFields();
    const QJsonObject first = aRows.isEmpty() ? QJsonObject() : aRows.first().toObject();
    for (auto it = first.begin(); it != first.end(); ++it) {
        TFieldDef d;
        d.Name = it.key().startsWith(u"F_"_s, Qt::CaseInsensitive) ? it.key() : u"F_"_s + it.key();
        // "id" and "F_ID" name one field; a key that names no field is left out.
        if (d.Name.size() <= 2 || aTarget.FindField(d.Name))
            continue;
        d.DataType = ftWideString;
        d.Size = 250;
        aTarget.AddField(d);
    }
    if (aTarget.FieldCount() == 0)
        aTarget.AddFieldDef(u"F_ID"_s, ftString, 20);
    aTarget.CreateDataSet();
}

} // namespace member_amply_online

const QList<QPair<QString, int>>& TMemberAmplyLogic::OnlineKeys()
{
    namespace M = MemberAmplyMsg;
    static const QList<QPair<QString, int>> keys{
        {u"consumes"_s, M::Consumes},
        {u"memberByTimes"_s, M::MemberByTime},
        {u"clientStateChangeLogs"_s, M::StateLog},
        {u"supplements"_s, M::Supplements},
        {u"supplementByTimes"_s, M::SupplementByTime},
        {u"checkOuts"_s, M::CheckOuts},
        {u"arrearages"_s, M::Arrearages},
        {u"cardChangeLogs"_s, M::CardChanges},
        {u"integralChanges"_s, M::IntegralChanges},
        {u"moneyLogs"_s, M::MoneyLog},
        {u"credits"_s, M::Credits},
    };
    return keys;
}

void TMemberAmplyLogic::FillFromJson(TClientDataSet& aTarget, const QJsonArray& aRows)
{
    if (aTarget.FieldCount() == 0)
        member_amply_online::fieldsFromJson(aTarget, aRows);
    else if (!aTarget.Active())
        aTarget.CreateDataSet();
    aTarget.EmptyDataSet();
    JsonArrayToDataSet(aTarget, aRows);
    aTarget.First();
}
