/*
 * Shows a shop's packages in an upper grid and, in a lower grid, the coupon rows of the package
 * that is current above. Refresh loads both sets in one go; moving to another package only changes
 * the filter on the coupon rows and loads nothing. Adding, editing and deleting act on the id in
 * the current row and then reload, which puts the selection back on the first package. The column
 * layout of both grids is restored when the window is built and written back when it is destroyed.
 */
#include "PackageTicketBrowseFrm.h"

#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "MessageBox.h"
#include "PackageTicketEditFrm.h"
#include "PackageTicketLogic.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The list shows the card type's name where its rows hold the id (the stored value is kept).
// Set again after each load: a load makes new fields.
void ptbShowCardTypeNames(TClientDataSet& aData)
{
    // A result without this column is passed over. The handler changes only the shown text, so
    // edits and filters still work with the id.
    if (TField* f = aData.FindField(u"F_CARDTYPEID"))
        f->OnGetText = [](TField& aF, QString& aText, bool) {
            aText = GetCardTypeNameByID(aF.AsString().trimmed());
        };
}
} // namespace

TPackageTicketBrowseForm::TPackageTicketBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PackageTicketBrowseForm"_s);
    setWindowTitle(u"套票管理"_s);
    auto* root = new QVBoxLayout(this);
    edtShop = new QLineEdit(gShopID, this);
    // The shop can be changed only with right 151 and a non-empty gShopID; otherwise the box stays
    // fixed on its initial text, which Refresh still uses.
    edtShop->setEnabled(HasRightChar(gPopedomValue, 151) && !gShopID.isEmpty());
    chkShowStopped = new QCheckBox(u"显示停用"_s, this);
    const CardTypeWindowParts::TBrowseBar bar =
        CardTypeWindowParts::AddBrowseBar(this, root, u"修改(&E)"_s, edtShop, chkShowStopped);
    QPushButton* add = bar.Add;
    QPushButton* edit = bar.Edit;
    QPushButton* remove = bar.Remove;
    QPushButton* refresh = bar.Refresh;
    grdPackages = new TDataSetGrid(&cdsPackage, this);
    // CurrentID reads column 0 and DeleteCurrent reads column 2 by position, so F_ID and F_GOODSID
    // must keep their places when columns are added or moved.
    grdPackages->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                      {u"F_TYPE"_s, u"套票类型"_s},
                                      {u"F_GOODSID"_s, u"关联项目"_s},
                                      {u"F_CARDTYPEID"_s, u"关联卡类型"_s},
                                      {u"F_ValidityDay"_s, u"有效时长(天)"_s},
                                      {u"F_AVAILABLE"_s, u"是否可用"_s},
                                      {u"F_SHOPID"_s, u"店号"_s},
                                      {u"F_MODIFYUSERID"_s, u"修改人"_s},
                                      {u"F_MODIFYTIME"_s, u"修改时间"_s}});
    root->addWidget(grdPackages, 2);
    grdTickets = new TDataSetGrid(&cdsTickets, this);
    grdTickets->model()->setColumns({{u"F_TicketTypeID"_s, u"消费券类型编号"_s},
                                     {u"F_NAME"_s, u"消费券类型名称"_s},
                                     {u"F_Amount"_s, u"数量"_s}});
    root->addWidget(grdTickets, 1);
    resize(1000, 600);
    connect(add, &QPushButton::clicked, this, [this] { openEdit(true); });
    connect(edit, &QPushButton::clicked, this, [this] { openEdit(false); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(chkShowStopped, &QCheckBox::toggled, this, [this] { Refresh(); });
    // The connection is to the view's present selection model. Giving the view another model later
    // would replace that object, and the coupon rows would stop following the selection.
    connect(grdPackages->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showTickets(); });
    Refresh();
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdPackages, u"GridIni\\PackageTicketBrowse.Ini"_s);
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdTickets, u"GridIni\\PackageTicketBrowse1.Ini"_s);
}

TPackageTicketBrowseForm::~TPackageTicketBrowseForm()
{
    // The file names must match those the constructor restores from. The grids are child widgets,
    // deleted only in the base class destructor, so they still exist here.
    WorkerQueueQueryWidgets::SaveGridLayout(*grdPackages, u"GridIni\\PackageTicketBrowse.Ini"_s);
    WorkerQueueQueryWidgets::SaveGridLayout(*grdTickets, u"GridIni\\PackageTicketBrowse1.Ini"_s);
}

void TPackageTicketBrowseForm::Refresh()
{
    cdsPackage.SetData(TPackageTicketLogic::Packages(edtShop->text().trimmed()));
    ptbShowCardTypeNames(cdsPackage);
    // Stopped packages are loaded as well and merely hidden by this filter; ticking the box
    // switches the filter off.
    cdsPackage.SetFilter(u" F_AVAILABLE = 1"_s);
    cdsPackage.SetFiltered(!chkShowStopped->isChecked());
    cdsTickets.SetData(TPackageTicketLogic::AllTickets());
    grdPackages->model()->refresh();
    if (grdPackages->model()->rowCount() > 0)
        grdPackages->view()->setCurrentIndex(grdPackages->model()->index(0, 0));
    // Called directly because an empty list makes no row current and so cannot be relied on to
    // send the signal; the newly loaded coupon rows still need their filter.
    showTickets();
}

QString TPackageTicketBrowseForm::CurrentID() const
{
    return CardTypeWindowParts::CurrentCell(grdPackages, 0);
}

void TPackageTicketBrowseForm::showTickets()
{
    cdsTickets.SetFilter(u"F_PackageTicketID = "_s +
                         CardTypeWindowParts::FilterQuoted(CurrentID()));
    cdsTickets.SetFiltered(true);
    grdTickets->model()->refresh();
}

void TPackageTicketBrowseForm::openEdit(bool aNew)
{
    const QString id = CurrentID();
    // Editing needs a current package. Adding does not, and hands SetID an empty id instead.
    if (!aNew && id.isEmpty())
        return;
    TPackageTicketEditForm edit(this);
    edit.SetID(aNew ? QString() : id);
    edit.exec();
    // The result of exec is ignored: the dialog can save and stay open, so the list is reloaded
    // however it was closed.
    Refresh();
}

// Returns true only after a deletion that succeeded; no current row, a declined question and a
// failed deletion all give false.
bool TPackageTicketBrowseForm::DeleteCurrent(bool aAsk)
{
    const QString id = CurrentID();
    if (id.isEmpty())
        return false;
    const QString goods = CardTypeWindowParts::CurrentCell(grdPackages, 2);
    // The question names the package by its F_GOODSID cell, while the deletion goes by F_ID. The
    // second button, No, is the default, so pressing Enter deletes nothing.
    if (aAsk && MsgBox(u"您真的要删除【"_s + goods + u"】该套票吗？"_s,
                       MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!TPackageTicketLogic::Delete(id, message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    Refresh();
    return true;
}
