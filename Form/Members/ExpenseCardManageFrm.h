#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QSet>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class TDataSetGrid;

// "消费卡管理": the hub of consumption cards. It lists usable and disabled cards, the hand tags
// in use, a card's consumption and a returned card's, finds members, sets the money limit and
// expiry of slave cards, and opens every consumption-card window and the member windows.
class TExpenseCardManageForm : public TBaseForm
{
    Q_OBJECT
public:
    enum Page
    {
        Usable,
        Disabled,
        Tags,
        CardLines,
        ReturnedLines,
        Members
    };

    explicit TExpenseCardManageForm(QWidget* parent = nullptr);
    ~TExpenseCardManageForm() override;

    // "可用", "禁用", or any other text for the tags in use.
    void RefreshCards(const QString& aState);
    // "刷新" and "查询" of the active page.
    void RefreshPage();
    void SearchPage();
    // Enter in the search box.
    void SearchBoxEnter();
    void SetPage(Page aPage);
    // The usable-cards grid's limit items on the selected card; true when the server did it.
    bool SetLimitDate(int aDays);
    bool SetLimitMoney(qint64 aAmount);
    bool SelectCard(const QString& aCardID);
    // The window a hub button opens, for one use: tests put their own opener in place.
    using TOpenWindow = std::function<void(QWidget* aWindow)>;
    static void SetWindowOpener(TOpenWindow aOpen);

    TClientDataSet cdsVExpenseCard;
    TClientDataSet cdsVExpenseCardForbidden;
    TClientDataSet cdsHandBrand;
    TClientDataSet cdsConsume;
    TClientDataSet cdsVClient;
    TClientDataSet cdsVClientExpenseCard;

    QTabWidget* pcMain = nullptr;
    QLabel* lblSearch = nullptr;
    QLineEdit* edtSearch = nullptr;
    QLineEdit* edtNoticeMinutes = nullptr;
    QLineEdit* edtRefundCard = nullptr;
    QLineEdit* edtRefundStart = nullptr;
    QLineEdit* edtRefundEnd = nullptr;
    TDataSetGrid* grdUsable = nullptr;
    TDataSetGrid* grdDisabled = nullptr;
    TDataSetGrid* grdTags = nullptr;
    TDataSetGrid* grdLines = nullptr;
    TDataSetGrid* grdReturned = nullptr;
    TDataSetGrid* grdMembers = nullptr;
    // In venue mode the members found are their cards.
    TDataSetGrid* grdMemberCards = nullptr;
    QMenu* pmMembers = nullptr;
    QMenu* pmUsable = nullptr;
    QPushButton* btnNewCard = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    QWidget* gridPage(TDataSetGrid*& aGrid, TClientDataSet* aData);
    void openWindow(QWidget* aWindow, const std::function<void()>& aAfter = {});
    void setRefundPeriod();
    void checkReturnedCard();
    void loadInto(TClientDataSet& aRows, const OleVariant& aData, TDataSetGrid* aGrid);
    void askLimit(bool aDays);
    // The popup items of the member page and the hub's member buttons.
    void addMember();
    void memberHistory();
    void rechargeMember();
    void changeMemberCard(bool aTransfer);
    // The selected card of the usable list when it is no master (else said, and empty).
    QString selectedSlave(const QString& aMasterRefusal);
    // After a limit changed: the log line, the tip and the list again.
    void limitChanged(const QString& aCard, const QString& aLog);
    QString selectedMember();
    void readSettings();
    void writeSettings() const;

    QSet<TDataSetGrid*> m_widened;
};
