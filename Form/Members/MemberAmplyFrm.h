#pragma once

#include "BaseFrm.h"
#include "MemberAmplyLogic.h"
#include "MemberFinger.h"
#include "dataset/ClientDataSet.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TcxGridMenuPool;
class TDataSetGrid;
class TMoneyLogTab;

// "会员消费综合历程": everything held about one member over a period, read in one background
// load (the balance log with its drill-down on its own tab). It reads only: nothing here
// changes business data.
class TMemberAmplyForm : public TBaseForm
{
    Q_OBJECT
public:
    static constexpr QStringView kCaption =
        u"会员消费综合历程 - 日期默认为六个月,如有需要请自行修改日期";

    explicit TMemberAmplyForm(QWidget* parent = nullptr);
    ~TMemberAmplyForm() override;

    // The menu's and the board's opener: right 6, the window empty, modal, freed after.
    static void ShowMemberAmply(QWidget* aOwner);
    // The openers that know the member: right 6, the member loaded before the window shows.
    static void ShowMemberAmplyOf(QWidget* aOwner, const QString& aClientID);
    // The same on the days aStart to aEnd (the member reports' period); an invalid day keeps
    // the window's own.
    static void ShowMemberAmplyOf(QWidget* aOwner, const QString& aClientID, const QDate& aStart,
                                  const QDate& aEnd);

    // Loads the member of edtID (online or from the application server).
    void bbtnRefreshClick();
    void edtIDExit();
    // A candidate of the drop-down chosen: it goes into edtID and is looked up.
    void dblcehClientNameCloseUp();
    void pgcMainChange(int aIndex);
    // "结账单补打": the receipt of the checkout under the cursor printed again.
    void mmiPrintCheckOutClick();
    // "打印(&P)": the consumption-card lines on their tab, else the member's whole history
    // ("Report/MemberAmply.fr3", or the window's own layout without it), previewed.
    void bbntPrintClick();
    void PrintExpenseCardConsume();
    static QByteArray KeptReport();
    bool IsLoading() const { return m_loading; }
    TMemberAmplyBounds LastBounds() const { return {FStartDateTime, FEndDateTime}; }

    // The balance of the last local load's last log row, shared by all history windows.
    static QString& LastBalanceText();

    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QCheckBox* chkStartDate = nullptr;
    QCheckBox* chkEndDate = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbntPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QLineEdit* edtID = nullptr;
    QComboBox* dblcehClientName = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* imgMember = nullptr;
    QTabWidget* pgcMain = nullptr;
    QWidget* tsConsumeDetail = nullptr;
    TMoneyLogTab* tslMoneyLog = nullptr;
    QMenu* pmMain = nullptr;

    TClientDataSet cdsVClient{QStringLiteral("cdsVClient")};
    TClientDataSet cdsClient{QStringLiteral("cdsClient")};
    TClientDataSet cdsCheckOut{QStringLiteral("cdsCheckOut")};
    TClientDataSet cdsVConsume{QStringLiteral("cdsVConsume")};
    TClientDataSet cdsVSupplement{QStringLiteral("cdsVSupplement")};
    TClientDataSet cdsConsume{QStringLiteral("cdsConsume")};
    TClientDataSet cdsConsumeWorker{QStringLiteral("cdsConsumeWorker")};
    TClientDataSet cdsArrearage{QStringLiteral("cdsArrearage")};
    TClientDataSet cdsVMemberByTime{QStringLiteral("cdsVMemberByTime")};
    TClientDataSet cdsVSupplementByTime{QStringLiteral("cdsVSupplementByTime")};
    TClientDataSet cdsCardChangeLog{QStringLiteral("cdsCardChangeLog")};
    TClientDataSet cdsClientStateChangeLog{QStringLiteral("cdsClientStateChangeLog")};
    TClientDataSet cdsVConsumeCaseHistoryCourse{QStringLiteral("cdsVConsumeCaseHistoryCourse")};
    TClientDataSet cdsVIntegralChange{QStringLiteral("cdsVIntegralChange")};
    TClientDataSet cdsVSMSMonthFee{QStringLiteral("cdsVSMSMonthFee")};
    TClientDataSet cdsVCredit{QStringLiteral("cdsVCredit")};
    TClientDataSet cdsVSupplementTicket{QStringLiteral("cdsVSupplementTicket")};
    TClientDataSet cdsVClientByTicket{QStringLiteral("cdsVClientByTicket")};
    TClientDataSet cdsTicket{QStringLiteral("cdsTicket")};
    TClientDataSet& cdsMoneyLog();

    // The grid of a dataset by its name ("dbghCheckOut" ...).
    TDataSetGrid* Grid(const QString& aName) const { return m_grids.value(aName); }

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildMemberPanel();
    void buildTabs();
    TDataSetGrid* addGrid(const QString& aName, TClientDataSet* aDataSet,
                          const QList<std::pair<QString, QString>>& aColumns,
                          const QList<std::tuple<QString, int, QString>>& aFooters = {});
    TMemberAmplyBounds bounds() const;
    void resetDates();
    bool lookUp();
    void loadLocal();
    void loadOnline();
    void showMember();
    void loadMemberPhoto();
    void setLoading(bool aOn);
    void take(int aId, const OleVariant& aData);
    void refreshGrid(TClientDataSet* aDataSet);
    void showConsumeOfCheckOut();
    void endWindowParts();

    QString FStartDateTime;
    QString FEndDateTime;
    bool m_loading = false;
    TBackgroundTask m_load;
    QHash<QString, TDataSetGrid*> m_grids;
    QHash<QString, QLineEdit*> m_memberBoxes; // the member panel's boxes by field
    // The grids' menus with their layouts under "GridIni", saved when the window closes.
    std::vector<std::unique_ptr<TcxGridMenuPool>> m_gridMenus;
    // While the box is empty a finger on the reader names the member.
    TMemberFingerFinder m_finger;
};
