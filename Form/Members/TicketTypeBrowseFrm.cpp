/*
 * Shows the coupon types in an upper grid and the goods of the selected type in a lower one, with
 * buttons to add, edit, delete and reload. Both grids read datasets held by m_logic. Refresh loads
 * types and goods together, and a change of row only refilters the goods. Adding, editing and
 * deleting end in Refresh, so the grids follow the stored data.
 */
#include "TicketTypeBrowseFrm.h"

#include "WorkerQueueQueryWidgets.h"

#include "CardTypeWindowParts.h"
#include "MessageBox.h"
#include "TicketTypeEditFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds the bar and grids, connects the signals and only then loads, so that the first row
// selected by Refresh already drives the goods grid.
TTicketTypeBrowseFrom::TTicketTypeBrowseFrom(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TicketTypeBrowseFrom"_s);
    setWindowTitle(u"消费券类型管理"_s);
    auto* root = new QVBoxLayout(this);
    edtShop = new QLineEdit(m_logic.ShopID, this);
    chkShowStopped = new QCheckBox(u"不过滤停用券"_s, this);
    const CardTypeWindowParts::TBrowseBar bar =
        CardTypeWindowParts::AddBrowseBar(this, root, u"编辑(&D)"_s, edtShop, chkShowStopped);
    QPushButton* add = bar.Add;
    QPushButton* edit = bar.Edit;
    QPushButton* remove = bar.Remove;
    QPushButton* refresh = bar.Refresh;
    grdTypes = new TDataSetGrid(&m_logic.cdsTicketType, this);
    grdTypes->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                   {u"F_NAME"_s, u"名称"_s},
                                   {u"F_MONEY"_s, u"金额/折扣%"_s},
                                   {u"F_FACTORTYPE"_s, u"使用方式"_s},
                                   {u"F_COSTTYPE"_s, u"改金额方式"_s},
                                   {u"F_CONSUMETYPE"_s, u"消费方式"_s},
                                   {u"F_ISCHECKSHOPID"_s, u"只在本店使用"_s},
                                   {u"F_SHOPID"_s, u"发券店"_s},
                                   {u"F_IsStop"_s, u"停止使用"_s},
                                   {u"F_Remark"_s, u"说明"_s}});
    grdTypes->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计：0条"_s}});
    root->addWidget(grdTypes, 2);
    grdGoods = new TDataSetGrid(&m_logic.cdsTicketTypeGoods, this);
    grdGoods->model()->setColumns({{u"F_GOODSID"_s, u"系统编号"_s}, {u"F_ID"_s, u"序号"_s}});
    root->addWidget(grdGoods, 1);
    resize(1100, 640);

    connect(add, &QPushButton::clicked, this, [this] { openEdit(true); });
    connect(edit, &QPushButton::clicked, this, [this] { openEdit(false); });
    connect(grdTypes->view(), &QAbstractItemView::doubleClicked, this, [this] { openEdit(false); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    // Only the check box reloads at once; no signal of the shop box is connected here, and its
    // text is read at the next Refresh.
    connect(chkShowStopped, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(grdTypes->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showGoods(); });
    m_logic.LoadGoods();
    Refresh();
    // Comes after setColumns, because a stored layout can only be applied to columns that exist.
    // The destructor writes the same file name, so the two must stay equal.
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdTypes, u"GridIni\\TicketTypeBrowseFrom.ini"_s);
}

TTicketTypeBrowseFrom::~TTicketTypeBrowseFrom()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grdTypes, u"GridIni\\TicketTypeBrowseFrom.ini"_s);
}

// Puts the selection back on the first row, whatever was selected before.
void TTicketTypeBrowseFrom::Refresh()
{
    m_logic.LoadTypes();
    const QString filter =
        TTicketTypeLogic::BrowseFilter(chkShowStopped->isChecked(), edtShop->text().trimmed());
    m_logic.cdsTicketType.SetFilter(filter);
    // An empty filter text means no restriction, so filtering is switched off.
    m_logic.cdsTicketType.SetFiltered(!filter.isEmpty());
    m_logic.LoadAllGoods(edtShop->text().trimmed());
    grdTypes->model()->refresh();
    if (grdTypes->model()->rowCount() > 0)
        grdTypes->view()->setCurrentIndex(grdTypes->model()->index(0, 0));
    // Called directly as well, since currentRowChanged does not fire when the list is empty or the
    // current row stays the same.
    showGoods();
}

// Column 0 is F_ID in the column list of the constructor, so that column has to stay first there.
QString TTicketTypeBrowseFrom::CurrentID() const
{
    return CardTypeWindowParts::CurrentCell(grdTypes, 0);
}

// Narrows the goods already loaded without asking the server; the key goes into the filter as a
// quoted literal.
void TTicketTypeBrowseFrom::showGoods()
{
    m_logic.cdsTicketTypeGoods.SetFilter(u"F_TicketTypeID = "_s +
                                         CardTypeWindowParts::FilterQuoted(CurrentID()));
    m_logic.cdsTicketTypeGoods.SetFiltered(true);
    grdGoods->model()->refresh();
}

void TTicketTypeBrowseFrom::openEdit(bool aNew)
{
    // Read before the filter is touched below, while the grid's selection still stands for the row
    // the user sees.
    const QString id = CurrentID();
    if (!aNew && id.isEmpty()) {
        MsgBox(u"没有记录!"_s, MB::ICONINFORMATION);
        return;
    }
    TTicketTypeEditForm edit(this);
    if (aNew) {
        // With the filter off, the dataset also shows stopped types and those of other shops when
        // the next code is worked out. The Refresh at the end sets the filter again.
        m_logic.cdsTicketType.SetFiltered(false);
        edit.FNewID = m_logic.NextCode();
    }
    // A new type is opened under the key -1, with its proposed code handed over beforehand in
    // FNewID.
    edit.SetID(aNew ? u"-1"_s : id);
    // Blocks until the dialog closes; the reload follows whatever its result was.
    edit.exec();
    Refresh();
}

bool TTicketTypeBrowseFrom::DeleteCurrent()
{
    const QString id = CurrentID();
    if (id.isEmpty())
        return false;
    QString message;
    if (m_logic.DeleteType(id, message) != TTicketTypeLogic::SaveStep::Saved) {
        // The message for a type that still has coupons is recognised by its exact text and shown
        // alone; if that wording changes, it gets the general error prefix like other messages.
        MsgBox(message == u"此类型有消费券！不能删除"_s ? message
                                                        : u"有错误产生，请检查！"_s + message,
               MB::ICONINFORMATION);
        // Reloads after a failure too, so the list shows what is really stored.
        Refresh();
        return false;
    }
    Refresh();
    return true;
}
