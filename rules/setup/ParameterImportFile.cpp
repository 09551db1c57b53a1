#include "ParameterImportFile.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace ParameterEdit {

namespace {

QString importText(TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f ? f->AsString() : QString();
}

int importFlag(TClientDataSet& aRows)
{
    bool ok = false;
    const int v = importText(aRows, u"F_ISHIDE").trimmed().toInt(&ok);
    return ok && v == 1 ? 1 : 0;
}

} // namespace

bool ReadImportFile(const QByteArray& aBytes, QList<TImportRow>& oRows, QString& oError)
{
    oRows.clear();
    oError.clear();
    if (aBytes.size() > kImportMaxBytes) {
        oError = u"导入文件过大"_s;
        return false;
    }
    TClientDataSet d;
    try {
        d.SetXMLData(aBytes);
    } catch (const std::exception& e) {
        oError = exceptionMessage(e);
        return false;
    }
    if (!d.FindField(u"F_ID") || !d.FindField(u"F_VALUE")) {
        oError = u"导入文件不是店内参数文件: 缺少字段 F_ID 或 F_VALUE"_s;
        return false;
    }
    if (d.RecordCount() > kImportMaxRows) {
        oError = u"导入文件的参数超过 %1 行"_s.arg(kImportMaxRows);
        return false;
    }
    struct Bound
    {
        QStringView field;
        int chars;
    };
    static constexpr Bound bounds[] = {{u"F_ID", 50},
                                       {u"F_VALUE", kValueMaxChars},
                                       {u"F_REMARK", 200},
                                       {u"F_SHOPID", 10},
                                       {u"F_TYPE", 20}};
    QList<TImportRow> rows;
    int line = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        ++line;
        for (const Bound& b : bounds) {
            if (importText(d, b.field).size() > b.chars) {
                oError = u"导入文件第 %1 行的 %2 超过 %3 个字符"_s.arg(line)
                             .arg(b.field.toString())
                             .arg(b.chars);
                return false;
            }
        }
        TImportRow r;
        r.id = importText(d, u"F_ID").trimmed();
        if (r.id.isEmpty()) {
            oError = u"导入文件第 %1 行的编号为空"_s.arg(line);
            return false;
        }
        r.value = importText(d, u"F_VALUE");
        r.remark = importText(d, u"F_REMARK");
        r.shopID = importText(d, u"F_SHOPID");
        r.isHide = importFlag(d);
        r.type = importText(d, u"F_TYPE");
        rows << r;
    }
    oRows = rows;
    return true;
}

} // namespace ParameterEdit
