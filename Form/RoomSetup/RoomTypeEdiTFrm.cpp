/*
 * Shows a shop's room types in an upper grid and the charge bands of the current type in a lower
 * one. The first show loads both through Logic; after that a change of the current row only
 * filters the bands already in memory. Adding and editing go through a modal editor that calls
 * back into LoadData when it has saved, and deleting asks first. LoadData is the common way back
 * to a consistent window: it reads again, restores the current type and filters the bands.
 */
#include "RoomTypeEdiTFrm.h"
#include "RoomCostTypeEditFrm.h"
#include "RoomSetupParts.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace room_type_list_form {

// The column list must not be empty, because its first entry carries the row count in the footer.
// The grid is read-only and selects single whole rows; changes are made in the editor instead.
TDataSetGrid* listGrid(TClientDataSet* aRows, const QList<TGridColumn>& aColumns, QWidget* aParent)
{
    auto* grid = new TDataSetGrid(aRows, aParent);
    grid->model()->setColumns(aColumns);
    grid->model()->setFooters({{aColumns.first().fieldName, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

} // namespace room_type_list_form

namespace TL = room_type_list_form;

TRoomTypeEdiTForm::TRoomTypeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomTypeEdiTForm"_s);
    setWindowTitle(u"房间类型"_s);
    cbbShopID = RoomSetupParts::ShopChooser(this);
    cbbShopID->setObjectName(u"cbbShopID"_s);
    grdTypes = TL::listGrid(&cdsRoomType,
                            {{u"F_ID"_s, u"编号"_s},
                             {u"F_NAME"_s, u"名称"_s},
                             {u"F_ORDERINDEX"_s, u"顺序"_s},
                             {u"F_SHOPID"_s, u"店号"_s},
                             {u"F_AVAILABLE"_s, u"可用"_s, {}, true}},
                            this);
    grdTypes->setObjectName(u"grdTypes"_s);
    grdBands = TL::listGrid(&cdsRoomCostType,
                            {{u"F_AUTOID"_s, u"序号"_s},
                             {u"F_GOODSID"_s, u"消费项目"_s},
                             {u"F_STARTMINUTE"_s, u"开始时段(分)"_s},
                             {u"F_ENDMINUTE"_s, u"结束时段(分)"_s},
                             {u"F_REMARK"_s, u"备注"_s}},
                            this);
    grdBands->setObjectName(u"grdBands"_s);
    // The stored layout is applied right here, so the columns must have been set before, which
    // listGrid has done.
    m_layouts.Add(*grdTypes, u"GridIni/RoomTypeEdiTForm.ini"_s);
    m_layouts.Add(*grdBands, u"GridIni/cxgdbbtvRoomTypeCost.ini"_s);
    const auto button = [this](const QString& aCaption) {
        auto* b = new QPushButton(aCaption, this);
        // In a dialog Qt makes push buttons auto-default, and Enter could then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    btnAdd = button(u"新增(&A)"_s);
    btnEdit = button(u"编辑(&E)"_s);
    btnDelete = button(u"删除(&D)"_s);
    btnRefresh = button(u"刷新(&F)"_s);
    btnClose = button(u"返回(&R)"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShopID);
    top->addStretch(1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdTypes);
    split->addWidget(grdBands);
    split->setSizes({360, 200});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh, btnClose})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(split, 1);
    root->addLayout(buttons);
    resize(1000, 640);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TRoomTypeEdiTForm::AddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TRoomTypeEdiTForm::EditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TRoomTypeEdiTForm::DeleteClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TRoomTypeEdiTForm::LoadData);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(grdTypes->view(), &QTableView::doubleClicked, this,
            [this] { runGuarded(u"TRoomTypeEdiTForm.Edit"_s, [this] { EditClick(); }); });
    connect(grdTypes->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showBandsOf(currentType()); });
}

void TRoomTypeEdiTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    // Set before the load, so later shows do not load again, even if the first load failed.
    m_shown = true;
    runGuarded(u"TRoomTypeEdiTForm.Show"_s, [this] { LoadData(); });
    grdTypes->view()->setFocus();
}

QString TRoomTypeEdiTForm::currentType() const
{
    const int row = grdTypes->view()->currentIndex().row();
    TClientDataSet& shown = grdTypes->model()->cursor();
    // The view's row can be out of step with the rows after a reload, so it is checked against the
    // record count. Rows count from 0 and records from 1: row 2 is record 3. The call moves the
    // grid's cursor to that record.
    if (row < 0 || !shown.Active() || row >= shown.RecordCount())
        return {};
    shown.SetRecNo(row + 1);
    return shown.FieldByName(u"F_ID")->AsString().trimmed();
}

void TRoomTypeEdiTForm::showBandsOf(const QString& aType)
{
    // There is nothing to filter until the first load has opened the bands.
    if (!cdsRoomCostType.Active())
        return;
    // A quote inside the id is doubled so that it does not end the filter's literal: A'1 becomes
    // 'A''1'.
    QString filter = u"F_ROOMTYPEID = '"_s + QString(aType).replace(u'\'', u"''"_s) + u'\'';
    cdsRoomCostType.SetFilter(filter);
    cdsRoomCostType.SetFiltered(true);
    grdBands->model()->refresh();
    grdBands->updateStrips();
}

void TRoomTypeEdiTForm::LoadData()
{
    // Taken before the load, which replaces the rows the current index refers to.
    const QString keep = currentType();
    // Without a shop list to choose from, the station's own shop.
    Logic.Load(RoomSetupParts::ChosenShop(cbbShopID), gShopID);
    grdTypes->model()->refresh();
    grdTypes->updateStrips();
    // Row 0 stays the choice when the former type is no longer in the list, for example after it
    // was deleted. Otherwise the record number is turned back into a row, so record 3 selects row
    // 2.
    int row = 0;
    TClientDataSet& shown = grdTypes->model()->cursor();
    for (shown.First(); !shown.Eof(); shown.Next())
        if (shown.FieldByName(u"F_ID")->AsString().trimmed() == keep)
            row = shown.RecNo() - 1;
    if (grdTypes->model()->rowCount() > 0)
        grdTypes->view()->setCurrentIndex(grdTypes->model()->index(row, 0));
    // Setting the current index signals only when the row changes. With the same row as before no
    // signal comes, so the freshly read bands are filtered here directly.
    showBandsOf(currentType());
}

void TRoomTypeEdiTForm::edit(const QString& aID)
{
    TRoomCostTypeEditForm editor(this);
    // Runs while the editor is still open. Capturing this is sound because the editor is a local
    // object and ends before the form's method returns.
    editor.Saved = [this] { LoadData(); };
    editor.SetID(aID, &cdsRoomType);
    editor.exec();
}

void TRoomTypeEdiTForm::AddClick()
{
    edit(QString());
}

void TRoomTypeEdiTForm::EditClick()
{
    if (const QString id = currentType(); !id.isEmpty())
        edit(id);
}

void TRoomTypeEdiTForm::DeleteClick()
{
    const QString id = currentType();
    // The id comes from the grid's own cursor, so cdsRoomType is moved to the same record before
    // its name is read for the question.
    if (id.isEmpty() || !cdsRoomType.Locate(u"F_ID"_s, OleVariant(id)))
        return;
    // The second button, No, is the default, so pressing Enter at once does not delete.
    if (MsgBox(u"确定要删除房间类型:"_s + cdsRoomType.FieldByName(u"F_NAME")->AsString(),
               msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    if (const QString refusal = Logic.Delete(id); !refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
    // Also runs after a refusal, so the list shows what the server holds now.
    LoadData();
}
