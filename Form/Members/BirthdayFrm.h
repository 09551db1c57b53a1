#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <memory>

class QDateEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TColumnPanel;

// "会员生日提醒" / "会员未到提醒": the members whose solar or lunar birthday falls in the
// coming days, or who have not come since a day; their mobiles go to the SMS tool. Opened
// after right 167 with FormType set; the daily SMS jobs set the type and dates, refresh it
// and read cdsVClient without showing it.
class TBirthdayForm : public TBaseForm
{
    Q_OBJECT
public:
    enum TFormType
    {
        FY_Birthday,
        FY_NotComeDays
    };
    Q_ENUM(TFormType)
    Q_PROPERTY(TFormType FormType READ FormType WRITE SetFormType)

    explicit TBirthdayForm(QWidget* parent = nullptr);
    ~TBirthdayForm() override;

    TFormType FormType() const { return FFromType; }
    // Initialises the window for the kind and loads the list.
    void SetFormType(TFormType aType);
    // Initialises for the kind and answers how many members the list would hold.
    int GetAWokeCount(TFormType aType);

    // Sets the kind, caption and days without reading the list.
    void InitialiseFor(TFormType aType) { initialise(aType); }
    // The list for the days and shops shown; raises when the server fails (list closed).
    void Refresh() { load(); }
    // "刷新(&F)": the list again for the dates and shops shown; a failed read leaves it closed.
    void bbtnRefreshClick();
    // "短信(&S)": the mobiles of the members who want texts to the SMS tool, opened.
    void bbtnSMSClick();
    // "还原手机": forgets the stored layout and closes.
    void RestoreLayoutClick();
    void ViewVisitsClick();
    void AddVisitClick();

    TClientDataSet& cdsVClient() { return *m_list; }
    int NotComeDays = 30;
    int BirthDayDays = 0;

    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnSMS = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdVClient = nullptr;
    TColumnPanel* pnlSetup = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void initialise(TFormType aType);
    void load();
    QString currentClientID() const;
    std::unique_ptr<TClientDataSet> m_list;
    TFormType FFromType = FY_Birthday;
    bool m_keepLayout = true;
};

// Installs the members gateway's reminder lists (TMemberGateway::ReminderList), read through
// these windows without showing them.
void InstallReminderListGateway();
