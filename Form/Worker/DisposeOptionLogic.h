#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QDate>
#include <QStringList>

// "自动排班设置": the rostering templates of the checked shops, their shift lists as rows, and
// the preview of the month a template lays out. A template's list is "id:day:position" items
// joined by ","; new templates carry temporary keys from -1000 and take the shop's keys at the
// save; a deletion is sent with the next save.
class TDisposeOptionLogic
{
public:
    TDisposeOptionLogic();

    TClientDataSet cdsDisposeOption{QStringLiteral("cdsDisposeOption")};
    // The station shop's shifts: F_ID, F_NAME, F_TYPE.
    TClientDataSet cdsSchedule{QStringLiteral("cdsSchedule")};
    // The current template's list: F_SCHEDULEID, F_SCHEDULENAME (shown), F_DAYCOUT.
    TClientDataSet cdsCurSchedule{QStringLiteral("cdsCurSchedule")};
    // The scratch month row of the preview.
    TClientDataSet cdsDispose{QStringLiteral("cdsDispose")};

    // The three bases, and the day column's caption of each.
    static const QStringList& Bases();
    static QString DayCaption(const QString& aBasis);

    // "刷新(&F)": the templates of the quoted shops; a basis none of the three becomes
    // "按天排班", kept as a change for the next save.
    void Load(const QString& aShops);
    // After a move onto another template: its list as rows.
    void ShowCurrent();
    // The shift names, in the shifts' order (the list box).
    QStringList ShiftNames() const;
    // "新增(&A)".
    void Append();
    // "->": the shift of that name at the end of the list, one day; false when unknown.
    bool AddShift(const QString& aName);
    // "<-": the current list row out.
    bool RemoveShift();
    // The list rows written back into the template (after typing in the list, too).
    void WriteList();
    // "删除(&D)": an edit or a new template is cancelled, a stored one deleted locally.
    void DeleteCurrent();
    // "保存(&S)": empty when saved or nothing to save, else the message shown ("保存错误:" and
    // the server's reason, or the list's own fault).
    QString Save();
    bool HasChanges() const;
    // The grid's text of a list: "name:day" of the shifts known, joined by ",".
    QString ListText(const QString& aList) const;

    // "预 览": the current template laid over the month of today from day aStartDay with its
    // aPosition-th item; empty when done, else the reason.
    QString Preview(int aStartDay, int aPosition);
    // A cell of the preview's calendar: the day (0 for none), the shift's name (its id when
    // unknown), and whether it is drawn in the first colour. Cells are read in row order.
    struct TCell
    {
        int day = 0;
        QString shift;
        bool firstColour = true;
    };
    QList<TCell> Calendar() const;
    QDate PreviewMonth() const { return m_month; }

private:
    QString shiftName(const QString& aID) const;
    QString shiftID(const QString& aName) const;
    TNewRowKeys m_keys{-1000};
    // Set while the window's own steps post list rows: only what is typed writes the list.
    bool m_quiet = false;
    QDate m_month;
};
