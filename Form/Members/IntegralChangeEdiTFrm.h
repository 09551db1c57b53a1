#pragma once

#include "IntegralChangeLogic.h"

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

// "积分兑换": a member's points exchanged for gifts (in the venue mode out of the default
// depot's stock) or for stored value at the scheme's rate. The save is one server call; the
// exchange's number is taken once and kept while the same exchange is retried.
class TIntegralChangeEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TIntegralChangeEdiTForm(QWidget* parent = nullptr);
    ~TIntegralChangeEdiTForm() override;

    // -1 starts a new exchange.
    void SetAutoID(int aAutoID);

    // Public so that tests press them as the keys and buttons do.
    bool dbeClientIDExit();
    void cbChangeModeCloseUp();
    void bbtnAddGiftClick(); // "↓"
    void bbtnDelGiftClick(); // "-"
    bool bbtnSaveClick();
    // "读&IC卡": the member card read (enciphered for a card that keeps the balance, plain
    // for one that carries its number); false when nothing was read or the window closes.
    bool ReadMemberICCard();
    bool CardRead() const { return m_cardRead; }

    const TPointsSchemeValues& Scheme() const { return m_scheme; }
    const QList<TGiftLine>& SelectedGifts() const { return m_gifts; }

    TClientDataSet cdsClient{QStringLiteral("cdsClient")};
    TClientDataSet cdsGift{QStringLiteral("cdsGift")};

    QLineEdit* dbeClientID = nullptr;
    QPushButton* bbtnReadCard = nullptr;
    QLabel* dbtClientName = nullptr;
    QLabel* dbtIntegral = nullptr;
    QComboBox* cbChangeMode = nullptr;
    QWidget* pnlGift = nullptr;
    QComboBox* dblcGift = nullptr;
    QSpinBox* seAmount = nullptr;
    QPushButton* bbtnAddGift = nullptr;
    QPushButton* bbtnDelGift = nullptr;
    QTableWidget* grdSelGift = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLineEdit* dbeIntegral = nullptr;
    QLabel* lblMoney = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QCheckBox* chkPrint = nullptr;
    // "设计单据": the exchange's slip in the report designer.
    QPushButton* bbtnDesign = nullptr;
    QFrame* pnlTip = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showMember();
    void showGifts();
    void showFigures();
    bool venueMode() const;
    TPointsSchemeValues m_scheme;
    QList<TGiftLine> m_gifts;
    QString m_memberID;
    int m_autoID = -1;
    bool m_venueMode = false;
    TIntegralChangeLogic::TExchange m_pending; // the exchange being retried, its number kept
    // The member card's lines as read, and whether a card of mode 3 passed its read.
    QStringList m_cardLines;
    bool m_cardRead = false;
    bool cardMode() const;
    bool writeMemberCard();

public:
    // The station's default depot the gifts leave (its setting "DefaultDepotID").
    QString DefaultDepot;
};
