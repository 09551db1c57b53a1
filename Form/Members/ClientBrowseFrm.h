#pragma once

#include "BaseFrm.h"
#include "ClientBrowseLogic.h"
#include "dataset/ClientDataSet.h"

#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QTabWidget;
class TCardChangeEdiTForm;
class TReport;
class TColumnPanel;
class TClientBrowsePagerPanel;
class TClientBrowseTopPanel;
class TDataSetGrid;
class TSearchFrame;

// "会员管理": the member browser, maximised and one at a time (the registry's), listing the
// members page by page with their timed items ("次卡"), package tickets ("套票券") and the
// shop totals, loaded in the background from the application server, or from the online
// platform when the shop keeps its members there. The other member windows refresh one
// member in it after a save (UpdateVClient).
class TClientBrowseForm : public TBaseForm
{
    Q_OBJECT
    // "-1" empties the lists; any other text (empty too) loads them with it as search.
    Q_PROPERTY(QString FindValue READ FindValue WRITE SetFindValue)
public:
    static constexpr QStringView kCaption =
        u"会员管理 当前取的可能是缓存中的数据，如果您要查看实时数据请按刷新！";
    static constexpr QStringView kGridIni = u"GridIni\\ClientBrowseForm.ini";
    static constexpr QStringView kTimesGridIni = u"GridIni\\ClientBrowseForm1.ini";
    static constexpr QStringView kStateIni = u"GridIni\\ClientBrowse.ini";

    explicit TClientBrowseForm(QWidget* parent = nullptr);
    ~TClientBrowseForm() override;

    // The opener of the menu and the members gateway: right 167, one window, shown.
    static TClientBrowseForm* BrowseClients(QWidget* aOwner);
    // Puts the browser, the search box, the pay-code scan both ways and the card choice in
    // the members gateway (the shell, at start-up).
    static void InstallGateway();
    // The living browser, or a new one (not shown yet; *oCreated tells which).
    static TClientBrowseForm* Ensure(QWidget* aOwner, bool* oCreated = nullptr);
    // The living browser, or null.
    static TClientBrowseForm* Current();

    QString FindValue() const { return FFindValue; }
    void SetFindValue(const QString& aValue);
    // Refreshes one member after a save elsewhere, keeping the cursor on him.
    void UpdateVClient(const QString& aID);

    // The handlers, public so that tests drive them as the controls do.
    void bbtnRefreshClick();
    void btnNextClick();
    void btnPriorClick();
    void chkShowAllClick();
    void chkOnlyNormalClick();
    void chkSMSMonthFeeClick();
    // The commands of the buttons and the popup menu on the member under the cursor or the
    // rows shown (ClientBrowseFrmCommands.cpp).
    void bbtnAddClick();
    void bbtnEditClick();
    void bbtnSMSClick();
    void bbtnPrintClick();
    void miRefundClick();
    void miSMSMonthFeeClick();
    void miChangeCardClick();
    void miAddVisitClick();
    void miViewVisitsClick();
    void miExcelClick();
    void miCopyCardIDClick();
    void miCopyMobileClick();
    void miSetupClick();
    void miResetGridClick();
    void miPrintViewCardClick();
    // "设计可视卡样式": the visiting card's template in the report designer.
    void miViewCardClick();
    void FingersClick();
    // The mobiles (as shown) of the grid's rows in display order.
    QStringList ShownMobiles() const;

    // Where a report goes: shown in preview, or printed on aPrinter; tests put their own.
    using TReportOutput =
        std::function<void(TReport& aReport, bool aPreview, const QString& aPrinter)>;
    static TReportOutput& ReportOutput();
    // The refund window of a card ("退卡返现"), local or online; tests put their own.
    using TRefundWindow =
        std::function<void(QWidget* aOwner, const QString& aClientID, bool aOnline)>;
    static TRefundWindow& RefundWindow();
    // How the card change window "换卡" runs (modal); tests put their own.
    using TCardChangeRunner = std::function<void(TCardChangeEdiTForm& aForm)>;
    static TCardChangeRunner& CardChangeRunner();
    // The visiting card's data set "会员可视卡": the current member with the templates'
    // field names.
    static void FillViewCardData(TClientDataSet& aList, TClientDataSet& oCard);
    // A load of the application server (ignored while one runs).
    void LoadLocal();
    bool IsLoading() const { return m_loading; }
    int TopCount() const { return m_pager.TopCount; }
    const TClientBrowsePager& Pager() const { return m_pager; }
    QString CurrentID() const;

    TClientDataSet cdsVClient{QStringLiteral("cdsVClient")};
    TClientDataSet cdsVMemberByTime{QStringLiteral("cdsVMemberByTime")};
    TClientDataSet cdsVClientTicket{QStringLiteral("cdsVClientTicket")};
    TClientDataSet cdsTotalData{QStringLiteral("cdsTotalData")};

    TClientBrowseTopPanel* pnlTop = nullptr;
    TSearchFrame* SearchFrame = nullptr;
    TDataSetGrid* grdClient = nullptr;
    QTabWidget* tabDetails = nullptr;
    TDataSetGrid* grdTimes = nullptr;
    TDataSetGrid* grdTickets = nullptr;
    TClientBrowsePagerPanel* pnlPager = nullptr;
    QMenu* pmClient = nullptr;
    QAction* miStop = nullptr;
    QAction* miResume = nullptr;
    QAction* miCancel = nullptr;
    QAction* miRefund = nullptr;
    QAction* miInternalCard = nullptr;
    QAction* miSMSMonthFee = nullptr;
    QAction* miFinger = nullptr;
    QAction* miMemberAmply = nullptr;
    QAction* miPrintGrid = nullptr;
    QAction* miExcel = nullptr;
    QAction* miCopy = nullptr;
    QAction* miViewCard = nullptr;
    QAction* miPrintViewCard = nullptr;
    QAction* miChangeCard = nullptr;
    QAction* miAddVisit = nullptr;
    QAction* miViewVisits = nullptr;
    QAction* miSelectAll = nullptr;
    QAction* miCopyMobile = nullptr;
    QAction* miCopyCardID = nullptr;
    QAction* miSetup = nullptr;
    QAction* miResetGrid = nullptr;
    TColumnPanel* pnlSetup = nullptr;

    bool MemberInfoBrowse = false;
    bool IsSaveGridIni = false;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpColumns();
    void setUpByRights();
    void loadList(const QString& aSearch);
    void reload(bool aOnline);
    void loadOnline(const QString& aSearch);
    TClientBrowseQuery query(const QString& aSearch) const;
    void takeTotals(const OleVariant& aData);
    void setFilter(const QString& aFilter);
    void showDetails();
    void emptyLists();
    void sortByBalance();
    bool online() const;
    void saveStates() const;
    void connectCommands();

    TClientBrowseRights m_rights;
    TClientBrowsePager m_pager;
    QString FFindValue;
    QString m_search;
    QString m_keepID; // the member the next list keeps the cursor on
    bool m_loading = false;
    bool m_shownOnce = false;
    bool m_widened = false;
    TBackgroundTask m_load;
};
