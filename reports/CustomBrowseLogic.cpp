/*
 * Holds the rules for a list of named queries as static functions that share no state. A list
 * starts either empty from CreateList or read by LoadList, and each replaces whatever aList held
 * before. Run and Store each make a rule client for that one call, and Store turns a reported
 * refusal into an exception.
 */
#include "CustomBrowseLogic.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CustomBrowseRuleClient.h"

using namespace Qt::StringLiterals;

void TCustomBrowseLogic::CreateList(TClientDataSet& aList)
{
    aList.Close();
    // Definitions left from an earlier use would otherwise stay beside the six added here.
    aList.FieldDefs().clear();
    aList.AddFieldDef(u"F_ID"_s, ftString, 10, true);
    aList.AddFieldDef(u"F_NAME"_s, ftString, 50, true);
    aList.AddFieldDef(u"F_SELECTSQL"_s, ftString, 1000, true);
    aList.AddFieldDef(u"F_ISFILTERDATE"_s, ftString, 2, true);
    aList.AddFieldDef(u"F_SUMFIELDNAMES"_s, ftString, 250);
    aList.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    aList.CreateDataSet();
}

void TCustomBrowseLogic::LoadList(TClientDataSet& aList, const QString& aFile)
{
    aList.Close();
    aList.LoadFromFile(aFile);
    aList.Open();
    // F_SUMFIELDNAMES and F_REMARK are not demanded, so a file without them still loads.
    for (const QStringView f : {u"F_ID", u"F_NAME", u"F_SELECTSQL", u"F_ISFILTERDATE"})
        if (!aList.FindField(f))
            throw EConvertError(u"自定义查询文件缺少字段 %1"_s.arg(f));
}

bool TCustomBrowseLogic::IsFilterDate(const QString& aFlag)
{
    return aFlag == u"是"_s;
}

QList<TGridFooter> TCustomBrowseLogic::Footers(const QStringList& aCaptions,
                                               const QString& aSumFieldNames)
{
    QList<TGridFooter> out;
    if (aCaptions.isEmpty())
        return out;
    out << TGridFooter{aCaptions.first(), TGridFooter::Count, u"合计:0"_s};
    // Whole captions only: ";B;" is found in ";AB;B;", never "B" in "AB".
    const QString listed = u';' + aSumFieldNames + u';';
    // Column 0 already has the count. Spaces matter: "B; C" becomes ";B; C;", which does not
    // contain ";C;".
    for (qsizetype i = 1; i < aCaptions.size(); ++i)
        if (listed.contains(u';' + aCaptions[i] + u';'))
            out << TGridFooter{aCaptions[i], TGridFooter::Sum, u"0.##"_s};
    return out;
}

int TCustomBrowseLogic::QuickPickIndex(int aStored, int aPicks)
{
    // With 3 picks a stored 2 stays 2, while 3 and -1 both give 0.
    return aStored >= 0 && aStored < aPicks ? aStored : 0;
}

OleVariant TCustomBrowseLogic::Run(const QString& aStart, const QString& aEnd,
                                   const QString& aSelectSql, bool aIsFilterDate)
{
    return TCustomBrowseRuleClient().GetData(aStart, aEnd, aSelectSql, aIsFilterDate);
}

void TCustomBrowseLogic::Store(const OleVariant& aRows)
{
    int errors = 0;
    QString message;
    TCustomBrowseRuleClient().Save(aRows, errors, message);
    // The server's own message goes to the caller when there is one.
    if (errors != 0)
        throw EDatabaseError(message.isEmpty() ? u"自定义查询保存失败"_s : message);
}
