#pragma once

#include "dataset/ClientDataSet.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

// The report design assistant "报表设计助手" (docs/station/report-designer.md): the fields of
// the datasets a report window prints, under the names a template uses (cdsMain."F_MONEY",
// or "F_MONEY" for a dataset added without a name); ticking fields composes their sum in the
// editor, and "校验公式" colours the names no dataset has and the typographic quotes red.
// One assistant in the program (Open): owned by the window that opened it first, hidden
// when closed, destroyed with that window.
class TReportAssistantForm : public QDialog
{
    Q_OBJECT
public:
    explicit TReportAssistantForm(QWidget* aOwner);
    ~TReportAssistantForm() override;

    // Appends a row per field of aCds, in field order, numbering on; then shows the list.
    void AddCds(const TClientDataSet& aCds, const QString& aCdsName);
    // "过滤": the rows whose name contains the filter text (all for none), their ticks shown.
    void Filtering();
    // "校验公式": the error count; above 0 after the message "经检测，有【 n 】处错误！".
    int CheckContent();
    // The editor's text as ticking composes it: every ticked row's name joined by "+".
    void ComposeFromTicks();

    // The one assistant of the program, null while none exists.
    static TReportAssistantForm* Current();
    // "报表助手" of a report window: when no assistant exists one is made, owned by aOwner,
    // and aAddDataSets gives it the window's datasets; then it is shown, modeless.
    static TReportAssistantForm*
    Open(QWidget* aOwner, const std::function<void(TReportAssistantForm&)>& aAddDataSets);

    // What the check finds in a text, without a window: the spans to colour red (start,
    // length) and the names found; aKnown says whether a name is in the list.
    struct TCheck
    {
        int errors = 0;
        QList<std::pair<int, int>> red;
        QStringList found;
    };
    static TCheck Check(const QString& aText, const std::function<bool(const QString&)>& aKnown);

    TClientDataSet cdsFieldName; // F_Index, F_Name, F_Checked
    QLineEdit* edtFilter;
    QPushButton* bbtnFilter;
    QLabel* lblFieldCount;
    QPushButton* bbtnCheckContent;
    QPushButton* bbtnReturn;
    QTextEdit* rchedtContent;
    QListWidget* clbSetup;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void listTicked(QListWidgetItem* aItem);
    void updateColumns();
    void setChecked(const QString& aName, bool aChecked);
    bool m_filling = false;
};
