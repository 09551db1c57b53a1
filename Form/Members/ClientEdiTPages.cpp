// The pages of TClientEdiTForm: built in code, one function per page, in the order and with
// the captions the cashiers know.

#include "ClientEdiTFrm.h"

#include "ParameterRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_edit_pages {

// The grid is filled in caption and field pairs: logical column aCol puts its label in grid column
// aCol * 2 and its box in aCol * 2 + 1, so aCol 0 uses columns 0 and 1. aSpan widens the box; the
// address box with a span of 3 covers columns 1 to 3. Fields placed by hand in columns 2 and 3
// form the second pair of a row.
QLineEdit* cepBox(QWidget* aParent, QGridLayout* aGrid, const QString& aCaption, int aRow, int aCol,
                  int aSpan = 1)
{
    auto* e = new QLineEdit(aParent);
    aGrid->addWidget(new QLabel(aCaption, aParent), aRow, aCol * 2);
    aGrid->addWidget(e, aRow, aCol * 2 + 1, 1, aSpan);
    return e;
}

// Uses the same pairing of columns as cepBox. With aEditable false the user is held to the
// entries; with true any typed text is accepted as well.
QComboBox* cepCombo(QWidget* aParent, QGridLayout* aGrid, const QString& aCaption, int aRow,
                    int aCol, bool aEditable)
{
    auto* c = new QComboBox(aParent);
    c->setEditable(aEditable);
    aGrid->addWidget(new QLabel(aCaption, aParent), aRow, aCol * 2);
    aGrid->addWidget(c, aRow, aCol * 2 + 1);
    return c;
}

// The names of a shared list (hair types, allergies) to choose from; free text stays allowed.
void cepNames(QComboBox* aBox, TClientDataSet* aList)
{
    // The blank entry comes before the list check, so the box can stand for "nothing chosen" even
    // when the shared list is absent or closed.
    aBox->addItem(QString());
    if (!aList || !aList->Active())
        return;
    // The rows are walked in a set of this function's own, because moving through the shared list
    // itself would shift its current row for its other users.
    TClientDataSet rows;
    rows.SetData(aList->Data());
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const TField* name = rows.FindField(u"F_NAME"_s))
            aBox->addItem(name->AsString());
}

// The entries of a shared list: the id as data, "id  name" as text.
void cepFill(QComboBox* aBox, TClientDataSet* aList, const QString& aKey = u"F_ID"_s)
{
    // The blank entry carries an empty string as its data, so reading the data of the current
    // entry gives an empty id here as well.
    aBox->addItem(QString(), QString());
    if (!aList || !aList->Active())
        return;
    TClientDataSet rows;
    rows.SetData(aList->Data());
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The key column can differ from list to list, which is why it is a parameter. A row
        // without that column is skipped, while a missing name still gives an entry showing its
        // id.
        const TField* key = rows.FindField(aKey);
        const TField* name = rows.FindField(u"F_NAME"_s);
        if (!key)
            continue;
        // The text is for reading and the id travels as item data: key 01 with name Main shows "01
        // Main" and carries "01". Code that looks an entry up must search the data, not the text.
        aBox->addItem(key->AsString() + u"  "_s + (name ? name->AsString() : QString()),
                      key->AsString());
    }
}

} // namespace client_edit_pages

using namespace client_edit_pages;

// Creates the widgets of the first tab and stores them in the form's fields; pgcMain must exist by
// then. Each field widget has the page or the photo frame as parent, so Qt deletes it with the
// tab. The grid holds two caption and field pairs in columns 0 to 3 and the photo frame in column
// 4.
void TClientEdiTForm::buildBasePage()
{
    tsBase = new QWidget(pgcMain);
    auto* g = new QGridLayout(tsBase);
    edtID = cepBox(tsBase, g, u"卡   号*"_s, 0, 0);
    btnChangeID = new QPushButton(u"改"_s, tsBase);
    btnChangeID->setToolTip(u"修改卡号"_s);
    btnChangeID->setFixedWidth(30);
    g->addWidget(btnChangeID, 0, 2);
    edtName = cepBox(tsBase, g, u"姓   名*"_s, 1, 0);
    edtNameABC = new QLineEdit(tsBase);
    edtNameABC->setToolTip(u"姓名拼音码"_s);
    g->addWidget(edtNameABC, 1, 2, 1, 2);
    cbSex = cepCombo(tsBase, g, u"性    别"_s, 2, 0, false);
    cbSex->addItems({u"男"_s, u"女"_s});
    g->addWidget(new QLabel(u"序号"_s, tsBase), 2, 2);
    lblAutoID = new QLabel(tsBase);
    g->addWidget(lblAutoID, 2, 3);
    edtDate = cepBox(tsBase, g, u"加入日期"_s, 3, 0);
    // The joining date is shown but cannot be typed; code can still set its text.
    edtDate->setEnabled(false);
    cbState = new QComboBox(tsBase);
    cbState->addItems({u"正常"_s, u"停用"_s});
    g->addWidget(new QLabel(u"状    态"_s, tsBase), 3, 2);
    g->addWidget(cbState, 3, 3);
    edtBornDate = cepBox(tsBase, g, u"出生日期"_s, 4, 0);
    edtLunaryBornDate = new QLineEdit(tsBase);
    g->addWidget(new QLabel(u"农历生日"_s, tsBase), 4, 2);
    g->addWidget(edtLunaryBornDate, 4, 3);
    // A placeholder is drawn while the box is empty and is not part of its text, so a date left
    // out reads as an empty string, not as a mask that would have to be stripped.
    for (QLineEdit* e : {edtBornDate, edtLunaryBornDate, edtDate})
        e->setPlaceholderText(u"____/__/__"_s);
    cbShop = cepCombo(tsBase, g, u"店    号"_s, 5, 0, false);
    // Without the data module the list is passed as null, and the box keeps just its blank entry.
    cepFill(cbShop, CdsDSSM ? CdsDSSM->cdsShop : nullptr);
    cbShop->setEnabled(false);
    edtMoveTel = new QLineEdit(tsBase);
    // A mobile number's eleven digits in sight.
    edtMoveTel->setMinimumWidth(edtMoveTel->fontMetrics().horizontalAdvance(u"00000000000"_s) + 16);
    g->addWidget(new QLabel(u"手    机"_s, tsBase), 5, 2);
    g->addWidget(edtMoveTel, 5, 3);
    edtAddress = cepBox(tsBase, g, u"地    址"_s, 6, 0, 3);
    edtTelephone = cepBox(tsBase, g, u"联系电话"_s, 7, 0);
    edtQQ = new QLineEdit(tsBase);
    g->addWidget(new QLabel(u"QQ"_s, tsBase), 7, 2);
    g->addWidget(edtQQ, 7, 3);
    edtCarID = cepBox(tsBase, g, u"车    牌"_s, 8, 0);
    edtRemark = cepBox(tsBase, g, u"备    注"_s, 9, 0, 3);
    lblCardType = new QLabel(u"新卡类型"_s, tsBase);
    cbCardType = new QComboBox(tsBase);
    cepFill(cbCardType, CdsDSSM ? CdsDSSM->cdsCardType : nullptr);
    g->addWidget(lblCardType, 10, 0);
    g->addWidget(cbCardType, 10, 1);
    chkNongeneric = new QCheckBox(u"只允许充值本店不通用卡类型"_s, tsBase);
    g->addWidget(chkNongeneric, 10, 2, 1, 2);

    auto* photo = new QFrame(tsBase);
    photo->setFrameShape(QFrame::StyledPanel);
    auto* pv = new QVBoxLayout(photo);
    pv->addWidget(new QLabel(u"照    片"_s, photo));
    imgPhoto = new QLabel(photo);
    imgPhoto->setMinimumSize(160, 200);
    imgPhoto->setAlignment(Qt::AlignCenter);
    // The picture is stretched to fill the label whatever its own size, and the label takes the
    // spare height of the frame through its stretch of 1.
    imgPhoto->setScaledContents(true);
    pv->addWidget(imgPhoto, 1);
    btnPhoto = new QPushButton(u"拍照(&P)"_s, photo);
    btnImport = new QPushButton(u"导入(&D)"_s, photo);
    btnCasePhoto = new QPushButton(u"病历图片(&L)"_s, photo);
    for (QPushButton* b : {btnPhoto, btnImport, btnCasePhoto})
        pv->addWidget(b);
    // The frame spans rows 0 to 10, the same rows as the fields beside it. A field row added below
    // row 10 needs a longer span here.
    g->addWidget(photo, 0, 4, 11, 1);
    // The two field columns share the spare width equally, while the captions and the photo keep
    // their own width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    pgcMain->addTab(tsBase, u"基本信息"_s);
}

void TClientEdiTForm::buildOtherPage()
{
    tsOther = new QWidget(pgcMain);
    auto* g = new QGridLayout(tsOther);
    // This box and the area box get no entries here; both are editable, so text can be typed
    // straight in.
    cbSource = cepCombo(tsOther, g, u"来    源"_s, 0, 0, true);
    edtIntroducer = cepBox(tsOther, g, u"介 绍 人"_s, 1, 0);
    lblIntroducerName = new QLabel(tsOther);
    g->addWidget(new QLabel(u"姓    名"_s, tsOther), 1, 2);
    g->addWidget(lblIntroducerName, 1, 3);
    cbArea = cepCombo(tsOther, g, u"地　　区"_s, 2, 0, true);
    cbHairmass = cepCombo(tsOther, g, u"发(肤)质"_s, 3, 0, true);
    cepNames(cbHairmass, BaseDSSM ? BaseDSSM->cdsHarimass : nullptr);
    cbAnaphylaxis = cepCombo(tsOther, g, u"是否过敏"_s, 4, 0, true);
    cepNames(cbAnaphylaxis, BaseDSSM ? BaseDSSM->cdsAnaphylaxis : nullptr);
    cbWorker = cepCombo(tsOther, g, u"销售人员"_s, 5, 0, false);
    // The sales staff are keyed by F_ARCHIVESID instead of the default F_ID, so a stored value
    // must be matched against that column.
    cepFill(cbWorker, CdsDSSM ? CdsDSSM->cdsWorker : nullptr, u"F_ARCHIVESID"_s);
    edtStartDate = cepBox(tsOther, g, u"开始日期"_s, 6, 0);
    edtEndDate = new QLineEdit(tsOther);
    g->addWidget(new QLabel(u"结束日期"_s, tsOther), 6, 2);
    g->addWidget(edtEndDate, 6, 3);
    edtCanDebtMoney = cepBox(tsOther, g, u"信用额度"_s, 7, 0);
    cbWeiXin = cepCombo(tsOther, g, u"微信权限"_s, 8, 0, false);
    cbWeiXin->addItems(
        {u"微信不能访问消费明细"_s, u"微信可以访问消费明细"_s, u"微信凭密码访问消费明细"_s});
    lblWeChatState = new QLabel(u"×"_s, tsOther);
    g->addWidget(new QLabel(u"微信推送"_s, tsOther), 9, 0);
    g->addWidget(lblWeChatState, 9, 1);
    btnCopyOpenID = new QPushButton(u"复制OPENID"_s, tsOther);
    // The button starts hidden and keeps its place in the grid for when the form shows it.
    btnCopyOpenID->hide();
    g->addWidget(btnCopyOpenID, 9, 2);
    // Row 10 lies below the last used row and takes the spare height, which keeps the fields
    // packed at the top.
    g->setRowStretch(10, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    pgcMain->addTab(tsOther, u"其它信息"_s);
}

void TClientEdiTForm::buildPlanPage()
{
    tsPlan = new QWidget(pgcMain);
    auto* g = new QGridLayout(tsPlan);
    // The captions run in the order of TClientEditLogic::PlanFields(): box 0 is F_MASTERPOINT, box
    // 3 F_HEALTHSOUPS, box 6 F_ACUPUNCTUREPOINT. Change both lists together, or a caption will
    // stand over another field's box.
    const QStringList captions{u"主　　穴"_s, u"配　　穴"_s, u"调 节 穴"_s, u"养 生 汤"_s,
                               u"经    络"_s, u"部    位"_s, u"穴    道"_s};
    for (int i = 0; i < captions.size(); ++i) {
        QLineEdit* e = cepBox(tsPlan, g, captions.at(i), i, 0);
        // The boxes take no typing: the point boxes show names while the row stores ids, and a
        // pick is stored through SetPlanField.
        e->setReadOnly(true);
        edtPlan << e;
    }
    // The rows from here on are fixed numbers that follow the seven captions in rows 0 to 6; an
    // eighth caption would land on row 7 with this box.
    cbCase = cepCombo(tsPlan, g, u"理    疗"_s, 7, 0, false);
    // The member's hair type as the therapist calls it; the same field as "发(肤)质".
    cbPlanHairmass = cepCombo(tsPlan, g, u"习惯手法"_s, 8, 0, true);
    cepNames(cbPlanHairmass, BaseDSSM ? BaseDSSM->cdsHarimass : nullptr);
    // The plan's stamp is the server's: shown, never typed.
    edtPlanDate = cepBox(tsPlan, g, u"上次时间"_s, 9, 0);
    edtPlanDate->setEnabled(false);
    edtPlanUser = cepBox(tsPlan, g, u"上次登记人"_s, 10, 0);
    edtPlanUser->setEnabled(false);
    btnPrintPlan = new QPushButton(u"打印方案"_s, tsPlan);
    g->addWidget(btnPrintPlan, 11, 1);
    auto* advanced = new QFrame(tsPlan);
    auto* av = new QVBoxLayout(advanced);
    av->addWidget(new QLabel(u"高级调理"_s, advanced));
    memAdvanced = new QPlainTextEdit(advanced);
    av->addWidget(memAdvanced);
    advanced->hide();
    // The whole frame is kept as the handle, so its caption and memo are shown or hidden together.
    pnlAdvanced = advanced;
    g->addWidget(advanced, 0, 2, 12, 1);
    g->setColumnStretch(1, 1);
    pgcMain->addTab(tsPlan, u"理疗方案"_s);
}

// Both tabs go into pgcBalance, not pgcMain: the member's figures, which are read-only, and the
// page for setting a password.
void TClientEdiTForm::buildBalancePages()
{
    auto* balance = new QWidget(pgcBalance);
    auto* g = new QGridLayout(balance);
    const QStringList captions{u"余    额"_s,  u"实际折扣"_s,  u"服务折扣"_s, u"服务折扣1"_s,
                               u"服务折扣2"_s, u"服务折扣3"_s, u"产品折扣"_s, u"产品折扣1"_s,
                               u"积    分"_s,  u"第 一 次"_s,  u"上 一 次"_s, u"卡类型"_s,
                               u"欠   款"_s,   u"挂    帐"_s,  u"赠送金额"_s};
    for (int i = 0; i < captions.size(); ++i) {
        auto* e = new QLineEdit(balance);
        e->setReadOnly(true);
        auto* label = new QLabel(captions.at(i), balance);
        g->addWidget(label, i, 0);
        g->addWidget(e, i, 1);
        edtBalance << e;
        // The assignment is repeated on each pass, so after the loop the field holds the label of
        // index 14, the present money. A caption added at the end would take its place.
        lblPresentMoney = label; // the last one
    }
    // Index 1 is the second caption, the actual rebate; a caption inserted before it would shift
    // this field to another box.
    edtRebate = edtBalance.at(1);
    pgcBalance->addTab(balance, u"会员余额折扣"_s);

    tsPassword = new QWidget(pgcBalance);
    auto* p = new QGridLayout(tsPassword);
    edtPassword1 = new QLineEdit(tsPassword);
    edtPassword1->setToolTip(u"请输入6位以上字符，不允许空格。"_s);
    edtPassword2 = new QLineEdit(tsPassword);
    edtPassword2->setToolTip(u"请重复输入以上密码。"_s);
    for (QLineEdit* e : {edtPassword1, edtPassword2})
        e->setEchoMode(QLineEdit::Password);
    lblCount1 = new QLabel(u"0"_s, tsPassword);
    lblCount2 = new QLabel(u"0"_s, tsPassword);
    // Each tip has a row of its own under its password box, so a message appears without moving
    // the boxes.
    lblTip1 = new QLabel(tsPassword);
    lblTip2 = new QLabel(tsPassword);
    for (QLabel* l : {lblTip1, lblTip2})
        l->setStyleSheet(u"color: red"_s);
    p->addWidget(new QLabel(u"密       码"_s, tsPassword), 0, 0);
    p->addWidget(edtPassword1, 0, 1);
    p->addWidget(lblCount1, 0, 2);
    p->addWidget(lblTip1, 1, 1, 1, 2);
    p->addWidget(new QLabel(u"确 认 密 码"_s, tsPassword), 2, 0);
    p->addWidget(edtPassword2, 2, 1);
    p->addWidget(lblCount2, 2, 2);
    p->addWidget(lblTip2, 3, 1, 1, 2);
    // The default password is a setting like any password: it is not shown.
    p->addWidget(new QLabel(u"默 认 密 码"_s, tsPassword), 4, 0);
    p->addWidget(new QLabel(u"******"_s, tsPassword), 4, 1);
    p->setRowStretch(5, 1);
    pgcBalance->addTab(tsPassword, u"修改密码"_s);
}

void TClientEdiTForm::buildButtons()
{
    auto* bar = new QHBoxLayout;
    chkSmsAwoke = new QCheckBox(u"接收系统短信"_s, this);
    chkMonthFee = new QCheckBox(u"开启短信月费"_s, this);
    chkMonthFee->hide();
    chkWriteCard = new QCheckBox(u"数据存入IC卡"_s, this);
    chkWriteCard->hide();
    auto* note = new QLabel(u"修改会员余额或折扣请用充值"_s, this);
    note->setStyleSheet(u"color: blue"_s);
    // The list type is spelled out because the check boxes and the label are different pointer
    // types, from which a bare braced list cannot deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{chkSmsAwoke, chkMonthFee, chkWriteCard, note})
        bar->addWidget(w);
    bar->addStretch(1);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    // The object name lets the button be found by findChild or addressed in a style sheet.
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnSaveAndSupplement = new QPushButton(u"保存/充值(&B)"_s, this);
    bbtnReadCard = new QPushButton(u"读IC卡F12"_s, this);
    bbtnAwoke = new QPushButton(u"提醒设定(&Z)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {bbtnSave, bbtnSaveAndSupplement, bbtnReadCard, bbtnAwoke, bbtnReturn})
        bar->addWidget(b);
    // The form's layout must already be set and be a QVBoxLayout: static_cast does not check the
    // type, and a missing layout would crash here.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);

    // The notice is a child of the form but is not added to a layout, so it floats over the other
    // widgets and its position has to be set in code.
    pnlSaved = new QFrame(this);
    pnlSaved->setFrameShape(QFrame::Box);
    auto* sl = new QHBoxLayout(pnlSaved);
    lblSaved = new QLabel(u"恭喜,保存成功"_s, pnlSaved);
    lblSaved->setObjectName(u"lblSaved"_s);
    QFont big = lblSaved->font();
    big.setPointSize(big.pointSize() + 6);
    lblSaved->setFont(big);
    sl->addWidget(lblSaved);
    pnlSaved->hide();
}
