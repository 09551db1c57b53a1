/*
 * Lays out the window for one promotion and carries its values between the widgets, the record in
 * m_logic and the server. Most widgets are tied to fields of cdsPromotion, the date boxes as they
 * are created and the others at the end of the constructor. The card-type ticks and the two
 * participation modes have no such tie: SetAutoID puts them on screen after loading, and
 * bbtnSaveClick collects them before the save. SetAutoID must therefore run after construction,
 * before there is a record to edit. bbtnSaveClick turns the step returned by SavePromotion into a
 * message and, after saving a new promotion, calls SetAutoID to begin another.
 */
#include "PromotionEdiTFrm.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "FieldLinks.h"
#include "MessageBox.h"
#include "PromotionDateBoxes.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace promotion_edit_frm {

// Paired by position with chkDays, which the constructor fills from Monday to Sunday. Order and
// length must match on both sides, or a tick would go into another day's field.
const QStringList kDayFields = {
    u"F_ISMONDAYTOUSE"_s, u"F_ISTUESDAYTOUSE"_s,  u"F_ISWEDNESDAYTOUSE"_s, u"F_ISTHURSDAYTOUSE"_s,
    u"F_ISFRIDAYTOUSE"_s, u"F_ISSATURDAYTOUSE"_s, u"F_ISSUNDAYTOUSE"_s};

// The Delete key clears the card-type list.
class TClearOnDelete : public QObject
{
public:
    using QObject::QObject;
    // Sees the key before the list does: true swallows the event, false leaves it to the list's
    // usual handling.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Delete) {
            if (auto* list = qobject_cast<QListWidget*>(aWatched)) {
                // Only the ticks go, the rows stay. The record is not touched until bbtnSaveClick
                // reads the ticks.
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setCheckState(Qt::Unchecked);
                return true;
            }
        }
        return false;
    }
};

} // namespace promotion_edit_frm

TPromotionEdiTForm::TPromotionEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PromotionEditForm"_s);
    setWindowTitle(u"促销活动编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // One logical column takes two grid columns, the caption first and the field beside it:
    // aColumn 1 means grid columns 2 and 3.
    const auto box = [&](const QString& aCaption, int aRow, int aColumn) {
        auto* e = new QLineEdit(this);
        g->addWidget(new QLabel(aCaption, this), aRow, aColumn * 2);
        g->addWidget(e, aRow, aColumn * 2 + 1);
        return e;
    };
    edtName = box(u"活动名称"_s, 0, 0);
    cbbShop = new QComboBox(this);
    g->addWidget(new QLabel(u"店   号"_s, this), 0, 2);
    g->addWidget(cbbShop, 0, 3);
    // As a child of the form, m_dates is deleted after the member m_logic, because C++ destroys
    // members before QObject deletes its children. Its destructor cannot count on the dataset
    // still being there; the same goes for m_links.
    m_dates = new TPromotionDateBoxes(&m_logic.cdsPromotion, this);
    const auto dateBox = [&](const QString& aCaption, const QString& aField, const QString& aFormat,
                             int aRow, int aColumn) {
        QDateTimeEdit* e = m_dates->box(aField, aFormat, this);
        g->addWidget(new QLabel(aCaption, this), aRow, aColumn * 2);
        g->addWidget(e, aRow, aColumn * 2 + 1);
        return e;
    };
    edtStart = dateBox(u"开始时间"_s, u"F_STARTTIME"_s, u"yyyy-MM-dd HH:mm:ss"_s, 1, 0);
    edtEnd = dateBox(u"结束时间"_s, u"F_ENDTIME"_s, u"yyyy-MM-dd HH:mm:ss"_s, 1, 1);
    edtPeriodStart = dateBox(u"开始时段"_s, u"F_STARTPERIODTIME"_s, u"HH:mm:ss"_s, 2, 0);
    edtPeriodEnd = dateBox(u"结束时段"_s, u"F_ENDPERIODTIME"_s, u"HH:mm:ss"_s, 2, 1);
    // Columns 1 and 3 hold the fields, so they share the spare width and the captions keep theirs.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    root->addLayout(g);

    auto* limits = new QGroupBox(u"限定信息"_s, this);
    auto* days = new QHBoxLayout(limits);
    for (const QString& d :
         {u"周一"_s, u"周二"_s, u"周三"_s, u"周四"_s, u"周五"_s, u"周六"_s, u"周日"_s}) {
        auto* c = new QCheckBox(d, limits);
        days->addWidget(c);
        chkDays << c;
    }
    days->addStretch(1);
    root->addWidget(limits);

    auto* rebates = new QGroupBox(u"折扣"_s, this);
    auto* rg = new QGridLayout(rebates);
    int i = 0;
    for (const auto& c : TPromotionLogic::RebateClasses()) {
        auto* use = new QCheckBox(c.Caption + u"折扣(%)"_s, rebates);
        auto* e = new QLineEdit(rebates);
        // Hidden classes are appended too. The links further down use the position in
        // RebateClasses() as index into both lists, so leaving one out would shift every later
        // link to the wrong field.
        chkUseRebates << use;
        edtRebates << e;
        // A class the shop hides takes no place.
        if (!c.Visible) {
            use->hide();
            e->hide();
            continue;
        }
        // i counts only the shown classes, three pairs to a row: the fifth shown one (i = 4) lands
        // in row 1, columns 2 and 3. Six classes fill rows 0 and 1 at most, which keeps row 2 free
        // for the member discount.
        rg->addWidget(use, i / 3, (i % 3) * 2);
        rg->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    chkUseClientRebate = new QCheckBox(u"会员折扣%"_s, rebates);
    edtClientRebate = new QLineEdit(rebates);
    edtClientRebate->setToolTip(u"会员刷卡时在活动折扣上的折扣"_s);
    // Discounts as numbers with two places: a letter never reaches the fields.
    const QRegularExpression percent(u"\\d{0,7}(\\.\\d{0,2})?"_s);
    // The pattern takes "85", "85.5" and "85.55" as well as an empty box, and turns away a third
    // decimal.
    for (QLineEdit* e : edtRebates)
        e->setValidator(new QRegularExpressionValidator(percent, e));
    edtClientRebate->setValidator(new QRegularExpressionValidator(percent, edtClientRebate));
    rg->addWidget(chkUseClientRebate, 2, 0);
    rg->addWidget(new QLabel(u"会员卡折扣"_s, rebates), 2, 2);
    rg->addWidget(edtClientRebate, 2, 3);
    cbbRebateMode = new QComboBox(rebates);
    cbbVipMode = new QComboBox(rebates);
    // The index of a text is the stored mode, which showModes and storeModes rely on. Sorting the
    // box or putting an entry in front would store wrong modes.
    cbbRebateMode->addItems(TPromotionLogic::ModeTexts());
    cbbVipMode->addItems(TPromotionLogic::ModeTexts());
    rg->addWidget(new QLabel(u"折扣卡参与方式"_s, rebates), 3, 0);
    rg->addWidget(cbbRebateMode, 3, 1, 1, 2);
    rg->addWidget(new QLabel(u"储值卡参与方式"_s, rebates), 3, 3);
    rg->addWidget(cbbVipMode, 3, 4, 1, 2);
    root->addWidget(rebates);

    auto* bottom = new QHBoxLayout;
    auto* types = new QGroupBox(u"卡类型"_s, this);
    auto* tl = new QVBoxLayout(types);
    lstCardTypes = new QListWidget(types);
    lstCardTypes->installEventFilter(new promotion_edit_frm::TClearOnDelete(lstCardTypes));
    tl->addWidget(lstCardTypes);
    bottom->addWidget(types, 2);
    auto* remark = new QVBoxLayout;
    remark->addWidget(new QLabel(u"备    注"_s, this));
    edtRemark = new QLineEdit(this);
    remark->addWidget(edtRemark);
    remark->addStretch(1);
    bottom->addLayout(remark, 1);
    root->addLayout(bottom, 1);
    const auto line = CardTypeWindowParts::AddSaveLine(this, root);
    pnlSaved = line.Saved;
    bbtnSave = line.Save;
    resize(900, 640);

    // The shops, the card types in use (of this shop and every shop unless right 151).
    cbbShop->addItem(QString());
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        // Walking a clone leaves the current record of the shared cdsShop where it is.
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        for (shops.First(); !shops.Eof(); shops.Next())
            cbbShop->addItem(shops.FieldByName(u"F_ID"_s)->AsString().trimmed());
    }
    // Both conditions are needed: without a shop id the box stays locked even with right 113.
    cbbShop->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 113));
    // A failed load is reported and construction goes on, so the window still opens.
    try {
        m_logic.LoadCardTypes(HasRightChar(gPopedomValue, 151));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    for (const auto& [id, shown] : m_logic.CardTypeItems()) {
        auto* item = new QListWidgetItem(shown, lstCardTypes);
        // The id travels with the row, so the ticks are read by id and not cut out of the shown
        // text.
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item whose check state has been set.
        item->setCheckState(Qt::Unchecked);
    }

    m_links = new TFieldLinks(&m_logic.cdsPromotion, this);
    m_links->link(edtName, u"F_NAME"_s);
    m_links->link(cbbShop, u"F_SHOPID"_s);
    for (int d = 0; d < chkDays.size(); ++d)
        m_links->link(chkDays[d], promotion_edit_frm::kDayFields[d]);
    const auto classes = TPromotionLogic::RebateClasses();
    for (int c = 0; c < classes.size(); ++c) {
        m_links->link(chkUseRebates[c], classes[c].UseField);
        m_links->link(edtRebates[c], classes[c].RebateField);
    }
    m_links->link(chkUseClientRebate, u"F_ISUSECLIENTREBATE"_s);
    m_links->link(edtClientRebate, u"F_CLIENTREBATE"_s);
    m_links->link(edtRemark, u"F_REMARK"_s);
    SetEnterMovesFocus(true);
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
}

// Loading comes first, since all the steps after it read cdsPromotion. A load that throws is
// reported, and the window then shows whatever the record holds.
void TPromotionEdiTForm::SetAutoID(const QString& aID)
{
    m_id = aID;
    try {
        m_logic.LoadPromotion(aID);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    const TField* stored = m_logic.cdsPromotion.FindField(u"F_CARDTYPEID");
    QStringList ids;
    for (int i = 0; i < lstCardTypes->count(); ++i)
        ids << lstCardTypes->item(i)->data(Qt::UserRole).toString();
    const QSet<QString> ticked =
        TPromotionLogic::TickedCardTypes(stored ? stored->AsString() : QString(), ids);
    // ids was filled in row order, so ids[i] belongs to row i. Every row is set, ticked or not, to
    // clear the ticks of the promotion shown before. A stored ";01;03;" over rows 01, 02 and 03
    // ticks the first and the third.
    for (int i = 0; i < lstCardTypes->count(); ++i)
        lstCardTypes->item(i)->setCheckState(ticked.contains(ids[i]) ? Qt::Checked : Qt::Unchecked);
    m_links->refresh();
    m_dates->refresh();
    showModes();
    // The queued call runs once control is back in the event loop, after any focus change made in
    // the meantime. With the form as its context it is dropped if the form is gone by then.
    QTimer::singleShot(0, this, [this] { edtName->setFocus(); });
    edtName->setFocus();
}

// Reading in row order makes the result independent of the order of the clicks, so the same ticks
// give the same stored text.
QStringList TPromotionEdiTForm::TickedCardTypes() const
{
    QStringList out;
    for (int i = 0; i < lstCardTypes->count(); ++i)
        if (lstCardTypes->item(i)->checkState() == Qt::Checked)
            out << lstCardTypes->item(i)->data(Qt::UserRole).toString();
    return out;
}

void TPromotionEdiTForm::showModes()
{
    const TClientDataSet& p = m_logic.cdsPromotion;
    const auto mode = [&p](QStringView f) {
        const TField* field = p.FindField(f);
        // A missing field counts as 0, and a value outside the four modes goes to the nearest one:
        // 7 selects index 3. Unclamped, such an index would leave the box without a choice.
        return std::clamp(field ? field->AsInteger() : 0, 0, 3);
    };
    cbbRebateMode->setCurrentIndex(mode(u"F_REBATEMODE"));
    cbbVipMode->setCurrentIndex(mode(u"F_VIPMODE"));
}

// Only a changed mode enters the record, so that an untouched window holds no change.
void TPromotionEdiTForm::storeModes()
{
    TClientDataSet& p = m_logic.cdsPromotion;
    for (auto [field, box] :
         {std::pair{u"F_REBATEMODE", cbbRebateMode}, std::pair{u"F_VIPMODE", cbbVipMode}}) {
        TField* f = p.FindField(field);
        // A null field is written even when the box shows mode 0, so that the record then holds a
        // real value.
        if (!f || (!f->IsNull() && f->AsInteger() == box->currentIndex()))
            continue;
        // A new record is already in insert state after LoadPromotion; a loaded one has to be
        // opened before a field is set. If the first mode opened it, the second finds it open.
        if (p.State() != dsInsert && p.State() != dsEdit)
            p.Edit();
        f->SetAsInteger(box->currentIndex());
    }
}

TPromotionLogic::SaveStep TPromotionEdiTForm::bbtnSaveClick()
{
    // The modes must be in the record before SavePromotion posts it and counts the changes.
    storeModes();
    QString message;
    // Starting from Refused, an exception ends in the same message as a refusal, with the
    // exception's text as the reason.
    TPromotionLogic::SaveStep step = TPromotionLogic::SaveStep::Refused;
    try {
        step = m_logic.SavePromotion(TickedCardTypes(), message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    switch (step) {
    case TPromotionLogic::SaveStep::TooManyCardTypes:
        MsgBox(u"促销活动适用的卡类型过多！\r\n请设置为多个促销活动"_s, MB::ICONERROR);
        break;
    case TPromotionLogic::SaveStep::NoName:
        MsgBox(u"活动名称不能为空！"_s, MB::ICONERROR);
        edtName->setFocus();
        break;
    case TPromotionLogic::SaveStep::Unchanged:
        break;
    case TPromotionLogic::SaveStep::Refused:
        MsgBox(u"保存信息时产生错误，请检查！"_s + message, MB::ICONINFORMATION);
        break;
    // m_id still holds "-1" for a new promotion although the record has been saved, which tells it
    // from an edited one.
    case TPromotionLogic::SaveStep::Saved:
        FlashSavedTip(pnlSaved, Qt::red, 1000);
        // An edited promotion stays; after a new one another new one is offered.
        if (m_id == u"-1"_s)
            SetAutoID(m_id);
        break;
    }
    return step;
}
