/*
 * Holds a report template together with the variables and data sets that fill it, and hands itself
 * to TReportEngine to produce the prepared report. Templates arrive through LoadFromFile, which
 * ends in LoadFromXml, and can then be changed by object name. Names of objects, variables and
 * data sets are matched without regard to case. Clearing, loading and preparing drop the earlier
 * prepared report; changing an object or a variable leaves it as it was until the next
 * PrepareReport.
 */
#include "Report.h"

#include "ReportEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// Templates are a few kilobytes; anything this large is not one of ours.
constexpr qint64 kMaxTemplateSize = 16 * 1024 * 1024;

} // namespace

QHash<QString, std::pair<QString, TReportValue>>& reportGlobalVariables()
{
    static QHash<QString, std::pair<QString, TReportValue>> variables;
    return variables;
}

TReport::TReport(const QString& aName) : m_name(aName)
{
    Clear();
}

TReport::~TReport() = default;

void TReport::Clear()
{
    m_template = TReportTemplate();
    // A cleared report still has one empty page. Variables and bound data sets are kept.
    m_template.pages.emplace_back();
    m_fileName.clear();
    m_baseDir.clear();
    m_prepared.reset();
}

void TReport::LoadFromFile(const QString& aFileName)
{
    m_prepared.reset();
    QFile file(aFileName);
    if (!file.exists())
        throw EReportError(u"报表模板文件不存在: %1"_s.arg(aFileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EReportError(u"无法读取报表模板文件: %1"_s.arg(aFileName));
    if (file.size() > kMaxTemplateSize)
        throw EReportError(u"报表模板文件过大: %1"_s.arg(aFileName));
    // The cap bounds the read even if the file has grown since its size was checked.
    LoadFromXml(file.read(kMaxTemplateSize + 1), aFileName, QFileInfo(aFileName).absolutePath());
}

void TReport::LoadFromXml(const QByteArray& aXml, const QString& aSourceName,
                          const QString& aBaseDir)
{
    m_prepared.reset();
    // Read and checked in a local first: if either step throws, the current template, file name
    // and base directory stay, though the prepared report is already gone.
    TReportTemplate t = ReportFile::read(aXml, aSourceName, aBaseDir);
    TReportEngine::checkStructure(t, aSourceName);
    m_template = std::move(t);
    m_fileName = aSourceName;
    m_baseDir = aBaseDir;
}

void TReport::SaveToFile(const QString& aFileName) const
{
    QSaveFile file(aFileName);
    const QByteArray xml = ReportFile::write(m_template);
    // QSaveFile replaces the target only in commit(), so a failed or short write leaves an
    // existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw EReportError(u"无法写入报表模板文件: %1"_s.arg(aFileName));
}

// With duplicate names the first in page and band order wins. The pointer leads into m_template,
// so clearing or loading makes it invalid.
TReportObject* TReport::FindObject(QStringView aName)
{
    for (TReportPage& page : m_template.pages)
        for (TReportBand& band : page.bands)
            for (TReportObject& o : band.objects)
                if (o.name.compare(aName, Qt::CaseInsensitive) == 0)
                    return &o;
    return nullptr;
}

TReportObject* TReport::FindMemo(QStringView aName)
{
    TReportObject* o = FindObject(aName);
    // Only the first object of that name is considered: if it is no memo the result is null, even
    // if a memo of the same name follows.
    return o && o->kind == TObjectKind::Memo ? o : nullptr;
}

bool TReport::SetMemoFirstLine(QStringView aName, const QString& aText)
{
    TReportObject* memo = FindMemo(aName);
    if (!memo)
        return false;
    // Later lines stay: a memo with lines A and B set to X becomes X and B.
    if (memo->lines.isEmpty())
        memo->lines.append(aText);
    else
        memo->lines[0] = aText;
    return true;
}

bool TReport::SetPicture(QStringView aName, const TReportPicture& aPicture)
{
    TReportObject* o = FindObject(aName);
    if (!o || (o->kind != TObjectKind::Picture && o->kind != TObjectKind::Chart))
        return false;
    o->picture = aPicture;
    return true;
}

bool TReport::LoadPicture(QStringView aName, const QString& aFileName)
{
    TReportPicture picture;
    if (!picture.image.load(aFileName))
        return false;
    return SetPicture(aName, picture);
}

void TReport::SetVariable(const QString& aName, const TReportValue& aValue)
{
    // The key is lower case and the pair keeps the spelling. Setting Total and then TOTAL leaves
    // one entry, spelled TOTAL.
    m_variables.insert(aName.toLower(), {aName, aValue});
}

void TReport::SetVariable(const QString& aName, const QString& aValue)
{
    SetVariable(aName, TReportValue::fromText(aValue));
}

// The report's own variables hide the global ones, and these hide the values written in the
// template. A name found nowhere gives a default value.
TReportValue TReport::Variable(const QString& aName) const
{
    const QString key = aName.toLower();
    if (auto it = m_variables.constFind(key); it != m_variables.constEnd())
        return it->second;
    if (auto it = reportGlobalVariables().constFind(key); it != reportGlobalVariables().constEnd())
        return it->second;
    for (const TReportVariable& v : m_template.variables)
        if (v.name.compare(aName, Qt::CaseInsensitive) == 0)
            return TReportValue::fromText(v.value);
    return {};
}

void TReport::ClearVariables()
{
    m_variables.clear();
}

void TReport::SetGlobalVariable(const QString& aName, const TReportValue& aValue)
{
    reportGlobalVariables().insert(aName.toLower(), {aName, aValue});
}

void TReport::ClearGlobalVariables()
{
    reportGlobalVariables().clear();
}

void TReport::BindDataSet(const QString& aName, TClientDataSet* aDataSet)
{
    if (aDataSet)
        m_dataSets.insert(aName.toLower(), {aName, aDataSet});
    else
        UnbindDataSet(aName);
}

void TReport::UnbindDataSet(const QString& aName)
{
    m_dataSets.remove(aName.toLower());
}

TClientDataSet* TReport::BoundDataSet(const QString& aName) const
{
    // An unknown name yields a default pair, and so null.
    return m_dataSets.value(aName.toLower()).second;
}

QStringList TReport::BoundDataSetNames() const
{
    QStringList names;
    for (const auto& bound : m_dataSets)
        names << bound.first;
    // QHash has no defined order; sorting makes the list repeatable.
    names.sort(Qt::CaseInsensitive);
    return names;
}

void TReport::PrepareReport()
{
    PrepareReport(TReportProgress());
}

void TReport::PrepareReport(const TReportProgress& aProgress)
{
    // Dropped before the run, so that if the engine throws, Prepared() returns the empty report
    // and not the previous one.
    m_prepared.reset();
    TReportEngine engine(*this, aProgress);
    m_prepared = engine.run();
}

const TPreparedReport& TReport::Prepared() const
{
    // Shared by all reports, so the reference is valid even before anything was prepared. A
    // reference to a real result lasts only until the next prepare, load or clear.
    static const TPreparedReport empty;
    return m_prepared ? *m_prepared : empty;
}
