#include "LadderReportLogic.h"

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QDateTime>
#include <QDir>
#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;

namespace LadderReport {

namespace {

const QString kNoStart = u"1900-01-01 00:00:00"_s;
const QString kNoEnd = u"3000-01-01 00:00:00"_s;

struct TypeName
{
    TLadderWorkerSaleReportType type;
    const char16_t* name;
    const char16_t* file;
};
constexpr TypeName kTypes[] = {
    {TLadderWorkerSaleReportType::WorkerSale, u"WorkerSale", u"员工业绩阶梯.frf"},
    {TLadderWorkerSaleReportType::WorkerCash, u"WorkerCash", u"员工工资阶梯.frf"},
    {TLadderWorkerSaleReportType::ServiceType, u"ServiceType", u"员工分类阶梯.frf"},
};

QDateTime moment(const QString& aText)
{
    const QString t = aText.trimmed();
    QDateTime m = QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!m.isValid())
        m = QDateTime(QDate::fromString(t, u"yyyy-MM-dd"_s), QTime(0, 0));
    return m;
}

Currency money(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsCurrency() : Currency();
}

// The server answers the commission report as the category report's JSON rows
// ({"data": [{"工号": ..., ...}]}); the ladder reads them under its own names. A packet (an
// older server) is read as it is.
void ladderServerRows(const OleVariant& aServerRows, TClientDataSet& aServer)
{
    const QString text = aServerRows.toString().trimmed();
    if (!text.startsWith(u'{')) {
        aServer.SetData(aServerRows);
        aServer.Open();
        return;
    }
    for (const QString& f :
         {u"F_WORKERID"_s, u"F_SHOWWORKERID"_s, u"F_WORKERNAME"_s, u"F_SHOPID"_s})
        aServer.AddFieldDef(f, ftWideString, 20);
    for (const QString& f :
         {u"F_CLOCKS"_s, u"F_NAMEDCLOCKS"_s, u"F_ADDCLOCKS"_s, u"F_MONEY"_s, u"F_DEDUCT"_s})
        aServer.AddFieldDef(f, ftCurrency);
    aServer.CreateDataSet();
    const QJsonArray rows =
        QJsonDocument::fromJson(text.toUtf8()).object().value(u"data"_s).toArray();
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        const auto sum = [&o](std::initializer_list<const char16_t*> aNames) {
            Currency c;
            for (const char16_t* n : aNames)
                c += Currency::fromString(o.value(QString::fromUtf16(n)).toString(), Currency());
            return c;
        };
        aServer.Append();
        aServer.FieldByName(u"F_WORKERID"_s)->SetAsString(o.value(u"档案号"_s).toString());
        aServer.FieldByName(u"F_SHOWWORKERID"_s)->SetAsString(o.value(u"工号"_s).toString());
        aServer.FieldByName(u"F_WORKERNAME"_s)->SetAsString(o.value(u"姓名"_s).toString());
        aServer.FieldByName(u"F_SHOPID"_s)->SetAsString(o.value(u"所属店"_s).toString());
        aServer.FieldByName(u"F_CLOCKS"_s)->SetAsCurrency(sum({u"服务|次数", u"产品|次数"}));
        aServer.FieldByName(u"F_NAMEDCLOCKS"_s)->SetAsCurrency(sum({u"总点钟数"}));
        aServer.FieldByName(u"F_ADDCLOCKS"_s)->SetAsCurrency(sum({u"总加钟数"}));
        aServer.FieldByName(u"F_MONEY"_s)->SetAsCurrency(sum({u"服务|业绩", u"产品|业绩"}));
        aServer.FieldByName(u"F_DEDUCT"_s)->SetAsCurrency(sum({u"服务|提成", u"产品|提成"}));
        aServer.Post();
    }
}

} // namespace

std::optional<TLadderWorkerSaleReportType> TypeOfName(const QString& aName)
{
    for (const TypeName& t : kTypes)
        if (aName.trimmed() == QString::fromUtf16(t.name))
            return t.type;
    return std::nullopt;
}

QString NameOfType(TLadderWorkerSaleReportType aType)
{
    for (const TypeName& t : kTypes)
        if (t.type == aType)
            return QString::fromUtf16(t.name);
    return {};
}

QString DefaultTemplate(TLadderWorkerSaleReportType aType)
{
    for (const TypeName& t : kTypes)
        if (t.type == aType)
            return QString::fromUtf16(t.file);
    return {};
}

QString TemplateFolder(const QString& aProgramFolder)
{
    QString folder = aProgramFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + u"Report/阶梯提成/"_s;
}

QStringList ListLadderTemplates(const QString& aFolder)
{
    QStringList names;
    const QStringList files =
        QDir(aFolder).entryList({u"*.frf"_s}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& f : files)
        if (!f.startsWith(u'.'))
            names << f;
    return names;
}

bool IsTemplateName(const QString& aName)
{
    const QString n = aName.trimmed();
    if (n.isEmpty() || n == u"."_s)
        return false;
    // The box is editable: what is typed stays a file of the folder.
    return !n.contains(u'/') && !n.contains(u'\\') && !n.contains(u':') && !n.contains(u".."_s);
}

QString BadTemplateText(const QString& aName)
{
    return u"报表样式只能是\"Report\\阶梯提成\\\"中的文件: %1"_s.arg(aName.trimmed());
}

TPeriod LoadPeriod(const QString& aStart, const QString& aEnd)
{
    TPeriod p{aStart.trimmed().isEmpty() ? kNoStart : aStart.trimmed(),
              aEnd.trimmed().isEmpty() ? kNoEnd : aEnd.trimmed()};
    const QDateTime s = moment(p.Start);
    const QDateTime e = moment(p.End);
    if (s.isValid() && e.isValid() && s > e)
        std::swap(p.Start, p.End);
    return p;
}

QString PeriodLine(const QString& aStart, const QString& aEnd)
{
    return aStart + u'~' + aEnd;
}

QString FilterLiteral(const QString& aValue)
{
    QString v = aValue;
    v.replace(u'\'', u"''"_s);
    return u'\'' + v + u'\'';
}

QString Filter(bool aShowZero, const QStringList& aHeadships)
{
    QString condition = aShowZero ? u"1=1"_s : u"总提成<>0"_s;
    QStringList names;
    for (const QString& h : aHeadships)
        if (!h.trimmed().isEmpty())
            names << u"职务 = "_s + FilterLiteral(h.trimmed());
    if (names.size() == 1)
        condition += u" and "_s + names.first();
    else if (names.size() > 1)
        condition += u" and ("_s + names.join(u" or "_s) + u')';
    return condition;
}

QString ServicePrefix(TClientDataSet& aServiceTypes)
{
    if (!aServiceTypes.Active())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(&aServiceTypes, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const TField* sale = walk.FindField(u"F_ISSALE");
        if (sale && sale->AsInteger() == 1)
            return walk.FieldByName(u"F_NAME"_s)->AsString();
    }
    return {};
}

void Shape(const OleVariant& aServerRows, TClientDataSet* aWorkers, TClientDataSet& aParameters,
           const QString& aPrefix, const QString& aClockNamed, TClientDataSet& aReport)
{
    TClientDataSet server;
    ladderServerRows(aServerRows, server);

    const QStringList counts = {u"总钟数"_s, u"点钟数"_s, u"轮钟数"_s,
                                u"加钟数"_s, u"业绩"_s,   u"总提成"_s};
    aReport.Close();
    aReport.ClearFields();
    aReport.FieldDefs().clear();
    QSet<QString> names;
    const auto add = [&](const QString& aName, TFieldType aType, int aSize = 0) {
        if (aName.isEmpty() || names.contains(aName))
            return;
        names.insert(aName);
        aReport.AddFieldDef(aName, aType, aSize);
    };
    for (const QString& n : {u"店号"_s, u"工号"_s, u"档案号"_s})
        add(n, ftWideString, 20);
    add(u"姓名"_s, ftWideString, 40);
    add(u"职务"_s, ftWideString, 40);
    add(u"性别"_s, ftWideString, 10);
    add(u"上岗日期"_s, ftDateTime);
    add(u"工龄"_s, ftCurrency);
    for (const QString& c : counts)
        add(c, ftCurrency);
    if (!aPrefix.isEmpty())
        for (const QString& c : counts)
            add(aPrefix + c, ftCurrency);
    // The script's results land in these: a result column the report lacked would stop the
    // run at the first row.
    if (aParameters.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aParameters, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (walk.FieldByName(u"F_ISRESULT"_s)->AsInteger() == 1)
                add(aPrefix + walk.FieldByName(u"F_LINKFIELDNAME"_s)->AsString().trimmed(),
                    ftCurrency);
    }
    add(u"阶梯总提成"_s, ftCurrency);
    add(aClockNamed + u"|阶梯提成"_s, ftCurrency);
    aReport.CreateDataSet();

    TClientDataSet workers;
    if (aWorkers && aWorkers->Active())
        workers.CloneCursor(aWorkers, true);
    const auto worker = [&](const QString& aID, const char16_t* aField) {
        if (!workers.Active() || !workers.FindField(QString::fromUtf16(aField)))
            return QString();
        const OleVariant v = workers.Lookup(u"F_ID"_s, std::vector<OleVariant>{OleVariant(aID)},
                                            QString::fromUtf16(aField));
        return v.isNull() ? QString() : v.toString();
    };
    for (server.First(); !server.Eof(); server.Next()) {
        // The server keys a worker by his archive number and shows his number beside it.
        const QString id = server.FieldByName(u"F_SHOWWORKERID"_s)->AsString();
        const Currency clocks = money(server.FindField(u"F_CLOCKS"));
        const Currency named = money(server.FindField(u"F_NAMEDCLOCKS"));
        const Currency values[] = {clocks,
                                   named,
                                   clocks - named,
                                   money(server.FindField(u"F_ADDCLOCKS")),
                                   money(server.FindField(u"F_MONEY")),
                                   money(server.FindField(u"F_DEDUCT"))};
        aReport.Append();
        aReport.FieldByName(u"店号"_s)->SetAsString(server.FieldByName(u"F_SHOPID"_s)->AsString());
        aReport.FieldByName(u"工号"_s)->SetAsString(id);
        aReport.FieldByName(u"档案号"_s)
            ->SetAsString(server.FieldByName(u"F_WORKERID"_s)->AsString());
        aReport.FieldByName(u"姓名"_s)->SetAsString(
            server.FieldByName(u"F_WORKERNAME"_s)->AsString());
        aReport.FieldByName(u"职务"_s)->SetAsString(worker(id, u"F_HEADSHIPNAME").trimmed());
        aReport.FieldByName(u"性别"_s)->SetAsString(worker(id, u"F_SEX").trimmed());
        aReport.FieldByName(u"工龄"_s)->SetAsCurrency(Currency());
        for (int i = 0; i < int(counts.size()); ++i) {
            aReport.FieldByName(counts[i])->SetAsCurrency(values[i]);
            if (!aPrefix.isEmpty())
                aReport.FieldByName(QString(aPrefix + counts[i]))->SetAsCurrency(values[i]);
        }
        aReport.Post();
    }
    aReport.MergeChangeLog();
    aReport.First();
}

} // namespace LadderReport
