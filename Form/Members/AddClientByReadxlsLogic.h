#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

class SheetCells;

// The member import ("从Excel导入会员"): the first sheet's rows as grid rows by the fixed
// column order, one insert a member sent to the server (which writes each member's opening
// balance-log row with it, in the same transaction), and the failed rows kept for
// "导入失败.xlsx". Every cell reaches the server as a quoted literal of the one insert shape
// the server accepts; the server binds it as a value.
class TAddClientByReadxlsLogic
{
public:
    // The fourteen headings of the template and the failure workbook, columns A to N.
    static const QStringList& Headings();
    static constexpr QStringView kBadBirthday = u"生日数据不合法，请检查！";
    static constexpr QStringView kTemplateNote = u"请在EXCEL内新建文件创建上面格式的导入文件!!";

    TAddClientByReadxlsLogic();

    // Reads the sheet into the grid (emptied first): rows without a card number are passed
    // over; a birthday that is no date stays empty and lands in oErrors. A service rebate or
    // points cell that is no number stops the reading (rows before it stay) with its message,
    // returned; empty when the whole sheet was read.
    QString ReadSheet(const SheetCells& aSheet, QStringList& oErrors);

    // The member insert of the grid's current row with its new automatic id.
    QString MemberInsert(int aAutoId, const QString& aNow) const;
    // The consumption card and hand tag inserts of the venue mode.
    QString ExpenseCardInsert(const QString& aCardId, const QString& aUniqueCode) const;
    QString HandBrandInsert(const QString& aTagId) const;

    struct Outcome
    {
        QStringList done;
        QStringList failed;
        int imported = 0;
        int failures = 0;
    };
    // Imports the grid's rows one by one; imported rows leave the grid, failed rows stay and go
    // to the failure rows. aProgress is called after each row with the rows walked.
    Outcome Import(bool aVenueMode, const std::function<void(int)>& aProgress = {});

    // Writes the failure rows (headings first) to aFileName.
    void SaveFailures(const QString& aFileName) const;
    // Writes the template (headings and the note in D4) to aFileName.
    static void SaveTemplate(const QString& aFileName);

    TClientDataSet& Grid() { return m_grid; }
    const TClientDataSet& Failures() const { return m_failures; }

private:
    static void defineFields(TClientDataSet& aDataSet, bool aAsText);

    TClientDataSet m_grid{QStringLiteral("cdsReadxls")};
    TClientDataSet m_failures{QStringLiteral("cdsReadxlsFailures")};
};
