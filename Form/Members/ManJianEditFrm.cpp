/*
 * Edits one spend-and-save offer whose record lives in the dataset of the form's TPromotionLogic.
 * Plain fields are tied to it by TFieldLinks and the period by TPromotionDateBoxes, while the
 * subclass ticks and the chosen item are carried by hand through showChoices and storeChoices.
 * SetID loads an offer and brings all three groups of controls up to date. Saving first stores the
 * choices, then lets the logic save and turns the returned step into a message, a focus move or
 * the saved tip.
 */
#include "ManJianEditFrm.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "CheckComboBox.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TManJianEditForm::TManJianEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ManJianEditForm"_s);
    setWindowTitle(u"满减活动编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int row = 0;
    const auto add = [&](const QString& aCaption, QWidget* aBox) {
        g->addWidget(new QLabel(aCaption, this), row, 0);
        g->addWidget(aBox, row++, 1);
    };
    edtName = new QLineEdit(this);
    cbbShop = new QComboBox(this);
    m_dates = new TPromotionDateBoxes(&m_logic.cdsManJian, this);
    edtStart = m_dates->box(u"F_STARTTIME"_s, u"yyyy-MM-dd HH:mm:ss"_s, this);
    edtEnd = m_dates->box(u"F_ENDTIME"_s, u"yyyy-MM-dd HH:mm:ss"_s, this);
    edtMoney = new QLineEdit(this);
    // Allows up to seven digits and two decimals, so 1234567.89 can be typed but 12345678 cannot;
    // the empty text passes too.
    edtMoney->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"\\d{0,7}(\\.\\d{0,2})?"_s), edtMoney));
    ccbGoodsTypes = new TCheckComboBox(this);
    cbbGoods = new QComboBox(this);
    chkAvailable = new QCheckBox(u"可用"_s, this);
    edtRemark = new QLineEdit(this);
    add(u"活动名称"_s, edtName);
    add(u"店   号"_s, cbbShop);
    add(u"开始时间"_s, edtStart);
    add(u"结束时间"_s, edtEnd);
    add(u"满减金额"_s, edtMoney);
    add(u"满减小类"_s, ccbGoodsTypes);
    add(u"满减项目"_s, cbbGoods);
    add(u"是否可用"_s, chkAvailable);
    add(u"备    注"_s, edtRemark);
    root->addLayout(g);
    root->addStretch(1);
    const auto line = CardTypeWindowParts::AddSaveLine(this, root);
    pnlSaved = line.Saved;
    bbtnSave = line.Save;
    resize(560, 420);

    // The shared lists: shops, the subclasses sold directly, the items for sale.
    cbbShop->addItem(QString());
    // The blank entry has empty data, so an offer without an item is found by showChoices and
    // selects this line.
    cbbGoods->addItem(QString(), QString());
    if (CdsDSSM) {
        // A cursor of its own over the shared lists: walking them directly would move the current
        // row for whoever else uses them. A list that is not open is left out, and its box keeps
        // just what it already has.
        TClientDataSet walk;
        if (CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
            walk.CloneCursor(CdsDSSM->cdsShop, true);
            for (walk.First(); !walk.Eof(); walk.Next())
                cbbShop->addItem(walk.FieldByName(u"F_ID"_s)->AsString().trimmed());
        }
        if (CdsDSSM->cdsGoodsType1 && CdsDSSM->cdsGoodsType1->Active()) {
            walk.CloneCursor(CdsDSSM->cdsGoodsType1, true);
            for (walk.First(); !walk.Eof(); walk.Next()) {
                // Subclasses marked 0 are not offered; where the list has no such field, every
                // subclass is.
                const TField* sale = walk.FindField(u"F_ISSALE");
                if (sale && sale->AsInteger() == 0)
                    continue;
                const QString name = walk.FieldByName(u"F_NAME"_s)->AsString().trimmed();
                // The name serves as both code and text, since the offer stores its subclasses by
                // name.
                ccbGoodsTypes->AddItem(name, name);
            }
        }
        if (CdsDSSM->cdsVGoodsIsSale && CdsDSSM->cdsVGoodsIsSale->Active()) {
            walk.CloneCursor(CdsDSSM->cdsVGoodsIsSale, true);
            for (walk.First(); !walk.Eof(); walk.Next()) {
                const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
                // The shown number only helps the reader find the item, as in "12 Tea"; the
                // entry's data is F_ID, and that is what the offer stores.
                const TField* shown = walk.FindField(u"F_ShowID");
                cbbGoods->addItem((shown ? shown->AsString().trimmed() + u' ' : QString()) +
                                      walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(),
                                  id);
            }
        }
    }
    cbbShop->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));

    m_links = new TFieldLinks(&m_logic.cdsManJian, this);
    m_links->link(edtName, u"F_NAME"_s);
    m_links->link(cbbShop, u"F_SHOPID"_s);
    m_links->link(edtMoney, u"F_ManJianMoney"_s);
    m_links->link(chkAvailable, u"F_AVAILABLE"_s);
    m_links->link(edtRemark, u"F_REMARK"_s);
    SetEnterMovesFocus(true);
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
}

// A failed load is reported and the controls are still refreshed, so they show what the dataset
// holds and not the previous offer's leftovers.
void TManJianEditForm::SetID(const QString& aID)
{
    m_id = aID;
    try {
        m_logic.LoadManJian(aID);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    m_links->refresh();
    m_dates->refresh();
    showChoices();
    // Asked for again once the event loop runs, because a focus set while the window is still
    // being opened can be taken over by the opening itself.
    QTimer::singleShot(0, this, [this] { edtName->setFocus(); });
    edtName->setFocus();
}

void TManJianEditForm::showChoices()
{
    // F_GoodsTypeIds holds names separated by semicolons: "Tea;Beer" ticks those two entries and
    // unticks the rest. Every entry is set, so no tick survives from an offer loaded earlier.
    const TClientDataSet& m = m_logic.cdsManJian;
    const QStringList ticked =
        m.FieldByName(u"F_GoodsTypeIds"_s)->AsString().split(u';', Qt::SkipEmptyParts);
    for (int i = 0; i < ccbGoodsTypes->ItemCount(); ++i)
        ccbGoodsTypes->SetChecked(i, ticked.contains(ccbGoodsTypes->Description(i)));
    const QString goods = m.FieldByName(u"F_ManJianGoodsId"_s)->AsString().trimmed();
    int at = cbbGoods->findData(goods);
    if (at < 0) {
        // An item the list lacks stays as stored.
        cbbGoods->addItem(goods, goods);
        at = cbbGoods->count() - 1;
    }
    cbbGoods->setCurrentIndex(at);
}

// Only what differs enters the record.
void TManJianEditForm::storeChoices()
{
    TClientDataSet& m = m_logic.cdsManJian;
    const QString types = ccbGoodsTypes->DisplayText();
    const QString goods = cbbGoods->currentData().toString();
    for (auto [field, value] :
         {std::pair{u"F_GoodsTypeIds", types}, std::pair{u"F_ManJianGoodsId", goods}}) {
        TField* f = m.FieldByName(field);
        // Skipping equal values keeps an untouched record out of edit state, so opening and saving
        // an offer does not by itself make a change.
        if (f->AsString() == value)
            continue;
        // A new offer or a linked field may already have the record open; Edit is called only when
        // it is not.
        if (m.State() != dsInsert && m.State() != dsEdit)
            m.Edit();
        f->SetAsString(value);
    }
}

TPromotionLogic::SaveStep TManJianEditForm::bbtnSaveClick()
{
    // Must come before SaveManJian, since these two choices have no link that would carry them
    // into the record.
    storeChoices();
    QString message;
    // Starts as Refused so that an exception ends in the same message as a refusal, with the
    // exception's text.
    TPromotionLogic::SaveStep step = TPromotionLogic::SaveStep::Refused;
    try {
        step = m_logic.SaveManJian(message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    switch (step) {
    case TPromotionLogic::SaveStep::NoName:
        MsgBox(u"活动名称不能为空！"_s, MB::ICONERROR);
        edtName->setFocus();
        break;
    case TPromotionLogic::SaveStep::Refused:
        MsgBox(u"保存信息时产生错误，请检查！"_s + message, MB::ICONINFORMATION);
        break;
    case TPromotionLogic::SaveStep::Saved:
        FlashSavedTip(pnlSaved, Qt::red, 1000);
        // After a new offer is stored the form starts another blank one; an existing offer stays
        // loaded for further edits.
        if (m_id == u"-1"_s)
            SetID(m_id);
        break;
    // Other steps show nothing here; the caller still gets them as the return value.
    default:
        break;
    }
    return step;
}
