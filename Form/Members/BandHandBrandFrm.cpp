/*
 * Shows three tabs that bind a tag to an expense card, unbind it, or replace a bound tag with an
 * unbound one, beside a list of tags. Leaving an input field runs a look-up through
 * ExpenseCardDesk that fills a dataset member, and the buttons then send the operation using the
 * fields and those datasets. Switching tabs empties fields, list and card data, so nothing looked
 * up on one page reaches the next. The default item added while binding, its quantity and the
 * print settings are read from an ini file on construction and written back on destruction.
 */
#include "BandHandBrandFrm.h"

#include "GoodsPickList.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace band_hand_brand_frm {

// The constructor reads and the destructor writes under this one section; renaming it makes
// stations fall back to the defaults for settings saved earlier.
const QString kBandIniSection = u"BandHandBrand"_s;

// A closed dataset or a missing field reads as empty text. Callers count on this after a refused
// look-up or a failed bind has closed their dataset.
QString bandFieldText(TClientDataSet& aRows, const QString& aField)
{
    TField* f = aRows.Active() ? aRows.FindField(aField) : nullptr;
    return f ? f->AsString() : QString();
}

// Searches through a cloned cursor, so the current row of the goods list, which the pick grid also
// shows, does not move. An empty id, a closed list or an unknown item gives empty text.
QString bandShowIdOf(TClientDataSet& aItems, const QString& aGoodsID)
{
    TClientDataSet walk;
    if (aGoodsID.isEmpty() || !aItems.Active())
        return {};
    walk.CloneCursor(&aItems, true);
    return walk.Locate(u"F_ID"_s, OleVariant(aGoodsID))
               ? walk.FieldByName(u"F_ShowID"_s)->AsString()
               : QString();
}

// An empty text refuses silently: the field is cleared and focused without a message box. TagExit
// uses that for an unknown tag, and gives a text when the tag is already bound.
void bandRefuse(QLineEdit* aField, const QString& aText)
{
    if (!aText.isEmpty())
        MsgBox(aText, MB::OK | MB::ICONINFORMATION);
    aField->clear();
    aField->setFocus();
}

} // namespace band_hand_brand_frm

// The order matters here: the goods and coupon datasets are loaded before the ini settings,
// because the saved default item is looked up in those goods. Signals are connected after that,
// and the first page is then prepared by explicit calls.
TBandHandBrandForm::TBandHandBrandForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace band_hand_brand_frm;
    setObjectName(u"BandHandBrandForm"_s);
    setWindowTitle(u"绑定手牌"_s);
    SetEnterMovesFocus(true);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    pcPages = new QTabWidget(this);

    auto* bind = new QWidget(pcPages);
    auto* b = new QGridLayout(bind);
    edtCard = new QLineEdit(bind);
    edtCard->setObjectName(u"edtCard"_s);
    edtTag = new QLineEdit(bind);
    edtTag->setObjectName(u"edtTag"_s);
    lblCardInfo = new QLabel(bind);
    btnBind = new QPushButton(u"绑定(&B)"_s, bind);
    auto* goods = new QGroupBox(u"默认添加项目"_s, bind);
    auto* gl = new QGridLayout(goods);
    lblDefaultGoods = new QLabel(u"默认项目"_s, goods);
    btnSetGoods = new QPushButton(u"设置"_s, goods);
    btnSetGoods->setObjectName(u"btnSetGoods"_s);
    pnlSetGoods = new QFrame(goods);
    pnlSetGoods->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QGridLayout(pnlSetGoods);
    edtDefaultGoods = new QLineEdit(pnlSetGoods);
    edtDefaultGoods->setObjectName(u"edtDefaultGoods"_s);
    edtDefaultGoods->setPlaceholderText(u"项目编号或拼音码"_s);
    btnGoodsOk = new QPushButton(u"确认"_s, pnlSetGoods);
    btnGoodsCancel = new QPushButton(u"取消"_s, pnlSetGoods);
    pl->addWidget(edtDefaultGoods, 0, 0);
    pl->addWidget(btnGoodsOk, 0, 1);
    pl->addWidget(btnGoodsCancel, 0, 2);
    pnlSetGoods->setVisible(false);
    cbTicketType = new QComboBox(goods);
    auto* clear = new QPushButton(u"清空"_s, goods);
    gl->addWidget(lblDefaultGoods, 0, 0, 1, 2);
    gl->addWidget(btnSetGoods, 0, 2);
    gl->addWidget(pnlSetGoods, 1, 0, 1, 3);
    gl->addWidget(new QLabel(u"券类型"_s, goods), 2, 0);
    gl->addWidget(cbTicketType, 2, 1);
    gl->addWidget(clear, 2, 2);
    chkAutoPrint = new QCheckBox(u"自动打印"_s, bind);
    chkAutoPrint->setChecked(true);
    edtCopies = new QLineEdit(u"1"_s, bind);
    // The pattern admits digits only but also an empty box, so the text becomes a number of copies
    // only in PrintBindReceipt, through CopiesOf.
    edtCopies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edtCopies));
    b->addWidget(new QLabel(u"消费卡"_s, bind), 0, 0);
    b->addWidget(edtCard, 0, 1);
    b->addWidget(lblCardInfo, 1, 1);
    b->addWidget(new QLabel(u"手牌"_s, bind), 2, 0);
    b->addWidget(edtTag, 2, 1);
    b->addWidget(btnBind, 2, 2);
    b->addWidget(goods, 3, 0, 1, 3);
    b->addWidget(chkAutoPrint, 4, 0);
    b->addWidget(new QLabel(u"份数"_s, bind), 4, 1, Qt::AlignRight);
    b->addWidget(edtCopies, 4, 2);
    b->setRowStretch(5, 1);
    pcPages->addTab(bind, u"绑定手牌"_s);

    auto* unbind = new QWidget(pcPages);
    auto* u = new QGridLayout(unbind);
    edtUnbindTag = new QLineEdit(unbind);
    edtUnbindTag->setObjectName(u"edtUnbindTag"_s);
    edtUnbindCard = new QLineEdit(unbind);
    // Never shown: it carries the card number found by UnbindTagExit over to UnbindTag, which
    // needs it for the log.
    edtUnbindCard->setVisible(false);
    btnUnbind = new QPushButton(u"解绑(&R)"_s, unbind);
    u->addWidget(new QLabel(u"手牌"_s, unbind), 0, 0);
    u->addWidget(edtUnbindTag, 0, 1);
    u->addWidget(btnUnbind, 0, 2);
    u->setRowStretch(1, 1);
    pcPages->addTab(unbind, u"解绑手牌"_s);

    auto* change = new QWidget(pcPages);
    auto* c = new QGridLayout(change);
    edtOldTag = new QLineEdit(change);
    edtOldTag->setObjectName(u"edtOldTag"_s);
    edtNewTag = new QLineEdit(change);
    edtNewTag->setObjectName(u"edtNewTag"_s);
    btnChange = new QPushButton(u"换手牌(&H)"_s, change);
    c->addWidget(new QLabel(u"原手牌"_s, change), 0, 0);
    c->addWidget(edtOldTag, 0, 1);
    c->addWidget(new QLabel(u"新手牌"_s, change), 1, 0);
    c->addWidget(edtNewTag, 1, 1);
    c->addWidget(btnChange, 1, 2);
    c->setRowStretch(2, 1);
    pcPages->addTab(change, u"换手牌"_s);

    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->setVisible(false);
    left->addWidget(pcPages, 1);
    left->addWidget(pnlTip);
    root->addLayout(left, 3);

    // The order of these fields is the order of the values passed to AppendRecord in showTagList
    // and BindTag. The three definitions have to be in place before CreateDataSet.
    for (const char* f : {"F_ID", "F_SHOWID", "F_BindExpenseCardID"})
        cdsAppendHandBrand.AddFieldDef(QString::fromLatin1(f), ftString, 20);
    {
        // The list's delete column reads the same on every row.
        TFieldDef del;
        del.Name = u"F_DELETE"_s;
        del.Size = 20;
        del.DefaultExpression = u"'双击删除'"_s;
        cdsAppendHandBrand.FieldDefs().push_back(del);
    }
    cdsAppendHandBrand.CreateDataSet();
    auto* list = new QGroupBox(u"手牌号"_s, this);
    grpTags = list;
    auto* ll = new QVBoxLayout(list);
    grdTags = new TDataSetGrid(&cdsAppendHandBrand, list);
    // Column positions are used as numbers elsewhere: showListForPage hides 1 (the card) and 2
    // (the delete text), and the double click reads 0 (the shown number). Keep them in step when
    // columns change.
    grdTags->model()->setColumns({{u"F_SHOWID"_s, u"手牌号"_s},
                                  {u"F_BindExpenseCardID"_s, u"消费卡"_s},
                                  {u"F_DELETE"_s, u"双击删除"_s}});
    grdTags->model()->setFooters({{u"F_SHOWID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdTags->updateStrips();
    ll->addWidget(grdTags);
    root->addWidget(list, 2);

    // The form searches and unfilters its own dataset object, not the shared one. If the shared
    // list is not open, this one stays closed and SetDefaultGoods leaves the default item unset.
    if (CdsDSSM && CdsDSSM->cdsVGoodsIsSale->Active())
        cdsVGoodsIsSale.SetData(CdsDSSM->cdsVGoodsIsSale->Data());
    m_picker = new TGoodsPickList(edtDefaultGoods, &cdsVGoodsIsSale, pnlSetGoods);
    grdGoods = m_picker->Grid();
    grdGoods->setMinimumHeight(160);
    pl->addWidget(grdGoods, 1, 0, 1, 3);
    if (BaseDSSM && BaseDSSM->cdsT_TICKETTYPE->Active())
        cdsTicketType.SetData(BaseDSSM->cdsT_TICKETTYPE->Data());
    ExpenseCardDesk::FillTicketTypes(cbTicketType, cdsTicketType);

    TIniFile ini(iniPath());
    chkAutoPrint->setChecked(ini.ReadBool(kBandIniSection, u"自动打印"_s, true));
    edtCopies->setText(ini.ReadString(kBandIniSection, u"份数"_s, u"1"_s));
    // A quantity that is not a number gives 0 from toInt, which SetDefaultGoods raises to 1.
    SetDefaultGoods(ini.ReadString(kBandIniSection, u"项目"_s, QString()),
                    ini.ReadString(kBandIniSection, u"数量"_s, u"1"_s).toInt());

    // editingFinished comes on Enter and on loss of focus, not from setText. The handlers can
    // therefore write the corrected number back into their field without starting themselves
    // again.
    connect(edtCard, &QLineEdit::editingFinished, this, [this] { CardExit(); });
    connect(edtTag, &QLineEdit::editingFinished, this, [this] { TagExit(); });
    connect(edtUnbindTag, &QLineEdit::editingFinished, this, [this] { UnbindTagExit(); });
    connect(edtOldTag, &QLineEdit::editingFinished, this, [this] { OldTagExit(); });
    connect(edtNewTag, &QLineEdit::editingFinished, this, [this] { NewTagExit(); });
    connect(btnBind, &QPushButton::clicked, this, [this] { btnBindClick(); });
    connect(btnUnbind, &QPushButton::clicked, this, [this] { btnUnbindClick(); });
    connect(btnChange, &QPushButton::clicked, this, [this] { btnChangeClick(); });
    connect(clear, &QPushButton::clicked, this, [this] { cbTicketType->setCurrentIndex(0); });
    // The picked row is held until "确认" makes it the default item.
    m_picker->OnChosen = [this](const QString& aId) {
        m_pickedGoods = aId;
        grdGoods->setVisible(false);
    };
    m_picker->OnEscaped = [this](const QString& aId) { m_pickedGoods = aId; };
    m_picker->OnNoMatch = [this] { m_pickedGoods.clear(); };
    connect(btnSetGoods, &QPushButton::clicked, this, [this] {
        // Starting from the present default means that confirming without picking anything leaves
        // the same item in place.
        m_pickedGoods = FGoodsId;
        pnlSetGoods->setVisible(true);
        edtDefaultGoods->setFocus();
        edtDefaultGoods->selectAll();
    });
    connect(btnGoodsOk, &QPushButton::clicked, this, [this] {
        // The row current in the pick list wins over the held one. If both are empty,
        // SetDefaultGoods returns at once and the old default stays. The quantity is carried over
        // unchanged.
        const QString listed = m_picker->CurrentId();
        SetDefaultGoods(listed.isEmpty() ? m_pickedGoods : listed, FGoodsAmount);
        pnlSetGoods->setVisible(false);
        edtTag->setFocus();
    });
    connect(btnGoodsCancel, &QPushButton::clicked, this, [this] {
        pnlSetGoods->setVisible(false);
        // Puts back the number of the item still in force, since the typed search text may name
        // another one or none.
        edtDefaultGoods->setText(band_hand_brand_frm::bandShowIdOf(cdsVGoodsIsSale, FGoodsId));
    });
    connect(pcPages, &QTabWidget::currentChanged, this, [this](int aPage) {
        // Columns and title are set for the new page first, then the full reset empties the list
        // and closes the card and tag datasets. Focus goes last to the first field of the page.
        showListForPage(aPage);
        ResetInputs(true);
        (aPage == pgBind ? edtCard : aPage == pgUnbind ? edtUnbindTag : edtOldTag)->setFocus();
    });
    // A double click takes the row off the list only; the server is not asked.
    connect(grdTags->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& aAt) {
        // The row is found again by its shown number, because the dataset's own cursor need not
        // stand on the row that was clicked.
        const QString id = grdTags->model()->cellText(aAt.row(), 0);
        if (cdsAppendHandBrand.Locate(u"F_SHOWID"_s, OleVariant(id)))
            cdsAppendHandBrand.Delete();
        grdTags->model()->refresh();
    });
    // The tabs were added before currentChanged was connected, so the first page has to be set up
    // by hand.
    showListForPage(pgBind);
    ResetInputs(true);
    edtCard->setFocus();
}

// The child widgets still exist while this body runs, so their values can be read here. Exceptions
// are caught and logged because one leaving a destructor would end the program.
TBandHandBrandForm::~TBandHandBrandForm()
{
    using namespace band_hand_brand_frm;
    try {
        // The folder of the ini file may not exist yet on a first run.
        QDir().mkpath(QFileInfo(iniPath()).absolutePath());
        TIniFile ini(iniPath());
        ini.WriteBool(kBandIniSection, u"自动打印"_s, chkAutoPrint->isChecked());
        ini.WriteString(kBandIniSection, u"份数"_s, edtCopies->text());
        ini.WriteString(kBandIniSection, u"项目"_s, FGoodsId);
        ini.WriteString(kBandIniSection, u"数量"_s, QString::number(FGoodsAmount));
        ini.WriteString(kBandIniSection, u"名称"_s, FGoodsName);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"BandHandBrand"_s);
    }
}

// The folder given by the window services takes precedence; without that hook the file lies under
// the executable's folder. Reading and writing both come through here, so they agree on the file.
QString TBandHandBrandForm::iniPath() const
{
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : TAppInfo::ExecutableFolder();
    return QDir(folder).filePath(u"GridIni/BandHandBrandForm.ini"_s);
}

// The card column appears on the unbind page only and the delete column on the bind page only. The
// number column narrows from 210 to 95 when it shares the width with the card number.
void TBandHandBrandForm::showListForPage(int aPage)
{
    QTableView* view = grdTags->view();
    view->setColumnHidden(1, aPage != pgUnbind);
    view->setColumnHidden(2, aPage != pgBind);
    view->setColumnWidth(0, aPage == pgUnbind ? 95 : 210);
    grpTags->setTitle(aPage == pgUnbind ? u"消费卡未解绑的手牌"_s : u"手牌号"_s);
}

void TBandHandBrandForm::SetPage(Page aPage)
{
    // The cast relies on the enumerators following the order of the addTab calls: bind, unbind,
    // change. Choosing the page already shown emits no currentChanged, so its inputs are then not
    // reset.
    pcPages->setCurrentIndex(int(aPage));
}

// Writes the members only after the item has been found, so an empty or unknown id, or a closed
// goods list, keeps the former default whole. Id, name, price, quantity and sum thus describe one
// item.
void TBandHandBrandForm::SetDefaultGoods(const QString& aGoodsID, int aAmount)
{
    if (aGoodsID.trimmed().isEmpty() || !cdsVGoodsIsSale.Active())
        return;
    // A filter left on the rows could hide the wanted item from Locate.
    cdsVGoodsIsSale.SetFiltered(false);
    if (!cdsVGoodsIsSale.Locate(u"F_ID"_s, OleVariant(aGoodsID.trimmed())))
        return;
    // Holds the quantity between 1 and 10: 0 or -2 becomes 1, 3 stays 3, and 25 becomes 10.
    FGoodsAmount = aAmount <= 0 ? 1 : std::min(aAmount, 10);
    FGoodsId = aGoodsID.trimmed();
    FGoodsName = cdsVGoodsIsSale.FieldByName(u"F_NAME"_s)->AsString();
    FGoodsPrice = cdsVGoodsIsSale.FieldByName(u"F_PRICE"_s)->AsCurrency();
    // The undiscounted total, for example a price of 30 with quantity 2 gives 60. BindTag takes
    // the coupon off it later, so a change of price or quantity has to pass through here.
    FGatheringSum = FGoodsPrice * Currency(FGoodsAmount);
    lblDefaultGoods->setText(FGoodsName + u" x"_s + QString::number(FGoodsAmount));
    edtDefaultGoods->setText(cdsVGoodsIsSale.FieldByName(u"F_ShowID"_s)->AsString());
}

Currency TBandHandBrandForm::ticketTypeMoney() const
{
    return ExpenseCardDesk::TicketTypeMoney(cdsTicketType, cbTicketType->currentData().toString());
}

// Uses a local dataset, so cdsHandBrand, filled by the last field look-up, is left alone. An
// unknown tag gives an empty id.
QString TBandHandBrandForm::tagIdOf(const QString& aShowID)
{
    TClientDataSet tag;
    return ExpenseCardDesk::LoadTag(aShowID, tag) ? tag.FieldByName(u"F_ID"_s)->AsString()
                                                  : QString();
}

// A full reset clears fields, list and loaded data. A partial one on the bind page keeps the card,
// its data and the coupon type and clears just the tag, so several tags can be bound to one card
// in a row. On the other pages a partial reset clears the fields and coupon type but leaves the
// list, which UnbindTag still needs.
void TBandHandBrandForm::ResetInputs(bool aFull)
{
    const bool bindPage = pcPages->currentIndex() == pgBind;
    if (aFull || !bindPage) {
        for (QLineEdit* e : {edtCard, edtTag, edtUnbindTag, edtUnbindCard, edtOldTag, edtNewTag})
            e->clear();
        cbTicketType->setCurrentIndex(0);
    }
    if (aFull) {
        cdsAppendHandBrand.EmptyDataSet();
        cdsExpenseCard.Close();
        cdsOldHandBrand.Close();
        cdsNewHandBrand.Close();
        lblCardInfo->clear();
    } else if (bindPage) {
        edtTag->clear();
        edtUnbindTag->clear();
        edtUnbindCard->clear();
        edtTag->setFocus();
    }
    cdsHandBrand.Close();
    grdTags->model()->refresh();
}

// Returns the stored number, which replaces what was typed, or empty text for an unknown or hidden
// tag. Despite the name a bound tag passes as well: TagExit and UnbindTagExit judge the binding
// themselves from cdsHandBrand. A refused look-up returns before cdsHandBrand is touched.
QString TBandHandBrandForm::LookUpBindableTag(const QString& aShowID)
{
    TClientDataSet tag;
    if (!ExpenseCardDesk::LoadTag(aShowID, tag) || tag.FieldByName(u"F_ISHIDE"_s)->AsInteger() != 0)
        return {};
    // The tag as the server holds it now: its binding is read fresh for every look-up.
    cdsHandBrand.Close();
    cdsHandBrand.SetData(tag.Data());
    return tag.FieldByName(u"F_SHOWID"_s)->AsString();
}

void TBandHandBrandForm::refreshCardInfo()
{
    using namespace band_hand_brand_frm;
    lblCardInfo->setText(
        cdsExpenseCard.Active() && cdsExpenseCard.RecordCount() > 0
            ? bandFieldText(cdsExpenseCard, u"F_NAME"_s) + u"  可用金额 "_s +
                  cdsExpenseCard.FieldByName(u"F_CANCOSTMONEY"_s)->AsCurrency().toString(2) +
                  u"  "_s + bandFieldText(cdsExpenseCard, u"F_STATE"_s)
            : QString());
}

// The tag list is replaced only when the card loads; otherwise the former rows stay. The info line
// is rewritten in both cases and goes empty if no card row is loaded.
void TBandHandBrandForm::LoadCard(const QString& aCardID)
{
    if (ExpenseCardDesk::LoadCard(aCardID, cdsExpenseCard)) {
        showTagList(ExpenseCardDesk::TagsOfCard(aCardID));
    }
    refreshCardInfo();
}

// The old rows go first, so a result that does not open as a dataset leaves an empty list instead
// of the previous card's tags.
void TBandHandBrandForm::showTagList(const OleVariant& aTags)
{
    TClientDataSet tags;
    tags.SetData(aTags);
    cdsAppendHandBrand.EmptyDataSet();
    if (tags.Active())
        for (tags.First(); !tags.Eof(); tags.Next())
            cdsAppendHandBrand.AppendRecord(
                {OleVariant(tags.FieldByName(u"F_ID"_s)->AsString()),
                 OleVariant(tags.FieldByName(u"F_SHOWID"_s)->AsString()),
                 OleVariant(tags.FieldByName(u"F_BindExpenseCardID"_s)->AsString())});
    grdTags->model()->refresh();
}

void TBandHandBrandForm::CardExit()
{
    const QString text = edtCard->text().trimmed();
    if (text.isEmpty())
        return;
    // A reader gives the card's internal code; the number itself, typed or shown already,
    // stands for the card too.
    QString card = ExpenseCardDesk::CardOfInternalCode(text);
    // Loading serves here as the test whether the text is itself a card number. LoadCard below
    // then loads the card again together with its tags.
    if (card.isEmpty() && ExpenseCardDesk::LoadCard(text, cdsExpenseCard))
        card = text;
    if (card.isEmpty()) {
        band_hand_brand_frm::bandRefuse(edtCard, {});
        return;
    }
    edtCard->setText(card);
    LoadCard(card);
}

// Refuses unknown or hidden tags silently and bound tags with a message. In both cases the field
// ends up empty, so btnBindClick stops at its own check for an empty tag.
void TBandHandBrandForm::TagExit()
{
    const QString text = edtTag->text().trimmed();
    if (text.isEmpty())
        return;
    const QString shown = LookUpBindableTag(text);
    if (shown.isEmpty()) {
        band_hand_brand_frm::bandRefuse(edtTag, {});
        return;
    }
    edtTag->setText(shown);
    const QString bound =
        band_hand_brand_frm::bandFieldText(cdsHandBrand, u"F_BindExpenseCardID"_s);
    if (!bound.trimmed().isEmpty())
        band_hand_brand_frm::bandRefuse(edtTag,
                                        u"手牌已经和消费卡["_s + bound + u"]绑定,\r不能重复绑定"_s);
}

// Gives the list as one log text: two rows read "手牌列表:[101][102]", and on the unbind page a row
// reads "[101] -> 消费卡[8]". The clone keeps the grid's current row in place; const_cast is needed
// because CloneCursor takes a non-const pointer.
QString TBandHandBrandForm::BuildTagListText() const
{
    QString text = u"手牌列表:"_s;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&cdsAppendHandBrand), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        text += u'[' + walk.FieldByName(u"F_SHOWID"_s)->AsString() + u']';
        if (pcPages->currentIndex() == pgUnbind)
            text +=
                u" -> 消费卡["_s + walk.FieldByName(u"F_BindExpenseCardID"_s)->AsString() + u']';
    }
    return text;
}

void TBandHandBrandForm::btnBindClick()
{
    using namespace band_hand_brand_frm;
    if (edtCard->text().trimmed().isEmpty()) {
        bandRefuse(edtCard, u"消费卡不能为空!"_s);
        return;
    }
    if (edtTag->text().trimmed().isEmpty()) {
        bandRefuse(edtTag, u"手牌不能为空!"_s);
        return;
    }
    BindTag(edtCard->text().trimmed(), edtTag->text().trimmed());
}

// Works out the discount and the consumption line, sends the binding, then prints, logs and
// reloads the card. On failure the typed card and tag stay for another try, while the card data is
// closed and its info line emptied.
void TBandHandBrandForm::BindTag(const QString& aCardID, const QString& aShowID)
{
    using namespace band_hand_brand_frm;
    const QString listText = BuildTagListText();
    const QString tagId = tagIdOf(aShowID);
    ExpenseCardDesk::LoadTickets(tagId, FGoodsId, cdsTicket);
    const bool tickets = cdsTicket.Active() && cdsTicket.RecordCount() > 0;
    // With a package coupon the choice shows that coupon's type, for the receipt; the request
    // then names no coupon type, the server takes the coupon itself.
    if (tickets) {
        cdsTicket.First();
        // findData gives -1 for a type that is not in the box; the maximum with 0 then selects the
        // first entry.
        cbTicketType->setCurrentIndex(
            std::max(0, cbTicketType->findData(cdsTicket.FieldByName(u"F_TYPE"_s)->AsString())));
    }
    // What the first package ticket, or else the coupon type, takes off the default item.
    Currency d;
    if (FGatheringSum > Currency()) {
        cdsTicket.First();
        // The discount is capped at the total so that the line never goes below zero through it:
        // with a total of 60, a coupon of 20 leaves 40 and one of 80 leaves 0.
        d = std::min(tickets ? cdsTicket.FieldByName(u"F_OLDMONEY"_s)->AsCurrency()
                             : ticketTypeMoney(),
                     FGatheringSum);
    }
    QList<ExpenseCardRecord::TConsumptionLine> lines;
    const QString typeId = tickets ? QString() : cbTicketType->currentData().toString();
    // Without a default item the lines stay empty and the tag is bound with no consumption.
    if (!FGoodsId.isEmpty()) {
        // The key joins everything that distinguishes this line: card, tag, item, quantity, net
        // sum to four places and coupon type. A change in one of them gives another key for Take.
        const QString key = QStringList{aCardID,
                                        tagId,
                                        FGoodsId,
                                        QString::number(FGoodsAmount),
                                        (FGatheringSum - d).toString(4),
                                        typeId}
                                .join(u'|');
        lines << ExpenseCardRecord::TConsumptionLine{
            m_lineIds.Take(key), FGoodsId, Currency(FGoodsAmount), FGoodsPrice, FGatheringSum - d};
    }
    QString message;
    const bool bound =
        ExpenseCardDesk::BindTag(aCardID, tagId, lines, {gShopID, gUserName, aShowID, typeId},
                                 tickets ? cdsTicket.Data() : OleVariant(), message);
    // Called for success and refusal alike, before the failure branch returns.
    m_lineIds.Answered();
    cdsTicket.Close();
    if (!bound) {
        cdsExpenseCard.Close();
        refreshCardInfo();
        MsgBox(u"手牌绑定消费卡失败!"_s + message, MB::OK | MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    if (chkAutoPrint->isChecked()) {
        // The card is loaded again after the binding because the receipt prints from
        // cdsExpenseCard. This has to come before PrintBindReceipt, which only passes a pointer to
        // that dataset.
        ExpenseCardDesk::LoadCard(aCardID, cdsExpenseCard);
        ExpenseCardDesk::ShowSpendable(cdsExpenseCard, FGatheringSum);
        PrintBindReceipt(aShowID, message);
    }
    ExpenseCardDesk::LogCard(aCardID, bandFieldText(cdsExpenseCard, u"F_UniqueCode"_s),
                             u"【手牌绑定】操作员["_s + gUserName + u"] "_s + listText);
    // When LoadCard succeeds it rebuilds the list from the server and replaces this row. When it
    // fails, the row remains and the refresh in ResetInputs still shows the new tag.
    cdsAppendHandBrand.AppendRecord({OleVariant(tagId), OleVariant(aShowID), OleVariant(aCardID)});
    LoadCard(aCardID);
    ResetInputs(false);
}

// Takes item, coupon and copies from the form as it stands, so it must run before the inputs are
// reset. The coupon name and amount stay empty when the selected entry carries no type.
void TBandHandBrandForm::PrintBindReceipt(const QString& aShowID, const QString& aMessage)
{
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"BandHandBrand.frf"_s;
    r.DataName = u"cdsExpenseCard"_s;
    r.Data = &cdsExpenseCard;
    const bool coupon = !cbTicketType->currentData().toString().isEmpty();
    r.Variables = {{u"项目"_s, FGoodsName},
                   {u"数量"_s, QString::number(FGoodsAmount)},
                   {u"金额"_s, FGoodsPrice.toString(2)},
                   {u"手牌号"_s, aShowID},
                   {u"操作员"_s, gUserName},
                   {u"单号"_s, u"接待单["_s + aMessage + u']'},
                   {u"消费券金额"_s, coupon ? ticketTypeMoney().toString(2) : QString()},
                   {u"消费券名称"_s, coupon ? cbTicketType->currentText() : QString()}};
    r.Copies = ExpenseCardDesk::CopiesOf(edtCopies->text());
    ExpenseCardDesk::PrintReceipt(r);
}

// The opposite test to TagExit: here an unbound tag is refused. An accepted one leaves its card in
// the hidden field and fills the list with the tags TagsLike returns for its number.
void TBandHandBrandForm::UnbindTagExit()
{
    using namespace band_hand_brand_frm;
    const QString text = edtUnbindTag->text().trimmed();
    if (text.isEmpty())
        return;
    const QString shown = LookUpBindableTag(text);
    if (shown.isEmpty()) {
        bandRefuse(edtUnbindTag, {});
        return;
    }
    edtUnbindTag->setText(shown);
    const QString bound = bandFieldText(cdsHandBrand, u"F_BindExpenseCardID"_s).trimmed();
    if (bound.isEmpty()) {
        bandRefuse(edtUnbindTag, u"手牌未和任何消费卡绑定,不需要解绑"_s);
        return;
    }
    edtUnbindCard->setText(bound);
    showTagList(ExpenseCardDesk::TagsLike(shown));
}

void TBandHandBrandForm::btnUnbindClick()
{
    if (edtUnbindTag->text().trimmed().isEmpty()) {
        edtUnbindTag->setFocus();
        edtUnbindTag->selectAll();
        return;
    }
    UnbindTag(edtUnbindTag->text().trimmed());
}

// Needs the hidden card field as UnbindTagExit left it. A refusal by the server shows the message
// and changes nothing on the form.
void TBandHandBrandForm::UnbindTag(const QString& aShowID)
{
    using namespace band_hand_brand_frm;
    const QString tagId = tagIdOf(aShowID);
    QString message;
    if (!ExpenseCardDesk::UnbindTag(tagId, {gShopID, gUserName, aShowID, {}}, message)) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::OK | MB::ICONERROR);
        return;
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    // Must be read before ResetInputs(false), which clears this field whichever page is open.
    const QString card = edtUnbindCard->text();
    // The unique code is logged only if the loaded card data holds this very card; otherwise it is
    // empty.
    const QString unique =
        cdsExpenseCard.Active() && cdsExpenseCard.Locate(u"F_CARDID"_s, OleVariant(card))
            ? bandFieldText(cdsExpenseCard, u"F_UniqueCode"_s)
            : QString();
    ExpenseCardDesk::LogCard(card, unique,
                             u"【手牌解绑】操作员["_s + gUserName + u"] 手牌["_s + aShowID + u']');
    ResetInputs(false);
    // The partial reset keeps the list, so the unbound tag's row is still there to be removed. A
    // tag that is not listed is simply passed over.
    if (cdsAppendHandBrand.Locate(u"F_ID"_s, OleVariant(tagId)))
        cdsAppendHandBrand.Delete();
    grdTags->model()->refresh();
    (pcPages->currentIndex() == pgBind ? edtCard : edtUnbindTag)->setFocus();
}

// An old tag must be bound and a new one unbound, and neither may have F_ISHIDE at 1. An unknown
// old tag counts as unbound and is refused with that message; an unknown new tag has no message,
// but its field is emptied and the result is false.
bool TBandHandBrandForm::CheckTagForChange(const QString& aShowID, bool aNew)
{
    using namespace band_hand_brand_frm;
    TClientDataSet& tag = aNew ? cdsNewHandBrand : cdsOldHandBrand;
    QLineEdit* field = aNew ? edtNewTag : edtOldTag;
    const bool found = ExpenseCardDesk::LoadTag(aShowID, tag);
    const bool own = found && tag.FieldByName(u"F_ISHIDE"_s)->AsInteger() == 1;
    const bool bound = found && !bandFieldText(tag, u"F_BindExpenseCardID"_s).trimmed().isEmpty();
    QString refusal;
    if (!aNew && own)
        refusal = u"原手牌是非法浴场手牌, 不能换手牌操作"_s;
    else if (!aNew && !bound)
        refusal = u"原手牌未绑定, 不能换手牌操作"_s;
    else if (aNew && own)
        refusal = u"新手牌非法浴场手牌, 不能换手牌操作"_s;
    else if (aNew && bound)
        refusal = u"新手牌未解绑, 不能换手牌操作"_s;
    if (!refusal.isEmpty()) {
        // Closing the dataset keeps the id of a refused tag from reaching btnChangeClick, which
        // reads its ids from these datasets.
        tag.Close();
        bandRefuse(field, refusal);
        return false;
    }
    field->setText(found ? bandFieldText(tag, u"F_SHOWID"_s) : QString());
    return found;
}

void TBandHandBrandForm::OldTagExit()
{
    if (!edtOldTag->text().trimmed().isEmpty())
        CheckTagForChange(edtOldTag->text().trimmed(), false);
}

void TBandHandBrandForm::NewTagExit()
{
    if (!edtNewTag->text().trimmed().isEmpty())
        CheckTagForChange(edtNewTag->text().trimmed(), true);
}

// The fields are checked only for being empty; the ids sent come from the datasets filled by the
// two exit handlers, so those must have run for the numbers shown. After a refusal, fields and
// datasets stay for another try.
void TBandHandBrandForm::btnChangeClick()
{
    using namespace band_hand_brand_frm;
    if (edtOldTag->text().trimmed().isEmpty()) {
        bandRefuse(edtOldTag, u"原手牌不能为空!"_s);
        return;
    }
    if (edtNewTag->text().trimmed().isEmpty()) {
        bandRefuse(edtNewTag, u"新手牌不能为空!"_s);
        return;
    }
    QString message;
    if (!ExpenseCardDesk::ChangeTag(bandFieldText(cdsOldHandBrand, u"F_ID"_s),
                                    bandFieldText(cdsNewHandBrand, u"F_ID"_s), message)) {
        MsgBox(message, MB::OK | MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    edtOldTag->clear();
    edtNewTag->clear();
    // Closing both means the next change needs fresh look-ups and cannot repeat this pair of ids.
    cdsOldHandBrand.Close();
    cdsNewHandBrand.Close();
}

// A successful bind on the bind page clears the tag field, so text left in it means a tag entered
// but not bound. The question has No as its default button, and any answer but Yes keeps the
// window open.
void TBandHandBrandForm::closeEvent(QCloseEvent* aEvent)
{
    if (!edtTag->text().trimmed().isEmpty() &&
        MsgBox(u"有数据还未保存,确认退出吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) !=
            IDYES) {
        aEvent->ignore();
        return;
    }
    TBaseForm::closeEvent(aEvent);
}
