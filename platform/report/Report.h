#pragma once

#include "ReportPrepared.h"
#include "ReportTemplate.h"
#include "ReportValue.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class TClientDataSet;

// Told the pages filled and the data rows walked so far; false cancels.
using TReportProgress = std::function<bool(int aPages, int aRows)>;

// One report: a template loaded from its file, the datasets and variables the
// window hands over, and the prepared pages. Preview and printing live in the
// GUI layer (widgets/report); exports in ReportExport.h.
//
// Errors of every step raise EReportError naming the template and, where
// there is one, the object and the expression. A failed preparation leaves
// no pages behind, so nothing half-made can be printed.
class TReport
{
public:
    // aName: the component name the report is known by ("frReportCheckOut").
    explicit TReport(const QString& aName = QString());
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    const QString& Name() const { return m_name; }

    // ---- template
    // Reads the template; the file name stays as given for the messages.
    void LoadFromFile(const QString& aFileName);
    void LoadFromXml(const QByteArray& aXml, const QString& aSourceName,
                     const QString& aBaseDir = QString());
    void SaveToFile(const QString& aFileName) const;
    // An empty template (the designer starts from it).
    void Clear();
    const QString& FileName() const { return m_fileName; }
    TReportTemplate& Template() { return m_template; }
    const TReportTemplate& Template() const { return m_template; }

    // ---- objects by name (case-insensitive); null when the template has none.
    TReportObject* FindObject(QStringView aName);
    TReportObject* FindMemo(QStringView aName);
    // The first line of a memo becomes aText (added when the memo has no
    // lines); false when the template has no such memo.
    bool SetMemoFirstLine(QStringView aName, const QString& aText);
    // The picture of a picture or chart object (a copy of a window's chart,
    // say); false when there is no such object.
    bool SetPicture(QStringView aName, const TReportPicture& aPicture);
    // A picture file into a picture object; false when either is missing.
    bool LoadPicture(QStringView aName, const QString& aFileName);

    // ---- variables: set by windows, read by "[name]" in the template. They
    // override the template's own values of the same name.
    void SetVariable(const QString& aName, const TReportValue& aValue);
    void SetVariable(const QString& aName, const QString& aValue);
    TReportValue Variable(const QString& aName) const;
    void ClearVariables();
    // Process-wide variables every report sees ("LastSynDateTime").
    static void SetGlobalVariable(const QString& aName, const TReportValue& aValue);
    static void ClearGlobalVariables();

    // ---- datasets, by the name the template's data bands and "[Name.Field]"
    // use. Not owned. The engine walks each with its own cursor and puts the
    // cursor back afterwards; filters and master-detail links apply.
    void BindDataSet(const QString& aName, TClientDataSet* aDataSet);
    void UnbindDataSet(const QString& aName);
    TClientDataSet* BoundDataSet(const QString& aName) const;
    // The names the datasets are bound under, as given, sorted (the designer's field list).
    QStringList BoundDataSetNames() const;

    // ---- preparing
    void PrepareReport();
    void PrepareReport(const TReportProgress& aProgress);
    bool IsPrepared() const { return m_prepared && !m_prepared->isEmpty(); }
    // Empty until prepared.
    const TPreparedReport& Prepared() const;
    void ClearPrepared() { m_prepared.reset(); }

private:
    friend class TReportEngine;
    QString m_name;
    QString m_fileName;
    QString m_baseDir;
    TReportTemplate m_template;
    QHash<QString, std::pair<QString, TReportValue>> m_variables; // lower-case name
    QHash<QString, std::pair<QString, TClientDataSet*>> m_dataSets;
    std::unique_ptr<TPreparedReport> m_prepared;
};
