#pragma once

#include "WorkerQueueQueryWidgets.h"

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QPushButton;
class TDataSetGrid;

// "会员卡类型浏览": the card types with, under the chosen one, its time-card items ("次卡")
// and its recharge package's coupons ("套票券"). Adding and editing open the edit window;
// closing the window reloads the program's shared card types.
class TCardTypeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCardTypeBrowseForm(QWidget* parent = nullptr);
    ~TCardTypeBrowseForm() override;

    // The handlers, public so that tests drive them as the buttons do.
    void Refresh();
    // The filter of the state boxes: exactly one ticked picks its state.
    QString StateFilter() const;
    QString CurrentID() const;
    bool SelectID(const QString& aID);
    // "删除(&D)" after the question was answered yes; false with "删除失败！" shown.
    bool DeleteCurrent(bool aAsk = true);

    TClientDataSet cdsCardType{QStringLiteral("cdsVCardType")};
    TClientDataSet cdsItems{QStringLiteral("cdsVCardTypeByTime")};
    TClientDataSet cdsTickets{QStringLiteral("cdsVCardTypeByTicket")};

    QCheckBox* chkNormal = nullptr;
    QCheckBox* chkStopped = nullptr;
    TDataSetGrid* grdCardType = nullptr;
    TDataSetGrid* grdItems = nullptr;
    TDataSetGrid* grdTickets = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExport = nullptr;
    // The export's save dialog (a test answers it); unset, the desktop's dialog.
    WorkerQueueQueryWidgets::TChooseFile ChooseExportFile;
    // The layouts of the card types and of their time-card items, under the station's folder.
    static constexpr QStringView kGridIni = u"GridIni\\CardTypeBrowse.Ini";
    static constexpr QStringView kItemsGridIni = u"GridIni\\CardTypeBrowse1.Ini";

private:
    void showDetails();
    void openEdit(bool aNew);
};
