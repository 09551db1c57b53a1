/*
 * Builds and runs the window in which one worker's record is entered, changed and saved. SetID
 * loads a worker or starts a new one in m_logic; showWorker then fills the controls, and
 * writeControls brings back those that m_links does not handle alone. Saving runs writeControls
 * first, then the logic's checks and save, then the optional schedule copy and the photo upload.
 * FCanChangeID tells a stored worker from a new one, IsPhoto and SpicStr hold a picture taken or
 * imported since the last load, and m_cardGroupOnly narrows the window to the card number and
 * type. The checks on leaving a field run from the event filter.
 */
#include "WorkerEditFrm.h"
#include "ChangeWorkerDisposeFrm.h"
#include "Kiv.Logger.h"
#include "WorkerCommemorateFrm.h"
#include "WorkerFormParts.h"
#include "WorkerSkillFrm.h"

#include "AppInfo.h"
#include "BalloonHint.h"
#include "BatchDisposeRule.h"
#include "Camera.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "KivWeChatPush.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_edit_form {

// A relative path: the reading and the writing both pass it through
// WorkerQueueQueryWidgets::ProgramFile, so that they meet in the same file.
const QString kPlugIni = u"GridIni/WorkerEditPlug.Ini"_s;

// Characters a file name cannot hold, path separators among them, are left out.
QString fileNamePart(QString aText)
{
    // Control characters, those below 32, go as well. The text "A/1 " becomes "A1". The photo file
    // and the stored photo path both use this function, so a change here alters the two alike.
    static const QString bad = u"\\/:*?\"<>|"_s;
    aText.removeIf([](QChar c) { return bad.contains(c) || c.unicode() < 32; });
    return aText.trimmed();
}

// Puts a blank row with an empty key first, then one row per record with the name shown and the id
// as item data. showWorker relies on that blank row being index 0 when it finds no match. The
// clone keeps the shared data set's cursor where other windows left it; a null or closed data set
// yields the blank row alone.
void fillIdCombo(QComboBox* aBox, TClientDataSet* aData)
{
    aBox->clear();
    aBox->addItem(QString(), QString());
    if (!aData || !aData->Active())
        return;
    TClientDataSet all;
    all.CloneCursor(aData, true);
    for (all.First(); !all.Eof(); all.Next())
        aBox->addItem(all.FieldByName(u"F_NAME")->AsString(), all.FieldByName(u"F_ID")->AsString());
}

} // namespace worker_edit_form

namespace W = worker_edit_form;

// Creates the controls, lays them out, restores the copy choice and only then connects the
// signals, so that restoring does not write the settings back. Controls needed by other methods
// are members; the rest are locals that live on as children of the window and reach the record
// through m_links. No worker is loaded here: SetID has to follow.
TWorkerEdiTForm::TWorkerEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerEdiTForm"_s);
    setWindowTitle(u"职员编辑"_s);
    // A maximum of 0 leaves the line edit's own default length in force, as for the coefficients
    // and the salary.
    auto edit = [this](int aMax) {
        auto* e = new QLineEdit(this);
        if (aMax > 0)
            e->setMaxLength(aMax);
        return e;
    };
    // Ten characters, the same width that the departure logic allows for a number with its prefix.
    dbeID = edit(10);
    dbeName = edit(20);
    cbbSex = new QComboBox(this);
    cbbSex->addItems({u"男"_s, u"女"_s});
    cbbShop = new QComboBox(this);
    cbbShop->setEditable(true);
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        for (shops.First(); !shops.Eof(); shops.Next())
            cbbShop->addItem(shops.FieldByName(u"F_ID")->AsString());
    }
    // A station without a shop of its own cannot change the worker's shop here.
    cbbShop->setEnabled(!gShopID.isEmpty());
    cbbHeadship = new QComboBox(this);
    W::fillIdCombo(cbbHeadship, BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    cbbState = new QComboBox(this);
    cbbState->addItems({u"正常"_s, u"请假"_s, u"休息"_s, u"暂停"_s, u"离职"_s, u"其它"_s});
    deBorn = WorkerFormParts::DateEdit(this, true);
    deJoin = WorkerFormParts::DateEdit(this, true);
    deLunar = WorkerFormParts::DateEdit(this, true);
    cbbZodiac = new QComboBox(this);
    cbbZodiac->addItem(QString());
    for (const QChar animal : u"鼠牛虎兔龙蛇马羊猴鸡狗猪"_s)
        cbbZodiac->addItem(QString(animal));
    cbbDisposeOption = new QComboBox(this);
    // The options may be a local data set because fillIdCombo copies ids and names into the combo
    // box and keeps no link to it.
    runGuarded(u"TWorkerEdiTForm.Options"_s, [this] {
        TClientDataSet options;
        options.SetData(DisposeOptions(gShopID));
        W::fillIdCombo(cbbDisposeOption, &options);
    });
    cbbTeam = new QComboBox(this);
    W::fillIdCombo(cbbTeam, BaseDSSM ? BaseDSSM->cdsT_TEAM : nullptr);
    cbbWorkerRoom = new QComboBox(this);
    W::fillIdCombo(cbbWorkerRoom, CdsDSSM ? CdsDSSM->cdsWorkerRoom : nullptr);
    deStartWorking = WorkerFormParts::DateEdit(this, true);
    deDimission = WorkerFormParts::DateEdit(this, true);
    dbeTrueName = edit(10);
    dbeQQ = edit(50);
    dbeDocument = edit(10);
    // "职务标记": the shared traits in their bit order, shown only with the worker queue.
    lblTraits = new QLabel(u"职务标记"_s, this);
    lstTraits = new QListWidget(this);
    // One row of check items; more traits than fit scroll sideways.
    lstTraits->setFlow(QListView::LeftToRight);
    lstTraits->setWrapping(false);
    lstTraits->setSpacing(2);
    lstTraits->setFixedHeight(lstTraits->fontMetrics().height() + 16);
    if (TClientDataSet* traits = CdsDSSM ? CdsDSSM->cdsHeadShipTrait : nullptr;
        traits && traits->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(traits, true);
        // The row's index serves as the trait's bit number in showWorker and choices, so this walk
        // must add every record in the data set's order. Skipping or sorting rows would tie the
        // ticks to other traits.
        for (walk.First(); !walk.Eof(); walk.Next()) {
            auto* item = new QListWidgetItem(walk.FieldByName(u"F_NAME")->AsString(), lstTraits);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    lblTraits->setVisible(gShopWorkerQueueParameter.IsUseWorkerQueue);
    lstTraits->setVisible(gShopWorkerQueueParameter.IsUseWorkerQueue);
    dbeStature = edit(3);
    dbeStature->setValidator(new QIntValidator(0, 999, dbeStature));
    auto* dbeNation = edit(30);
    cbbDiploma = new QComboBox(this);
    cbbDiploma->setEditable(true);
    cbbDiploma->addItems(
        {QString(), u"本科以上"_s, u"本科"_s, u"专科"_s, u"高中"_s, u"初中"_s, u"小学"_s});
    cbbDiploma->lineEdit()->setMaxLength(20);
    auto* dbeHealth = edit(20);
    auto* dbeStrongSuit = edit(50);
    mmoFamily = new QPlainTextEdit(this);
    mmoExperience = new QPlainTextEdit(this);
    for (QPlainTextEdit* m : {mmoFamily, mmoExperience}) {
        // Tab leaves the memo for the next control instead of being typed into it.
        m->setTabChangesFocus(true);
        m->setMinimumHeight(60);
    }
    auto* chkArchives = new QCheckBox(u"已有档案"_s, this);
    auto* chkContract = new QCheckBox(u"已签合同"_s, this);
    auto* chkMarry = new QCheckBox(u"已  婚"_s, this);
    auto* dbeTelephone = edit(30);
    auto* dbeIDCard = edit(30);
    // Kept as a member because the event filter checks this number's length when the focus leaves
    // it.
    m_idCard = dbeIDCard;
    auto* dbeAddress = edit(200);
    auto* dbeRemark = edit(250);
    auto* dbePetName = edit(20);
    auto* dbeDeduct = edit(0);
    dbeDeduct->setToolTip(u"真实提成＝项目提成*提成系数\r注：系数为0时不提成"_s);
    auto* dbeNameDeduct = edit(0);
    dbeNameDeduct->setToolTip(u"真实指定提成＝项目指定提成*提成系数\r注：系数为0时不提成"_s);
    auto* cbbDeductType = new QComboBox(this);
    cbbDeductType->addItems({u"%"_s, u"元"_s});
    auto* cbbNameDeductType = new QComboBox(this);
    cbbNameDeductType->addItems({u"%"_s, u"元"_s});
    auto* chkDeductEnable = new QCheckBox(u"固定提成使用系数"_s, this);
    auto* dbeSalary = edit(0);
    dbeCardID = edit(50);
    cbbCardType = new QComboBox(this);
    // The item data is the code stored in F_CARDTYPE, and the rows are not in the order of the
    // codes: the second row holds 2, the third 5. Look a type up by its data, never by its index.
    // 0 means no card type and is written back as null.
    cbbCardType->addItem(QString(), 0);
    for (const auto& [type, name] :
         {std::pair{2, u"技师卡"_s}, std::pair{5, u"小项卡"_s}, std::pair{4, u"茶水卡"_s},
          std::pair{1, u"领班卡"_s}, std::pair{3, u"清理卡"_s}})
        cbbCardType->addItem(name, type);
    lblPopedom = new QLabel(u"职员权限"_s, this);
    lstPopedom = new QListWidget(this);
    lstPopedom->setMaximumHeight(110);
    lblAttID = new QLabel(u"考勤号*"_s, this);
    dbeAttID = edit(9);
    imgPhoto = new QLabel(this);
    imgPhoto->setFixedSize(150, 190);
    imgPhoto->setFrameShape(QFrame::Box);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setScaledContents(false);
    auto* bbtnPhoto = new QPushButton(u"拍照(&P)"_s, this);
    auto* bbtnImport = new QPushButton(u"导入(&D)"_s, this);

    // Without right 301 the coefficients can still be read: the line edits become read-only, while
    // the unit boxes and the check box, which have no such mode, are disabled.
    const bool coefficients = HasRightChar(gPopedomValue, 301);
    for (QLineEdit* e : {dbeDeduct, dbeNameDeduct})
        e->setReadOnly(!coefficients);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbbDeductType, cbbNameDeductType, chkDeductEnable})
        w->setEnabled(coefficients);

    auto* basic = new QGroupBox(u"基本信息"_s, this);
    auto* g = new QGridLayout(basic);
    // Each of the three logical columns takes two grid columns, caption first. put(1, 2, ...) sets
    // its caption in grid column 4 and its control in column 5, which is why the widgets placed by
    // hand below count in grid columns.
    auto put = [this, g](int r, int c, const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), r, c * 2);
        g->addWidget(w, r, c * 2 + 1);
    };
    // The record's order: identity, contacts, shop and headship, dates, then pay.
    put(0, 0, u"工   号*"_s, dbeID);
    put(0, 1, u"姓   名*"_s, dbeName);
    put(0, 2, u"性    别"_s, cbbSex);
    put(1, 0, u"出生日期"_s, deBorn);
    put(1, 1, u"农历生日"_s, deLunar);
    put(1, 2, u"生    肖"_s, cbbZodiac);
    put(2, 0, u"联系电话"_s, dbeTelephone);
    put(2, 1, u"QQ 号码"_s, dbeQQ);
    put(2, 2, u"身份证号"_s, dbeIDCard);
    put(3, 0, u"家庭地址"_s, dbeAddress);
    put(3, 1, u"备    注"_s, dbeRemark);
    put(3, 2, u"真实姓名"_s, dbeTrueName);
    put(4, 0, u"昵    称"_s, dbePetName);
    put(4, 1, u"档 案 号"_s, dbeDocument);
    put(4, 2, u"店    号"_s, cbbShop);
    put(5, 0, u"职    务"_s, cbbHeadship);
    put(5, 1, u"队    名"_s, cbbTeam);
    put(5, 2, u"技 师 房"_s, cbbWorkerRoom);
    g->addWidget(lblTraits, 6, 0);
    g->addWidget(lstTraits, 6, 1, 1, 5);
    put(7, 0, u"排班方案"_s, cbbDisposeOption);
    put(7, 1, u"状    态"_s, cbbState);
    put(7, 2, u"加盟日期"_s, deJoin);
    put(8, 0, u"上岗日期"_s, deStartWorking);
    put(8, 1, u"离职时间"_s, deDimission);
    put(8, 2, u"基本工资"_s, dbeSalary);
    put(9, 0, u"提成系数"_s, dbeDeduct);
    put(9, 1, u"单位"_s, cbbDeductType);
    g->addWidget(chkDeductEnable, 9, 4, 1, 2);
    put(10, 0, u"指定系数"_s, dbeNameDeduct);
    put(10, 1, u"单位"_s, cbbNameDeductType);
    auto* card = new QGroupBox(u"卡与考勤"_s, this);
    auto* cg = new QGridLayout(card);
    cg->addWidget(new QLabel(u"卡    号"_s, this), 0, 0);
    cg->addWidget(dbeCardID, 0, 1);
    cg->addWidget(new QLabel(u"卡类型"_s, this), 0, 2);
    cg->addWidget(cbbCardType, 0, 3);
    cg->addWidget(lblAttID, 0, 4);
    cg->addWidget(dbeAttID, 0, 5);
    cg->addWidget(lblPopedom, 1, 0, Qt::AlignTop);
    cg->addWidget(lstPopedom, 1, 1, 1, 5);
    auto* photo = new QVBoxLayout;
    photo->addWidget(imgPhoto);
    photo->addWidget(bbtnPhoto);
    photo->addWidget(bbtnImport);
    photo->addStretch(1);
    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    for (QGroupBox* box : {basic, card})
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // applyCardGroupOnly disables this box as a whole, and with it every control laid out in it.
    m_basic = basic;
    left->addWidget(basic);
    left->addWidget(card);
    left->addStretch(1);
    upper->addLayout(left, 1);
    upper->addLayout(photo);

    pages = new QTabWidget(this);
    // The grid shows the logic's own contact data set, so a contact typed here is already in
    // m_logic when the save runs.
    grdContact = new TDataSetGrid(&m_logic.cdsContact, this);
    grdContact->model()->setColumns({{u"F_Name"_s, u"姓名"_s, {}, false, true},
                                     {u"F_RelationType"_s, u"关系"_s, {}, false, true},
                                     {u"F_Telephone"_s, u"电话"_s, {}, false, true},
                                     {u"F_WorkingPlace"_s, u"工作单位"_s, {}, false, true}});
    auto* contactPage = new QWidget(this);
    auto* cl = new QVBoxLayout(contactPage);
    auto* addContact = new QPushButton(u"添加联系人"_s, contactPage);
    cl->addWidget(grdContact, 1);
    cl->addWidget(addContact, 0, Qt::AlignLeft);
    // The rest of the record: body, schooling and papers, and the two memos, in which Enter
    // starts a new line.
    auto* detailPage = new QWidget(this);
    auto* detail = new QVBoxLayout(detailPage);
    auto* dg = new QGridLayout;
    detail->addLayout(dg);
    auto putDetail = [this, dg](int r, int c, const QString& caption, QWidget* w) {
        dg->addWidget(new QLabel(caption, this), r, c * 2);
        dg->addWidget(w, r, c * 2 + 1);
    };
    auto* statureBox = new QWidget(this);
    auto* stature = new QHBoxLayout(statureBox);
    stature->setContentsMargins(0, 0, 0, 0);
    stature->addWidget(dbeStature, 1);
    stature->addWidget(new QLabel(u"厘米"_s, this));
    stature->addSpacing(12);
    putDetail(0, 0, u"身    高"_s, statureBox);
    putDetail(0, 1, u"民    族"_s, dbeNation);
    putDetail(0, 2, u"文化程度"_s, cbbDiploma);
    putDetail(1, 0, u"健康状况"_s, dbeHealth);
    putDetail(1, 1, u"特    长"_s, dbeStrongSuit);
    auto* papers = new QHBoxLayout;
    for (QCheckBox* b : {chkArchives, chkContract, chkMarry})
        papers->addWidget(b);
    papers->addStretch(1);
    // The three check boxes share the last caption and field pair, grid columns 4 and 5.
    dg->addLayout(papers, 1, 4, 1, 2);
    for (int c : {1, 3, 5})
        dg->setColumnStretch(c, 1);
    auto* memos = new QHBoxLayout;
    for (const auto& [caption, m] :
         {std::pair{u"家庭关系"_s, mmoFamily}, std::pair{u"工作履历"_s, mmoExperience}}) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(caption, this));
        column->addWidget(m, 1);
        memos->addLayout(column, 1);
    }
    detail->addLayout(memos, 1);
    pages->addTab(detailPage, u"详细资料"_s);
    // The index is kept because SetID shows or hides this page by it.
    m_contactTab = pages->addTab(contactPage, u"朋友圈"_s);

    chkCopy = new QCheckBox(u"复制"_s, this);
    cbbCopyWorker = new QComboBox(this);
    cbbCopyWorker->setMinimumWidth(160);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    auto* bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* btnSkill = new QPushButton(u"技能"_s, this);
    auto* bbtnWarn = new QPushButton(u"重要提醒(&Z)"_s, this);
    m_btnDispose = new QPushButton(u"排班(&D)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCopy);
    buttons->addWidget(cbbCopyWorker);
    buttons->addWidget(new QLabel(u"的排班表"_s, this));
    buttons->addWidget(btnSkill);
    buttons->addWidget(m_btnDispose);
    buttons->addWidget(bbtnWarn);
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(upper);
    root->addWidget(pages, 1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    lblAttID->setVisible(gShopWorkerQueueParameter.IsUseATT);
    dbeAttID->setVisible(gShopWorkerQueueParameter.IsUseATT);
    QString noRight;
    // The reason returned in noRight is not shown; the salary box is just hidden.
    if (!CheckRightWithMessage(gPopedomValue, 254, noRight))
        dbeSalary->hide();

    // The workers whose month schedule may be copied, and the choice kept between runs.
    runGuarded(u"TWorkerEdiTForm.CopyList"_s, [this] {
        m_copyWorkers.SetData(NeedAttendanceWorkers(gShopID));
        FilterCopyWorkers();
        const TIniFile ini(WorkerQueueQueryWidgets::ProgramFile(W::kPlugIni));
        chkCopy->setChecked(ini.ReadString(u"Copy"_s, u"Checked"_s, u"0"_s) == u"1"_s);
        cbbCopyWorker->setCurrentIndex(
            cbbCopyWorker->findData(ini.ReadString(u"Copy"_s, u"Worker"_s, QString())));
    });
    // The folder is created first, since the first change of the choice may come before it exists.
    // Both values are written each time, whichever of the two controls changed.
    auto remember = [this] {
        const QString path = WorkerQueueQueryWidgets::ProgramFile(W::kPlugIni);
        QDir().mkpath(QFileInfo(path).path());
        const TIniFile ini(path);
        ini.WriteString(u"Copy"_s, u"Checked"_s, chkCopy->isChecked() ? u"1"_s : u"0"_s);
        ini.WriteString(u"Copy"_s, u"Worker"_s, cbbCopyWorker->currentData().toString());
    };
    connect(chkCopy, &QCheckBox::toggled, this, remember);
    connect(cbbCopyWorker, &QComboBox::currentIndexChanged, this, remember);

    // The links pair a control with the field it shows directly. Controls that show a name for a
    // stored id, and also the dates, the memos and the check lists, need a conversion and go
    // through showWorker, writeControls or choices instead. A new field belongs in one of these
    // two groups, or it will be neither shown nor saved.
    m_links = new TFieldLinks(&m_logic.cdsWorker, this);
    m_links->link(dbeID, u"F_ID"_s);
    m_links->link(dbeName, u"F_NAME"_s);
    m_links->link(cbbSex, u"F_SEX"_s);
    m_links->link(cbbShop, u"F_SHOPID"_s);
    m_links->link(cbbState, u"F_STATE"_s);
    m_links->link(cbbZodiac, u"F_ZODIAC"_s);
    m_links->link(dbeTelephone, u"F_TELEPHONE"_s);
    m_links->link(dbeIDCard, u"F_IDCARD"_s);
    m_links->link(dbeAddress, u"F_ADDRESS"_s);
    m_links->link(dbeRemark, u"F_REMARK"_s);
    m_links->link(dbePetName, u"F_PETNAME"_s);
    m_links->link(dbeDeduct, u"F_DEDUCTQUOTIETY"_s);
    m_links->link(dbeNameDeduct, u"F_NAMEDEDUCTQUOTIETY"_s);
    m_links->link(cbbDeductType, u"F_DEDUCTQUOTIETYTYPE"_s);
    m_links->link(cbbNameDeductType, u"F_NAMEDEDUCTQUOTIETYTYPE"_s);
    m_links->link(chkDeductEnable, u"F_ISDEDUCTENABLE"_s);
    m_links->link(dbeSalary, u"F_SALARY"_s);
    m_links->link(dbeCardID, u"F_CARDID"_s);
    m_links->link(dbeAttID, u"F_ATTID"_s);
    m_links->link(dbeTrueName, u"F_TRUENAME"_s);
    m_links->link(dbeQQ, u"F_QQ"_s);
    m_links->link(dbeDocument, u"F_DOCUMENT"_s);
    m_links->link(dbeStature, u"F_STATURE"_s);
    m_links->link(dbeNation, u"F_NATION"_s);
    m_links->link(cbbDiploma, u"F_DIPLOMA"_s);
    m_links->link(dbeHealth, u"F_HEALTH"_s);
    m_links->link(dbeStrongSuit, u"F_STRONGSUIT"_s);
    m_links->link(chkArchives, u"F_ISARCHIVES"_s);
    m_links->link(chkContract, u"F_ISCONTRACT"_s);
    m_links->link(chkMarry, u"F_ISMARRY"_s);

    // Leaving a date sets the zodiac from the birth date's lunar year (a date outside the lunar
    // tables changes nothing); leaving the lunar birthday from its own year.
    for (QDateEdit* e : {deBorn, deJoin, deStartWorking, deDimission})
        connect(e, &QDateEdit::editingFinished, this, [this] {
            // Whichever of the four dates was left, the birth date decides. One at the editor's
            // minimum counts as not given and leaves the zodiac as it is.
            if (deBorn->date() <= deBorn->minimumDate())
                return;
            const QString animal = TWorkerEditLogic::ZodiacOfDate(deBorn->date());
            if (!animal.isEmpty())
                cbbZodiac->setCurrentText(animal);
        });
    connect(deLunar, &QDateEdit::editingFinished, this, [this] {
        if (deLunar->date() > deLunar->minimumDate())
            cbbZodiac->setCurrentText(TWorkerEditLogic::ZodiacOfLunarYear(deLunar->date().year()));
    });
    connect(cbbDisposeOption, &QComboBox::activated, this, [this] { FilterCopyWorkers(); });
    dbeID->installEventFilter(this);
    // Held in a replaceable function, so that a caller can put something else in place of the real
    // push; WeChatTestClick also accepts an empty one.
    SendTestMessages = [](const QString& aOpenId, const QString& aKivUserId) {
        return TKivWeChatPush::TestAllMessages(aOpenId, aKivUserId);
    };
    // activated fires for the user's pick only, so showWorker can set the type without coming
    // through here. The new type is put into the record first; then the rights list is built again
    // with nothing ticked, because the stored rights were granted for the type before.
    connect(cbbCardType, &QComboBox::activated, this, [this] {
        writeControls();
        buildRights(false);
    });
    // textEdited reports typing only, so filling the box from a loaded record does not touch the
    // attendance number.
    connect(dbeID, &QLineEdit::textEdited, this, [this](const QString& aText) {
        // A new attendance number follows the worker number while it has none.
        if (!gShopWorkerQueueParameter.IsUseATT || !dbeAttID->text().isEmpty())
            return;
        bool ok = false;
        const int n = aText.trimmed().toInt(&ok);
        if (ok)
            dbeAttID->setText(QString::number(n));
    });
    connect(addContact, &QPushButton::clicked, this, [this] {
        m_logic.AddContact();
        grdContact->model()->refresh();
    });
    connect(bbtnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerEdiTForm.Save"_s, [this] { bbtnSaveClick(); }); });
    connect(bbtnPhoto, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerEdiTForm.Photo"_s, [this] { bbtnPhotoClick(); }); });
    connect(bbtnImport, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerEdiTForm.Import"_s, [this] { bbtnImportClick(); }); });
    connect(m_btnDispose, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerEdiTForm.Dispose"_s, [this] { btnDisposeClick(); }); });
    // A cancelled dialog returns an empty string, which bbtnImportClick takes as nothing to do.
    ChoosePicture = [this] {
        return QFileDialog::getOpenFileName(
            this, u"打开"_s, QString(),
            u"图片文件 (*.jpg *.jpeg *.png *.bmp *.gif);;全部文件 (*.*)"_s);
    };
    // Leaving the identity card number asks about a length other than 15 or 18.
    dbeIDCard->installEventFilter(this);
    // The event filter compares the next focus with this button, so that a user on the way out is
    // not stopped by the checks on the number and the identity card.
    m_closeButton = bbtnClose;
    connect(btnSkill, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerEdiTForm.Skill"_s, [this] { btnWorkerSkillClick(); }); });
    connect(bbtnWarn, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerEdiTForm.Warn"_s, [this] { bbtnWarnClick(); }); });
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });
    m_attRights = card;
    // True for an editor who holds right 299 but not 298. Holding both opens the whole window, as
    // 298 alone does.
    m_cardGroupOnly = !HasRightChar(gPopedomValue, 298) && HasRightChar(gPopedomValue, 299);
    resize(1100, 720);
}

// Locks everything but the card number, the card type and the buttons that are not tied to the
// rest. It only ever disables, which is enough because m_cardGroupOnly is set once in the
// constructor. SetID calls it last, after the controls have been filled.
void TWorkerEdiTForm::applyCardGroupOnly()
{
    if (!m_cardGroupOnly)
        return;
    // The card number and type stay open; the rest is the editor's who holds right 298.
    m_basic->setEnabled(false);
    pages->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblAttID, dbeAttID, lblPopedom, lstPopedom})
        w->setEnabled(false);
    chkCopy->setEnabled(false);
    cbbCopyWorker->setEnabled(false);
}

// Loads the worker with this key, or starts a new one when it is empty; FCanChangeID remembers
// which. The order matters: the logic must hold the record before showWorker reads it, and
// showWorker must set the card type before buildRights takes it from the combo box. The picture
// state is cleared so that a photo taken for one worker is not saved with the next.
void TWorkerEdiTForm::SetID(const QString& aID)
{
    FID = aID;
    FCanChangeID = !aID.isEmpty();
    if (FCanChangeID)
        m_logic.Load(aID);
    else
        m_logic.New();
    pages->setTabVisible(m_contactTab, FCanChangeID); // the contacts of a stored worker
    IsPhoto = false;
    SpicStr.clear();
    m_btnDispose->setVisible(FCanChangeID);
    showWorker();
    buildRights(true);
    applyCardGroupOnly();
}

// Fills the window from cdsWorker, the counterpart of writeControls. m_links handles its own
// controls; the others are converted here. Without a record the links and the contact grid are
// still refreshed, and the rest is left as it was.
void TWorkerEdiTForm::showWorker()
{
    TClientDataSet& w = m_logic.cdsWorker;
    // A shop the shop list does not hold (not loaded yet) is still shown.
    if (!w.IsEmpty()) {
        // The missing shop has to be in the list before the links are refreshed, as they set the
        // box from the same field.
        const QString shop = w.FieldByName(u"F_SHOPID")->AsString();
        if (!shop.isEmpty() && cbbShop->findText(shop) < 0)
            cbbShop->addItem(shop);
    }
    m_links->refresh();
    grdContact->model()->refresh();
    if (w.IsEmpty())
        return;
    // findData returns -1 for an id the list lacks, and max turns that into row 0, the blank one.
    // The same holds for the card type, team, room and schedule option below.
    cbbHeadship->setCurrentIndex(
        std::max(0, cbbHeadship->findData(w.FieldByName(u"F_HEADSHIPID")->AsString())));
    cbbCardType->setCurrentIndex(
        std::max(0, cbbCardType->findData(w.FieldByName(u"F_CARDTYPE")->AsInteger())));
    // 1900-01-01 stands for null. writeControls reads a date at or below the editor's minimum as
    // none, so a null comes back as null only while that minimum is not earlier than this day.
    auto date = [&w](QStringView f) {
        return w.FieldByName(f)->IsNull() ? QDate(1900, 1, 1)
                                          : w.FieldByName(f)->AsDateTime().date();
    };
    deBorn->setDate(date(u"F_BORNDATE"));
    deJoin->setDate(date(u"F_JOINDATE"));
    deLunar->setDate(date(u"F_LUNARYBORNDATE"));
    deStartWorking->setDate(date(u"F_STARTWORKINGDATE"));
    deDimission->setDate(date(u"F_DIMISSIONDATE"));
    cbbTeam->setCurrentIndex(
        std::max(0, cbbTeam->findData(w.FieldByName(u"F_TEAMID")->AsString())));
    cbbWorkerRoom->setCurrentIndex(
        std::max(0, cbbWorkerRoom->findData(w.FieldByName(u"F_WORKERROOMID")->AsString())));
    mmoFamily->setPlainText(w.FieldByName(u"F_FAMILY")->AsString());
    mmoExperience->setPlainText(w.FieldByName(u"F_EXPERIENCE")->AsString());
    // The traits ticked are the stored bits; a flag without bits (stored before the two were
    // kept together) ticks the traits it names.
    const int bits = w.FieldByName(u"F_HEADSHIPTRAIT")->AsInteger();
    const QString flag = w.FieldByName(u"F_HEADSHIPFLAG")->AsString();
    for (int i = 0; i < lstTraits->count(); ++i) {
        QListWidgetItem* item = lstTraits->item(i);
        // Bits 5, binary 101, tick rows 0 and 2. The limit of 31 keeps the shift inside a signed
        // int, so a trait in a later row is never ticked from bits. The flag is consulted only
        // when no bit at all is set, and there a row is ticked if its name occurs anywhere in the
        // text.
        const bool ticked = bits != 0 ? i < 31 && (bits & (1 << i)) != 0
                                      : !flag.isEmpty() && flag.contains(item->text());
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    cbbDisposeOption->setCurrentIndex(
        std::max(0, cbbDisposeOption->findData(w.FieldByName(u"F_DISPOSEOPTIONID")->AsString())));
    // Cleared before the path is looked at, so that a worker without a photo does not keep showing
    // the last one's.
    imgPhoto->clear();
    const QString path = w.FieldByName(u"F_PHOTOPATH")->AsString();
    if (!path.isEmpty()) {
        const QString file = gSystemParameter.LocalPhotoPath + path;
        // A station that has not got the photo yet takes the server's copy; without one the
        // box stays empty and the rest of the loading goes on.
        if (!QFileInfo::exists(file) && gSystemParameter.SaveImageToDB && !m_logic.IsNew()) {
            try {
                WorkerPhoto::Fetch(m_logic.ArchivesID(), file);
            } catch (const std::exception& e) {
                // Only the picture is missing; the server keeps it for the next opening.
                TKivLogger::LogException(e, u"TWorkerEdiTForm.FetchPhoto"_s);
            }
        }
        showPicture(file);
    }
}

// Scales the picture into the photo box without distorting it: 600 by 800 becomes 142 by 190 in
// the box of 150 by 190. A file that is missing or cannot be read gives a null pixmap and empties
// the box.
void TWorkerEdiTForm::showPicture(const QString& aFile)
{
    QPixmap picture(aFile);
    if (picture.isNull())
        imgPhoto->clear();
    else
        imgPhoto->setPixmap(picture.scaled(imgPhoto->size(), Qt::KeepAspectRatio));
}

// Rebuilds the rights list for the card type now chosen in the combo box, and hides it with its
// caption when that type has none. With aTickStored the ticks come from the record; without it
// they all start empty.
void TWorkerEdiTForm::buildRights(bool aTickStored)
{
    lstPopedom->clear();
    const int type = cbbCardType->currentData().toInt();
    const QList<std::pair<int, QString>> rights = TWorkerEditLogic::CardRights(type);
    lblPopedom->setVisible(!rights.isEmpty());
    lstPopedom->setVisible(!rights.isEmpty());
    const QString stored = m_logic.cdsWorker.IsEmpty()
                               ? QString()
                               : m_logic.cdsWorker.FieldByName(u"F_POPEDOMVALUE")->AsString();
    for (const auto& [position, name] : rights) {
        auto* item = new QListWidgetItem(name, lstPopedom);
        // choices reads the position back from here, so the rows can be listed in whatever order
        // CardRights gives them.
        item->setData(Qt::UserRole, position);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Positions count from 1, characters from 0. With "0060" stored, position 3 looks at index
        // 2, finds the 6 and is ticked; position 5 lies past the end and counts as not granted,
        // which also covers an empty text.
        const bool granted = aTickStored && position >= 1 && position <= stored.size() &&
                             stored.at(position - 1) == u'6';
        item->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
}

// Brings the controls that need a conversion back into cdsWorker, with blank choices mostly stored
// as null. It does nothing without a record. The ticked rights and traits are not written here;
// they go to the logic's Save through choices.
void TWorkerEdiTForm::writeControls()
{
    TClientDataSet& w = m_logic.cdsWorker;
    if (w.IsEmpty())
        return;
    w.Edit();
    const int type = cbbCardType->currentData().toInt();
    if (type == 0)
        w.FieldByName(u"F_CARDTYPE")->Clear();
    else
        w.FieldByName(u"F_CARDTYPE")->SetAsInteger(type);
    // Post has to come before the return, or the data set would be left in edit mode.
    if (m_cardGroupOnly) {
        // The rest is not his to change, not even by the controls' rounding.
        w.Post();
        return;
    }
    w.FieldByName(u"F_HEADSHIPID")->SetAsString(cbbHeadship->currentData().toString());
    // The reverse of the date conversion in showWorker: the editor's minimum means that no date
    // was given.
    auto date = [&w](QStringView f, const QDateEdit* e) {
        if (e->date() <= e->minimumDate())
            w.FieldByName(f)->Clear();
        else
            w.FieldByName(f)->SetAsDateTime(TDateTime::fromDate(e->date()));
    };
    date(u"F_BORNDATE", deBorn);
    date(u"F_JOINDATE", deJoin);
    date(u"F_LUNARYBORNDATE", deLunar);
    date(u"F_STARTWORKINGDATE", deStartWorking);
    date(u"F_DIMISSIONDATE", deDimission);
    // The blank first row has an empty key, which is stored as null rather than as an empty id.
    auto key = [&w](QStringView f, const QComboBox* b) {
        const QString id = b->currentData().toString();
        if (id.isEmpty())
            w.FieldByName(f)->Clear();
        else
            w.FieldByName(f)->SetAsString(id);
    };
    key(u"F_TEAMID", cbbTeam);
    key(u"F_WORKERROOMID", cbbWorkerRoom);
    auto memo = [&w](QStringView f, const QPlainTextEdit* m) {
        const QString text = m->toPlainText();
        // Only the first 500 characters are kept; of a text of 510 the last ten are dropped
        // without a message.
        if (text.isEmpty())
            w.FieldByName(f)->Clear();
        else
            w.FieldByName(f)->SetAsString(text.left(500));
    };
    memo(u"F_FAMILY", mmoFamily);
    memo(u"F_EXPERIENCE", mmoExperience);
    // The zodiac is set by the dates' reactions as well as picked.
    if (cbbZodiac->currentText().isEmpty())
        w.FieldByName(u"F_ZODIAC")->Clear();
    else
        w.FieldByName(u"F_ZODIAC")->SetAsString(cbbZodiac->currentText());
    const QString option = cbbDisposeOption->currentData().toString();
    if (option.isEmpty())
        w.FieldByName(u"F_DISPOSEOPTIONID")->Clear();
    else
        w.FieldByName(u"F_DISPOSEOPTIONID")->SetAsString(option);
    w.Post();
}

// Collects what Save needs beyond the record itself. A right is named by its position in the
// stored text, a trait by both its name and its row, the row being the bit number: ticks in rows 0
// and 2 give the bits 0 and 2, which showWorker would read back from the value 5. Hidden lists are
// read as well, so a tick counts whether or not it can be seen.
TWorkerEditLogic::Choices TWorkerEdiTForm::choices() const
{
    TWorkerEditLogic::Choices c;
    for (int i = 0; i < lstPopedom->count(); ++i)
        if (lstPopedom->item(i)->checkState() == Qt::Checked)
            c.grantedRights.insert(lstPopedom->item(i)->data(Qt::UserRole).toInt());
    for (int i = 0; i < lstTraits->count(); ++i)
        if (lstTraits->item(i)->checkState() == Qt::Checked) {
            c.tickedTraits << lstTraits->item(i)->text();
            c.tickedTraitBits << i;
        }
    // The same right 155 is asked for when the number is checked on leaving its box, so both
    // answers rest on one rule.
    c.mayOtherShops = HasRightChar(gPopedomValue, 155);
    return c;
}

// Built anew from the number and name boxes at each call, so it follows what is typed there.
// Number 08 and name Li give 08Li.jpg directly after LocalPhotoPath; no separator is put between,
// so that path must end with one.
QString TWorkerEdiTForm::PhotoFile() const
{
    return gSystemParameter.LocalPhotoPath + W::fileNamePart(dbeID->text()) +
           W::fileNamePart(dbeName->text()) + u".jpg"_s;
}

// Saves the worker and then does the work that depends on him being stored. It returns false both
// when nothing was saved and when only the photo upload failed; in the second case the worker
// himself is already saved. After success a stored worker is shown again, while a new one gives
// way to an empty form for the next entry.
bool TWorkerEdiTForm::bbtnSaveClick()
{
    writeControls();
    // The stored path changes only when a picture was taken or imported since the last load; the
    // picture merely shown from the record does not count. Only the file name is stored, and
    // showWorker puts LocalPhotoPath before it again.
    if (IsPhoto && imgPhoto->pixmap().isNull() == false) {
        m_logic.cdsWorker.Edit();
        m_logic.cdsWorker.FieldByName(u"F_PHOTOPATH")
            ->SetAsString(W::fileNamePart(dbeID->text()) + W::fileNamePart(dbeName->text()) +
                          u".jpg"_s);
        m_logic.cdsWorker.Post();
    }
    TWorkerEditLogic::Refusal refusal;
    bool serverRefused = false;
    const bool saved = m_logic.Save(
        choices(),
        [](const QString& aQuestion) {
            // No is the default button, so pressing Enter without reading does not confirm the
            // question.
            return MsgBox(aQuestion, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
        },
        refusal, serverRefused);
    if (!saved) {
        if (serverRefused) {
            MsgBox(u"保存信息时有错误产生，请检查！"_s + refusal.message, MB::ICONERROR);
            return false;
        }
        // A refusal may come without a text: no box is shown then, but the focus still moves and
        // the result is false.
        if (!refusal.message.isEmpty())
            MsgBox(refusal.message, MB::ICONINFORMATION);
        // The refusal names the field at fault. Anything other than the card or attendance number
        // leads to the worker number.
        QLineEdit* focus = refusal.field == u"F_CARDID"_s  ? dbeCardID
                           : refusal.field == u"F_ATTID"_s ? dbeAttID
                                                           : dbeID;
        if (isVisible())
            focus->setFocus();
        if (focus == dbeCardID)
            dbeCardID->selectAll();
        return false;
    }
    // Placed after the save because the copy addresses the worker by the number just stored. A
    // ticked box without a chosen worker, index -1, copies nothing.
    if (chkCopy->isChecked() && cbbCopyWorker->currentIndex() >= 0) {
        try {
            TSharedMemoryDataRule::PushWorkerToMemoryData();
            QString ignored;
            CopyWorkerDispose(cbbCopyWorker->currentData().toString(), dbeID->text().trimmed(),
                              ignored);
        } catch (const std::exception&) {
            // The copy is a convenience; the worker is saved and its result is not shown.
        }
    }
    // The photo goes to the server after the worker: a failed upload leaves him saved and
    // is told, and the window stays on him.
    if (IsPhoto && !imgPhoto->pixmap().isNull() && gSystemParameter.SaveImageToDB) {
        QString message;
        bool uploaded = false;
        try {
            uploaded = WorkerPhoto::Upload(dbeID->text().trimmed(), PhotoFile(), SpicStr, message);
        } catch (const std::exception& e) {
            message = exceptionMessage(e);
        }
        if (!uploaded) {
            MsgBox(u"保存照片到数据库有错误产生,请检查！"_s + message, MB::ICONERROR);
            return false;
        }
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    if (FCanChangeID) {
        // Taken from the logic after the save, because btnDisposeClick later reloads the worker by
        // FID.
        FID = m_logic.ArchivesID();
        IsPhoto = false;
        showWorker();
    } else {
        SetID(QString());
    }
    // In the card-only mode the number box is disabled and could not take the focus.
    if (isVisible())
        (m_cardGroupOnly ? dbeCardID : dbeID)->setFocus();
    return true;
}

// Has WorkerPhoto::Import produce the worker's photo file from a chosen picture, in the station's
// set size, and keeps the thumbnail for the upload. The number and name must be filled in first
// because the file is named by them. Nothing reaches the server or the record until the worker is
// saved.
void TWorkerEdiTForm::bbtnImportClick()
{
    if (!photoHasItsName())
        return;
    const QString source = ChoosePicture ? ChoosePicture() : QString();
    if (source.isEmpty())
        return;
    const WorkerPhoto::TImported imported =
        WorkerPhoto::Import(source, PhotoFile(), gShopWorkerQueueParameter.PicWorkerWidth,
                            gShopWorkerQueueParameter.PicWorkerHeight);
    // Shown before the result is tested, as a message can come with an import that worked.
    if (!imported.message.isEmpty())
        MsgBox(imported.message, MB::ICONINFORMATION);
    if (!imported.ok)
        return;
    SpicStr = imported.thumbnail;
    showPicture(PhotoFile());
    IsPhoto = true;
}

// Opens the schedule window for a stored worker, set to the first day of the current month: on 17
// May it starts at 1 May. Afterwards the worker is loaded again through SetID, which also drops a
// picture not yet saved.
void TWorkerEdiTForm::btnDisposeClick()
{
    if (!FCanChangeID || m_logic.cdsWorker.IsEmpty())
        return;
    TChangeWorkerDisposeForm form(this);
    form.SetShopID(m_logic.cdsWorker.FieldByName(u"F_SHOPID")->AsString());
    const QDate today = QDate::currentDate();
    form.SetMonth(QDate(today.year(), today.month(), 1));
    form.SetWorkerID(dbeID->text().trimmed());
    form.exec();
    SetID(FID);
}

bool TWorkerEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Leaving the number for another control checks it; a message box or another window
    // taking the focus does not (its own message would leave the number again).
    if (aWatched == dbeID && aEvent->type() == QEvent::FocusOut &&
        QApplication::focusWidget() != m_closeButton) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(aEvent)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            runGuarded(u"TWorkerEdiTForm.IDExit"_s, [this] { dbeIDExit(); });
    }
    if (aWatched == m_idCard && aEvent->type() == QEvent::FocusOut) {
        const QString number = m_idCard->text().trimmed();
        const QWidget* next = QApplication::focusWidget();
        // A number of 17 characters is asked about, while an empty one passes. The tests run from
        // left to right, so the question appears only when the others have not settled the matter.
        // Setting the focus is queued, because the change of focus is still under way inside this
        // event.
        if (!number.isEmpty() && number.size() != 15 && number.size() != 18 &&
            next != m_closeButton &&
            MsgBox(u"身份证号码不是15位或18位,确定吗?"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
            QMetaObject::invokeMethod(m_idCard, qOverload<>(&QWidget::setFocus),
                                      Qt::QueuedConnection);
    }
    // The event is always passed on: the checks only watch the focus leaving and must not keep the
    // line edit from handling it.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Qt hands a mouse press that a disabled control does not take to its parent, so a click on the
// locked parts ends up here and can explain why nothing happens.
void TWorkerEdiTForm::mousePressEvent(QMouseEvent* aEvent)
{
    if (m_cardGroupOnly)
        ShowBalloonHintAtCursor(this, u"您没有[职员编辑]权限!"_s);
    TBaseForm::mousePressEvent(aEvent);
}

// F11 alone copies the worker's name, number and two messaging ids to the clipboard; Alt+F11
// starts the push test. With another modifier, or without a record, the key goes on to the base
// class.
void TWorkerEdiTForm::keyReleaseEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_F11 && !m_logic.cdsWorker.IsEmpty()) {
        TClientDataSet& w = m_logic.cdsWorker;
        auto field = [&w](QStringView f) {
            // The record may come without one of these columns; it is then shown as empty instead
            // of being asked for by name.
            return w.FindField(f) ? w.FieldByName(f)->AsString() : QString();
        };
        if (aEvent->modifiers() == Qt::NoModifier) {
            // All four values go into one arg call, so a percent sign and digit inside a name are
            // not taken for a placeholder.
            QApplication::clipboard()->setText(
                u"员工姓名:%1\r\n职工编号:%2\r\nOPENID:%3\r\nKIVUSERID:%4"_s.arg(
                    field(u"F_NAME"), field(u"F_ID"), field(u"F_OPENID"), field(u"F_KIVUSERID")));
            MsgBox(u"已复制信息到剪切板"_s, MB::ICONINFORMATION);
            aEvent->accept();
            return;
        }
        if (aEvent->modifiers() == Qt::AltModifier) {
            aEvent->accept();
            WeChatTestClick();
            return;
        }
    }
    TBaseForm::keyReleaseEvent(aEvent);
}

// Guards both ways of getting a picture, since PhotoFile would otherwise build a name with a part
// missing. Blanks alone count as empty.
bool TWorkerEdiTForm::photoHasItsName()
{
    // The photo file is named by the worker's number and name.
    for (const auto& [edit, message] :
         {std::pair{dbeID, u"请先输入编号！"_s}, std::pair{dbeName, u"请先输入姓名！"_s}}) {
        if (edit->text().trimmed().isEmpty()) {
            MsgBox(message, MB::ICONINFORMATION);
            dbeID->setFocus();
            return false;
        }
    }
    return true;
}

// Takes a picture with the camera straight into the worker's photo file and shows it. IsPhoto then
// makes the next save store the path and, where photos are kept on the server, upload the file.
void TWorkerEdiTForm::bbtnPhotoClick()
{
    if (!photoHasItsName())
        return;
    TVideoForm video;
    // A thumbnail left from an earlier import must not be uploaded with the camera's picture.
    SpicStr.clear();
    video.PhotoPath = PhotoFile();
    // The folder is made before the camera window opens, because the picture is to be written into
    // it.
    if (!gSystemParameter.LocalPhotoPath.isEmpty())
        QDir().mkpath(gSystemParameter.LocalPhotoPath);
    // The answer alone is not enough: without a file there would be nothing to show or to upload.
    if (video.ShowModal() != 1 || !QFileInfo::exists(video.PhotoPath))
        return;
    QPixmap picture(video.PhotoPath);
    if (picture.isNull())
        imgPhoto->clear();
    else
        imgPhoto->setPixmap(picture.scaled(imgPhoto->size(), Qt::KeepAspectRatio));
    IsPhoto = true;
}

void TWorkerEdiTForm::btnWorkerSkillClick()
{
    // The archive number is empty until a worker is stored, and skills need a stored worker.
    if (m_logic.ArchivesID().isEmpty())
        return;
    TWorkerSkillForm form(this);
    form.SetWorkerID(dbeID->text().trimmed());
    form.exec();
}

// Opens the reminders of a stored worker. They go by his archive number, not by the number in the
// box, which may have been edited since the load.
void TWorkerEdiTForm::bbtnWarnClick()
{
    if (!FCanChangeID || dbeID->text().trimmed().isEmpty())
        return;
    TWorkerCOMMEMORATEForm form(this);
    form.SetWorkerId(m_logic.ArchivesID());
    form.SetShopID(m_logic.cdsWorker.FieldByName(u"F_SHOPID")->AsString());
    form.exec();
}

void TWorkerEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Accepted here, so Escape returns to the number box and does not reach the base class.
    if (aEvent->key() == Qt::Key_Escape) {
        dbeID->setFocus();
        aEvent->accept();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

// Sends every kind of push message to the worker as a test, after a warning whose default button
// is Cancel. The ids come from the loaded record. A negative result is reported as both ids being
// empty.
void TWorkerEdiTForm::WeChatTestClick()
{
    if (m_logic.cdsWorker.IsEmpty() ||
        MsgBox(
            u"[测试功能]您需要对该职员进行所有微信推送测试吗?\r\n注意:本功能会对职员造成打扰!!!!"_s,
            u"警告"_s, MB::OKCANCEL | MB::ICONWARNING | MB::DEFBUTTON2) != IDOK)
        return;
    TClientDataSet& w = m_logic.cdsWorker;
    auto field = [&w](QStringView f) {
        return w.FindField(f) ? w.FieldByName(f)->AsString() : QString();
    };
    if (SendTestMessages && SendTestMessages(field(u"F_OPENID"), field(u"F_KIVUSERID")) < 0)
        MsgBox(u"员工OEPNID&KIVUSERID为空"_s);
}

// Checks a typed number as soon as the box is left, so that a taken one is noticed before the rest
// is filled in. Returns true for a blank or free number; otherwise it shows the logic's text and
// sends the focus back. That step is queued, as this runs inside the box's own FocusOut event.
bool TWorkerEdiTForm::dbeIDExit()
{
    const QString number = dbeID->text().trimmed();
    if (number.isEmpty())
        return true;
    const QString refusal = m_logic.NumberInUse(number, HasRightChar(gPopedomValue, 155));
    if (refusal.isEmpty())
        return true;
    MsgBox(refusal, MB::ICONINFORMATION);
    QMetaObject::invokeMethod(dbeID, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return false;
}

// Refills the list of workers to copy a schedule from with those on the chosen option: option 2
// keeps the workers whose F_DISPOSEOPTIONID is 2. The worker chosen before stays chosen if he is
// still listed; otherwise none is.
void TWorkerEdiTForm::FilterCopyWorkers()
{
    // An option the list does not hold (none chosen) leaves every worker to copy from.
    const QString option = cbbDisposeOption->currentData().toString();
    const QString chosen = cbbCopyWorker->currentData().toString();
    // Clearing and filling change the current index. Unblocked, each change would make the
    // constructor's handler store a passing choice in the settings file.
    const QSignalBlocker quiet(cbbCopyWorker);
    cbbCopyWorker->clear();
    if (!m_copyWorkers.Active())
        return;
    TClientDataSet all;
    all.CloneCursor(&m_copyWorkers, true);
    for (all.First(); !all.Eof(); all.Next()) {
        if (!option.isEmpty() && all.FieldByName(u"F_DISPOSEOPTIONID")->AsString() != option)
            continue;
        cbbCopyWorker->addItem(all.FieldByName(u"F_ID")->AsString() + u' ' +
                                   all.FieldByName(u"F_NAME")->AsString(),
                               all.FieldByName(u"F_ID")->AsString());
    }
    cbbCopyWorker->setCurrentIndex(cbbCopyWorker->findData(chosen));
}
