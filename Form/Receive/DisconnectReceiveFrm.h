#pragma once

#include "BoardDropWindows.h"

#include "DisconnectReceiveLogic.h"
#include "report/ReportPrint.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDataSetGrid;

// "拆单": collects open bills by hand tag, room, bill or group number, lets the cashier
// tick lines of them and moves the ticked lines onto one new bill with its own hand tag,
// room, group number, persons and remark.
//
// Callers (board, bill browser) create it, choose the look-up (LookupKind), hand in the
// value (HandBrandAndRoomId), may preset the new bill's room or hand tag
// (SetNewReceiveTarget) and show it modally.
class TDisconnectReceiveForm : public QDialog, public IBoardSplitWindow
{
    Q_OBJECT
    Q_PROPERTY(QString HandBrandAndRoomId READ HandBrandAndRoomId WRITE SetHandBrandAndRoomId)
    Q_PROPERTY(int LookupKind READ LookupKind WRITE SetLookupKind)
public:
    explicit TDisconnectReceiveForm(QWidget* parent = nullptr);
    ~TDisconnectReceiveForm() override;

    TDisconnectReceiveLogic& Logic() { return m_logic; }
    TClientDataSet& cdsNewReceive() { return m_logic.cdsNewReceive; }

    // The value box: fetches its open bills when not empty, then prepares the new bill.
    QString HandBrandAndRoomId() const { return FHandBrandAndRoomId; }
    void SetHandBrandAndRoomId(const QString& aValue);
    // 1 hand tag "手牌&1", 2 room "房间&2", 3 bill "接待单&3", 4 group "团体号&4".
    int LookupKind() const;
    void SetLookupKind(int aKind);
    // The room and/or hand tag (ids) the new bill goes to; an empty text leaves that one.
    Q_INVOKABLE void SetNewReceiveTarget(const QString& aRoomID,
                                         const QString& aHandBrandID) override;

    // Enter in the value box.
    void edtValueKeyPress();
    // The split button, with its confirmation.
    void bbtnDisconnectClick();
    // The voucher, with or without preview; false when it failed (the user was told).
    bool PrintDisconnectReceive(bool aPreview);
    // Removes the selected bill from the list.
    void pmmiDeleteClick();

    // Where the voucher goes (tests print into a PDF file).
    TReportPrintOptions PrintOptions;

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TDisconnectLookup lookup() const;
    void focusIfShown(QWidget* aWidget);
    void refreshGrids();
    void loadBoxes();
    void storeBoxes();
    void fillChoices();
    QString iniFile() const;

    TDisconnectReceiveLogic m_logic;
    QString FHandBrandAndRoomId;
    bool m_loading = false;

    QRadioButton* rbHandBrand;
    QRadioButton* rbRoom;
    QRadioButton* rbReceiveID;
    QRadioButton* rbJoinID;
    QLineEdit* edtValue;
    TDataSetGrid* cxgrdReceive;
    QLineEdit* dbeID;
    QComboBox* dbeHandBrand;
    QComboBox* dbeRoomID;
    QLineEdit* dbeJoinID;
    QSpinBox* dbeAmount;
    QSpinBox* dbeMaleAmount;
    QLineEdit* dbeFemaleAmount;
    QLineEdit* dbeRemark;
    QList<QCheckBox*> m_stops;
    TDataSetGrid* cxgrdMain;
    QPushButton* bbtnDisconnect;
    QPushButton* bbtnExit;
    QCheckBox* chkAutoPrintReport;
    QLineEdit* edtPages;
    QPushButton* bbtnprintReport;
    QCheckBox* cbGoOn;
};
