/*
 * Builds the window that edits the recharge promotion schemes and passes its buttons on to
 * TClientPromotionLogic. The grid, the linked boxes and the date boxes all work on the current row
 * of one dataset, m_logic.cdsScheme. A button changes that dataset first and then refreshes the
 * views, since they are told of the change explicitly. Changes collect in the dataset until
 * btnSaveClick sends them. The lookups are loaded before the schemes, so that the card type and
 * coupon type boxes have their items when the first row is shown.
 */
#include "ClientPromotionEditFrm.h"
#include "ClientPromotionProcessFrm.h"

#include "ControlRoutines.h"
#include "Exception.h"
#include "FieldLinks.h"
#include "MessageBox.h"
#include "PromotionDateBoxes.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace client_promotion_edit_frm {

QComboBox* promotionChoices(const QStringList& aItems, bool aEditable, QWidget* aParent)
{
    auto* c = new QComboBox(aParent);
    c->setEditable(aEditable);
    c->addItems(aItems);
    return c;
}

// A lookup's rows by name, each standing for its id (the item's data and tooltip).
void fillLookup(QComboBox* aBox, TClientDataSet& aRows)
{
    // Remembered before clear() removes the items, so that the same id can be chosen again after
    // refilling.
    const QVariant kept = aBox->currentData();
    aBox->clear();
    // The blank item stands for no id. It is also the whole list when the lookup could not be
    // loaded.
    aBox->addItem(QString(), QString());
    if (!aRows.Active())
        return;
    TClientDataSet walk;
    // Walking a clone leaves the current row of aRows where it was.
    walk.CloneCursor(&aRows, false);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
        const TField* name = walk.FindField(u"F_NAME");
        const QString shown = name ? name->AsString().trimmed() : QString();
        // A row without a name is shown by its id, so it can still be chosen.
        aBox->addItem(shown.isEmpty() ? id : shown, id);
        aBox->setItemData(aBox->count() - 1, id, Qt::ToolTipRole);
    }
    // findData gives -1 for an id that is no longer in the list; max turns that into 0, the blank
    // item.
    aBox->setCurrentIndex(std::max(0, aBox->findData(kept)));
}

} // namespace client_promotion_edit_frm

TClientPromotionEditForm::TClientPromotionEditForm(QWidget* parent) : TBaseForm(parent)
{
    using client_promotion_edit_frm::promotionChoices;
    setObjectName(u"ClientPromotionEditForm"_s);
    setWindowTitle(u"充值促销方案编辑"_s);
    auto* whole = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btnAdd = new QPushButton(u"新 增"_s, this);
    btnDelete = new QPushButton(u"删 除"_s, this);
    btnCancel = new QPushButton(u"取 消"_s, this);
    bbtnSave = new QPushButton(u"保 存"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnReturn = new QPushButton(u"返 回"_s, this);
    for (QPushButton* b : {btnAdd, btnDelete, btnCancel, bbtnSave, btnRefresh, btnReturn}) {
        // Otherwise the dialog could take Enter in an edit box as a click on one of these buttons,
        // while here Enter moves the focus.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    pnlSaved = new QFrame(this);
    auto* savedLine = new QHBoxLayout(pnlSaved);
    auto* savedText = new QLabel(u"恭喜,保存成功"_s, pnlSaved);
    savedLine->addWidget(savedText);
    pnlSaved->hide();
    bar->addWidget(pnlSaved);
    bar->addStretch(1);
    whole->addLayout(bar);

    edtID = new QLineEdit(this);
    edtName = new QLineEdit(this);
    edtShop = new QLineEdit(this);
    // The date boxes are served by m_dates and not by m_links, which is why a refresh of m_links
    // is followed by one of m_dates.
    m_dates = new TPromotionDateBoxes(&m_logic.cdsScheme, this);
    edtStart = m_dates->box(u"F_STARTDATE"_s, u"yyyy-MM-dd"_s, this);
    edtEnd = m_dates->box(u"F_ENDDATE"_s, u"yyyy-MM-dd"_s, this);
    cbbCardType = promotionChoices({}, false, this);
    cbbTicketType = promotionChoices({}, false, this);
    // These texts are themselves the stored values. CouponEnd and EarnsCoupon compare them
    // literally, so a changed wording here must be changed there and in NewScheme too; a text they
    // don't recognise falls into their other branch.
    cbbTicketUseTiming = promotionChoices({u"限发券当月"_s, u"不限时间"_s}, false, this);
    cbbRemittalTiming = promotionChoices({u"充值当月开始"_s, u"充值下月开始"_s}, false, this);
    edtRemittalCount = new QLineEdit(this);
    edtRemindDay = new QLineEdit(this);
    edtRemark = new QLineEdit(this);
    // Whole numbers only: a letter never reaches the number fields.
    edtRemittalCount->setValidator(new QIntValidator(0, 999, edtRemittalCount));
    // LoadDueSchemes compares this number with the day of the month, hence 1 to 31.
    edtRemindDay->setValidator(new QIntValidator(1, 31, edtRemindDay));
    auto* g = new QGridLayout;
    const struct
    {
        const char16_t* caption;
        QWidget* edit;
    } boxes[] = {{u"编号", edtID},
                 {u"方案名称", edtName},
                 {u"店号", edtShop},
                 {u"开始日期", edtStart},
                 {u"结束日期", edtEnd},
                 {u"会员卡类型", cbbCardType},
                 {u"券类型", cbbTicketType},
                 {u"使用日期", cbbTicketUseTiming},
                 {u"可用日期", cbbRemittalTiming},
                 {u"返还次数", edtRemittalCount},
                 {u"提醒日期", edtRemindDay},
                 {u"备注", edtRemark}};
    int i = 0;
    for (const auto& b : boxes) {
        // Three caption and box pairs to a row: entry 4, the end date, goes to row 1 with its
        // caption in column 2 and its box in column 3.
        g->addWidget(new QLabel(QString::fromUtf16(b.caption), this), i / 3, (i % 3) * 2);
        g->addWidget(b.edit, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    whole->addLayout(g);
    grdScheme = new TDataSetGrid(&m_logic.cdsScheme, this);
    grdScheme->model()->setColumns(client_promotion_process_frm::schemeColumns());
    // Values are changed through the boxes; the grid serves to choose the row.
    grdScheme->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    whole->addWidget(grdScheme, 1);
    resize(1000, 600);

    m_links = new TFieldLinks(&m_logic.cdsScheme, this);
    m_links->link(edtID, u"F_ID"_s);
    m_links->link(edtName, u"F_NAME"_s);
    m_links->link(edtShop, u"F_SHOPID"_s);
    // linkKey is for the two boxes whose items carry an id beside the shown name; the timing boxes
    // below use plain link.
    m_links->linkKey(cbbCardType, u"F_CARDTYPEID"_s);
    m_links->linkKey(cbbTicketType, u"F_TicketTypeID"_s);
    m_links->link(cbbTicketUseTiming, u"F_TicketUseTiming"_s);
    m_links->link(cbbRemittalTiming, u"F_RemittalTiming"_s);
    m_links->link(edtRemittalCount, u"F_RemittalCount"_s);
    m_links->link(edtRemindDay, u"F_RemindDay"_s);
    m_links->link(edtRemark, u"F_REMARK"_s);
    m_links->follow(grdScheme);
    // The date boxes follow the row the grid moved the cursor to.
    connect(grdScheme->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { QTimer::singleShot(0, m_dates, [this] { m_dates->refresh(); }); });
    SetEnterMovesFocus(true);

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (m_logic.cdsScheme.State() == dsInsert || m_logic.cdsScheme.State() == dsEdit)
            m_logic.cdsScheme.Cancel();
        grdScheme->model()->refresh();
        m_links->refresh();
        m_dates->refresh();
    });
    connect(bbtnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // A failed load is reported but doesn't keep the window from opening; fillLookup copes with a
    // lookup that stayed inactive.
    try {
        m_logic.LoadLookups();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    fillLookups();
    Refresh();
}

void TClientPromotionEditForm::fillLookups()
{
    client_promotion_edit_frm::fillLookup(cbbCardType, m_logic.cdsCardType);
    client_promotion_edit_frm::fillLookup(cbbTicketType, m_logic.cdsTicketType);
}

// Loads the schemes again but not the lookups, which are read once in the constructor. The views
// are refreshed after a failure too, so they show whatever the dataset then holds.
void TClientPromotionEditForm::Refresh()
{
    try {
        m_logic.LoadSchemes();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    grdScheme->model()->refresh();
    m_links->refresh();
    m_dates->refresh();
}

void TClientPromotionEditForm::btnAddClick()
{
    m_logic.NewScheme();
    grdScheme->model()->refresh();
    m_links->refresh();
    m_dates->refresh();
    // The direct call below moves the focus at once; this queued one repeats it when control is
    // back in the event loop.
    QTimer::singleShot(0, this, [this] { edtID->setFocus(); });
    edtID->setFocus();
}

void TClientPromotionEditForm::btnDeleteClick()
{
    TClientDataSet& s = m_logic.cdsScheme;
    // An open row is only cancelled, so the first click on a scheme being edited undoes the edit
    // and a second one removes the row.
    if (s.State() == dsInsert || s.State() == dsEdit)
        s.Cancel();
    else if (!s.IsEmpty())
        s.Delete();
    grdScheme->model()->refresh();
    m_links->refresh();
    m_dates->refresh();
}

TClientPromotionLogic::SaveStep TClientPromotionEditForm::btnSaveClick()
{
    QString message;
    // Starting from Refused lets an exception take the same path as a refusal by the server, with
    // the exception's text as the message.
    TClientPromotionLogic::SaveStep step = TClientPromotionLogic::SaveStep::Refused;
    try {
        step = m_logic.SaveSchemes(message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    // Unchanged matches neither branch, so a save with nothing to store passes silently.
    if (step == TClientPromotionLogic::SaveStep::Refused)
        MsgBox(u"保存失败："_s + message, MB::ICONINFORMATION);
    else if (step == TClientPromotionLogic::SaveStep::Saved)
        FlashSavedTip(pnlSaved, Qt::red, 1000);
    grdScheme->model()->refresh();
    return step;
}
