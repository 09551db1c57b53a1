#include "GoodsDetailEditFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace goods_detail_edit_frm {
namespace {

const QString kGridFile = u"GridIni/cxgrdbtvGoodsDetailEdit.ini"_s;

} // namespace
} // namespace goods_detail_edit_frm

using namespace goods_detail_edit_frm;

TGoodsDetailEdiTForm::TGoodsDetailEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsDetailEdiTForm"_s);
    setWindowTitle(u"产品明细"_s);
    cbbUnit = new QComboBox(this);
    cbbUnit->setObjectName(u"cbbUnit"_s);
    cbbUnit->setEditable(true);
    cbbUnit->setInsertPolicy(QComboBox::NoInsert);
    cbbUnit->completer()->setFilterMode(Qt::MatchContains);
    cbbUnit->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cxgrdGoodsDetail = new TDataSetGrid(&m_logic.cdsGoodsDetail, this);
    cxgrdGoodsDetail->setObjectName(u"cxgrdGoodsDetail"_s);
    cxgrdGoodsDetail->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgrdGoodsDetail->model()->setColumns({{u"F_GOODSDetailID"_s, u"产品编号"_s},
                                           {u"F_GOODUNITAUTOID"_s, u"消费项目(单位)"_s},
                                           {u"F_UNITAMOUNT"_s, u"数量"_s, {}, false, true},
                                           {u"F_AMOUNT"_s, u"基本数量"_s},
                                           {u"F_REMARK"_s, u"备注"_s, {}, false, true}});
    cxgrdGoodsDetail->model()->setFooters({{u"F_GOODSDetailID"_s, TGridFooter::Count, u"合计:0"_s},
                                           {u"F_UNITAMOUNT"_s, TGridFooter::Sum, u"0.####"_s}});
    cxgrdGoodsDetail->updateStrips();
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnSave, bbtnReturn})
        b->setAutoDefault(false);
    pnlAWoke = RecordSavedTip(this);
    pmGrid = new QMenu(this);
    pmGrid->addAction(u"还原表格"_s, this, [this] { pmiRestoreGridClick(); });
    cxgrdGoodsDetail->setPopupMenu(pmGrid);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"材料(单位)"_s, this));
    top->addWidget(cbbUnit, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnSave})
        buttons->addWidget(b);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(cxgrdGoodsDetail, 1);
    root->addLayout(buttons);
    resize(900, 560);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TGoodsDetailEdiTForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TGoodsDetailEdiTForm::bbtnDeleteClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(cbbUnit, &QComboBox::activated, this, &TGoodsDetailEdiTForm::cbbUnitChosen);
    connect(cxgrdGoodsDetail->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
            this, [this] { showUnit(); });
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdGoodsDetail, kGridFile);
}

TGoodsDetailEdiTForm::~TGoodsDetailEdiTForm()
{
    if (m_saveLayout)
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdGoodsDetail, kGridFile);
}

void TGoodsDetailEdiTForm::SetGoodsID(const QString& aGoodsID)
{
    m_logic.SetGoodsID(aGoodsID);
    cbbUnit->clear();
    TClientDataSet& units = m_logic.cdsVGoodUnit;
    TField* id = units.FieldByName(u"F_AUTOID");
    TField* goods = units.FieldByName(u"F_GOODID");
    TField* name = units.FieldByName(u"F_GOODNAME");
    TField* unit = units.FieldByName(u"F_UNITNAME");
    TField* price = units.FieldByName(u"F_UNITPRICE");
    TField* abc = units.FieldByName(u"F_GOODNAMEABC");
    QStringList captions;
    QList<int> keys;
    captions.reserve(units.RecordCount());
    for (units.First(); !units.Eof(); units.Next()) {
        captions << goods->AsString().trimmed() + u"  "_s + name->AsString() + u"  "_s +
                        unit->AsString() + u"  "_s + price->AsCurrency().toString(2) + u"  "_s +
                        abc->AsString();
        keys << id->AsInteger();
    }
    cbbUnit->addItems(captions);
    for (int i = 0; i < keys.size(); ++i)
        cbbUnit->setItemData(i, keys[i]);
    refresh();
}

void TGoodsDetailEdiTForm::refresh()
{
    TClientDataSet& rows = m_logic.cdsGoodsDetail;
    // The material's name and unit, from the unit row the material names.
    if (TField* unit = rows.FindField(u"F_GOODUNITAUTOID"))
        unit->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            const auto* u = aField.IsNull() ? nullptr : m_logic.Unit(aField.AsInteger());
            aText = !aDisplay ? aField.AsString()
                    : u       ? u->goodsName + u" ("_s + u->unitName + u')'
                              : QString();
        };
    cxgrdGoodsDetail->model()->refresh();
    showUnit();
}

void TGoodsDetailEdiTForm::showUnit()
{
    TClientDataSet& rows = m_logic.cdsGoodsDetail;
    if (rows.State() == dsBrowse)
        cxgrdGoodsDetail->gotoCurrentRow();
    TField* unit =
        rows.Active() && !rows.IsEmpty() ? rows.FieldByName(u"F_GOODUNITAUTOID") : nullptr;
    cbbUnit->setCurrentIndex(unit && !unit->IsNull() ? cbbUnit->findData(unit->AsInteger()) : -1);
}

void TGoodsDetailEdiTForm::cbbUnitChosen(int aIndex)
{
    if (aIndex < 0 || m_logic.cdsGoodsDetail.IsEmpty())
        return;
    if (m_logic.cdsGoodsDetail.State() == dsBrowse)
        cxgrdGoodsDetail->gotoCurrentRow();
    m_logic.SetUnit(cbbUnit->itemData(aIndex).toInt());
    m_logic.cdsGoodsDetail.CheckBrowseMode();
    cxgrdGoodsDetail->model()->refresh();
}

void TGoodsDetailEdiTForm::bbtnAddClick()
{
    m_logic.Append();
    m_logic.cdsGoodsDetail.Post();
    refresh();
    const int last = cxgrdGoodsDetail->model()->rowCount() - 1;
    cxgrdGoodsDetail->view()->setCurrentIndex(cxgrdGoodsDetail->model()->index(last, 0));
    cbbUnit->setFocus();
}

void TGoodsDetailEdiTForm::bbtnDeleteClick()
{
    TClientDataSet& rows = m_logic.cdsGoodsDetail;
    rows.CheckBrowseMode();
    if (rows.IsEmpty() || !cxgrdGoodsDetail->gotoCurrentRow())
        return;
    rows.Delete();
    refresh();
}

bool TGoodsDetailEdiTForm::bbtnSaveClick()
{
    bbtnSave->setEnabled(false);
    QString message;
    TSaveResult r = TSaveResult::Refused;
    try {
        r = m_logic.Save(message);
    } catch (...) {
        bbtnSave->setEnabled(true);
        throw;
    }
    bbtnSave->setEnabled(true);
    refresh();
    if (r == TSaveResult::Refused) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    if (r == TSaveResult::Saved)
        FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    return r == TSaveResult::Saved;
}

bool TGoodsDetailEdiTForm::pmiRestoreGridClick()
{
    if (MsgBox(u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QFile::remove(WorkerQueueQueryWidgets::ProgramFile(kGridFile));
    m_saveLayout = false;
    close();
    return true;
}

void TGoodsDetailEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter moves on, except in the grid, where it edits.
    const bool inGrid = cxgrdGoodsDetail->isAncestorOf(focusWidget());
    if (!inGrid && (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter)) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void OpenGoodsDetail(const QString& aGoodsID, QWidget* aParent)
{
    runGuarded(u"OpenGoodsDetail"_s, [&] {
        TGoodsDetailEdiTForm form(aParent);
        form.SetGoodsID(aGoodsID);
        form.exec();
    });
}
