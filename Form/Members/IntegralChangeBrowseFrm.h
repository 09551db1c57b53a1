#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QDateEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TIntegralChangeEdiTForm;

// "积分兑换查询": the points exchanges of a period and of the chosen shops; new exchanges are
// made in the exchange window, and deleting one gives the member his points, takes back the
// money credited and returns the gifts to stock, in one server call.
class TIntegralChangeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TIntegralChangeBrowseForm(QWidget* parent = nullptr);

    // Public so that tests press them as the buttons do.
    void LoadExchanges();
    void bbtnAddClick();
    bool bbtnDeleteClick();
    // "票据补打": the exchange receipt of the current row, its memos from the row, previewed;
    // "票据补打(礼品)": its gift receipt.
    bool ReprintExchange();
    bool ReprintGifts();

    // Shows the exchange window modally; a test puts its own.
    using Editor = std::function<void(TIntegralChangeEdiTForm&)>;
    static Editor& ExchangeEditor();

    TClientDataSet cdsVIntegralChange{QStringLiteral("cdsVIntegralChange")};
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* cxgrdIntegralChange = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnClose = nullptr;
    QMenu* pmList = nullptr;
};
