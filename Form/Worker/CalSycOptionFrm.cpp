/*
 * Builds two dialogs: one edits a shop's commission row, the other lists the parameters the ladder
 * script uses. The first keeps no copy of the data: LoadShop has the logic object fetch the row,
 * showRow paints it into the controls, and each keystroke or toggle goes straight back into the
 * row through BeginChange. The m_showing flag separates painting from typing, since both fire the
 * same signals. Saving and script tests are delegated to the logic object, and the row is painted
 * again after a save. The second dialog only configures the generic record editor and replaces its
 * delete handler.
 */
#include "CalSycOptionFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* optionButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    // In a QDialog, push buttons are auto-default, so Enter in another control could press one of
    // them; here a button has to be chosen deliberately.
    b->setAutoDefault(false);
    return b;
}

QPlainTextEdit* scriptEdit(QWidget* aParent, const QString& aName)
{
    auto* e = new QPlainTextEdit(aParent);
    e->setObjectName(aName);
    // Scripts are code: a fixed-pitch face keeps their indentation readable.
    QFont mono(u"Monospace"_s);
    // The hint matters when no family called Monospace is installed: Qt then picks a
    // typewriter-style substitute instead of a proportional font.
    mono.setStyleHint(QFont::TypeWriter);
    e->setFont(mono);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    return e;
}

} // namespace

// Controls are created and filled first, signals are connected next, and LoadShop runs last.
// Filling the shop box before its signal is connected keeps the added items from triggering a
// server load each.
TCalSycOptionForm::TCalSycOptionForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CalSycOptionForm"_s);
    setWindowTitle(u"自定义设置"_s);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    cbbShopID = new QComboBox(this);
    cbbShopID->setObjectName(u"cbbShopID"_s);
    // The shop list may be absent or closed, in which case the box gets at most the station's own
    // shop.
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet walk;
        // The walk runs on a cloned cursor so that the shared shop dataset keeps its current
        // record for its other users.
        walk.CloneCursor(const_cast<TClientDataSet*>(shops), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cbbShopID->addItem(walk.FieldByName(u"F_ID"_s)->AsString().trimmed());
    }
    // A station whose shop is missing from the list still gets an entry, so its own row can be
    // loaded.
    if (!gShopID.isEmpty() && cbbShopID->findText(gShopID) < 0)
        cbbShopID->addItem(gShopID);
    // findText answers -1 for an unlisted shop; qMax turns that into the first entry.
    cbbShopID->setCurrentIndex(qMax(0, cbbShopID->findText(gShopID)));
    // Choosing another shop needs right 113 and a station that has a shop number; seeing the box
    // at all needs right 23. Without them LoadShop still uses the box's current text.
    cbbShopID->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 113));
    cbbShopID->setVisible(HasRightChar(gPopedomValue, 23));
    // The label is item 0 of the row and follows the box. isVisibleTo is asked because isVisible
    // would be false for both until the window itself is shown.
    top->itemAt(0)->widget()->setVisible(cbbShopID->isVisibleTo(this));
    top->addWidget(cbbShopID);
    dbchkIsLadderDeduct = new QCheckBox(u"是否启用"_s, this);
    dbchkIsLadderDeduct->setObjectName(u"dbchkIsLadderDeduct"_s);
    top->addWidget(dbchkIsLadderDeduct);
    top->addStretch();
    btnParameters = optionButton(this, u"btnParameters"_s, u"参数列表"_s);
    top->addWidget(btnParameters);
    root->addLayout(top);

    auto* ladder = new QGroupBox(u"阶梯提成脚本"_s, this);
    auto* ladderLayout = new QVBoxLayout(ladder);
    dbmmoFunction = scriptEdit(ladder, u"dbmmoFunction"_s);
    ladderLayout->addWidget(dbmmoFunction);
    btnTestLadder = optionButton(ladder, u"btnTestLadder"_s, u"测试阶梯提成脚本"_s);
    ladderLayout->addWidget(btnTestLadder, 0, Qt::AlignRight);
    auto* msg = new QGroupBox(u"自定义短信脚本"_s, this);
    auto* msgLayout = new QVBoxLayout(msg);
    dbmmoMsgFunction = scriptEdit(msg, u"dbmmoMsgFunction"_s);
    msgLayout->addWidget(dbmmoMsgFunction);
    btnTestMsg = optionButton(msg, u"btnTestMsg"_s, u"测试自定义短信脚本"_s);
    msgLayout->addWidget(btnTestMsg, 0, Qt::AlignRight);
    auto* scripts = new QHBoxLayout;
    scripts->addWidget(ladder, 1);
    scripts->addWidget(msg, 1);
    root->addLayout(scripts, 1);

    auto* buttons = new QHBoxLayout;
    pnlAWoke = RecordSavedTip(this);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch();
    bbtnRefresh = optionButton(this, u"bbtnRefresh"_s, u"刷  新"_s);
    bbtnSave = optionButton(this, u"bbtnSave"_s, u"保 存"_s);
    bbtnReturn = optionButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    for (QPushButton* b : {bbtnRefresh, bbtnSave, bbtnReturn})
        buttons->addWidget(b);
    root->addLayout(buttons);

    m_logic.SavedTip = [this] { FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000); };
    guardedConnect(cbbShopID, &QComboBox::currentIndexChanged, this, [this](int) { LoadShop(); });
    guardedConnect(btnTestLadder, &QPushButton::clicked, this,
                   &TCalSycOptionForm::btnTestLadderClick);
    guardedConnect(btnTestMsg, &QPushButton::clicked, this, &TCalSycOptionForm::btnTestMsgClick);
    guardedConnect(btnParameters, &QPushButton::clicked, this,
                   &TCalSycOptionForm::btnParametersClick);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TCalSycOptionForm::LoadShop);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(dbmmoFunction, &QPlainTextEdit::textChanged, this,
                   [this] { edited(dbmmoFunction, u"F_FUNCTION"_s); });
    guardedConnect(dbmmoMsgFunction, &QPlainTextEdit::textChanged, this,
                   [this] { edited(dbmmoMsgFunction, u"F_MSGFUNCTION"_s); });
    // The switch follows the same path as the scripts: ignored while showRow paints, and put back
    // by showRow when the change is refused. That repaint toggles the box again, which m_showing
    // keeps from becoming another edit.
    guardedConnect(dbchkIsLadderDeduct, &QCheckBox::toggled, this, [this](bool aOn) {
        if (m_showing)
            return;
        if (!m_logic.BeginChange()) {
            showRow();
            return;
        }
        m_logic.cdsCalMoneyFunction.FieldByName(u"F_ISLADDERDEDUCT"_s)->SetAsInteger(aOn ? 1 : 0);
    });

    resize(1100, 680);
    LoadShop();
    dbmmoFunction->setFocus();
}

TCalSycOptionForm::~TCalSycOptionForm() = default;

// Serves both a shop change and the refresh button. The row is fetched anew, so typing that has
// not been saved is not carried over.
void TCalSycOptionForm::LoadShop()
{
    m_logic.Load(cbbShopID->currentText().trimmed());
    showRow();
}

void TCalSycOptionForm::showRow()
{
    // Setting the controls below emits toggled and textChanged; with the flag up their handlers
    // return at once instead of writing the row's own values back as edits.
    m_showing = true;
    const TClientDataSet& r = m_logic.cdsCalMoneyFunction;
    // A newly appended row that has not been posted may not count as a record yet, so the insert
    // state is accepted too. With no row at all, the controls show blanks and no field is read.
    const bool any = r.Active() && (!r.IsEmpty() || r.State() == dsInsert);
    const auto text = [&](const char16_t* aField) {
        return any ? r.FieldByName(QString::fromUtf16(aField))->AsString() : QString();
    };
    dbchkIsLadderDeduct->setChecked(any && r.FieldByName(u"F_ISLADDERDEDUCT"_s)->AsInteger() == 1);
    // setPlainText resets the caret and the undo history, so it is skipped when the text already
    // matches, as it does after an ordinary save.
    if (dbmmoFunction->toPlainText() != text(u"F_FUNCTION"))
        dbmmoFunction->setPlainText(text(u"F_FUNCTION"));
    if (dbmmoMsgFunction->toPlainText() != text(u"F_MSGFUNCTION"))
        dbmmoMsgFunction->setPlainText(text(u"F_MSGFUNCTION"));
    m_showing = false;
}

// Runs at each text change and writes the editor's whole text into the field, so the row is up to
// date whenever a test or save reads it.
void TCalSycOptionForm::edited(QPlainTextEdit* aEdit, const QString& aField)
{
    if (m_showing)
        return;
    if (!m_logic.BeginChange()) {
        // Refused: the stored text comes back.
        showRow();
        return;
    }
    m_logic.cdsCalMoneyFunction.FieldByName(aField)->SetAsString(aEdit->toPlainText());
}

bool TCalSycOptionForm::bbtnSaveClick()
{
    // The row is painted again whatever the outcome, so the controls match what the dataset holds
    // after posting.
    const bool saved = m_logic.Save();
    showRow();
    return saved;
}

void TCalSycOptionForm::btnTestLadderClick()
{
    m_logic.TestScripts(1);
}

void TCalSycOptionForm::btnTestMsgClick()
{
    m_logic.TestScripts(2);
}

void TCalSycOptionForm::btnParametersClick()
{
    // The dialog lives on the stack and is destroyed when this method returns, so a ShowParameters
    // handler must finish with the reference before it returns.
    TCalMoneyParameterLisTForm form(this);
    if (ShowParameters)
        ShowParameters(form);
    else
        form.exec();
}

// --- the parameter list ---

TCalMoneyParameterLisTForm::TCalMoneyParameterLisTForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TCalMoneyParameterListLogic>(),
                        {.name = u"CalMoneyParameterLisTForm"_s,
                         .caption = u"阶梯提成参数列表"_s,
                         .columns = {{u"F_FIELDDISPLAYNAME"_s, u"字段名"_s},
                                     {u"F_FIELDVARNAME"_s, u"变量名"_s},
                                     {u"F_VARTYPE"_s, u"变量类型"_s},
                                     {u"F_LINKFIELDNAME"_s, u"对应字段"_s},
                                     {u"F_ISRESULT"_s, u"是否返回值"_s, {}, true},
                                     {u"F_ISVIEW"_s, u"显示菜单"_s, {}, true},
                                     {u"F_REMARK"_s, u"备注"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeFieldDisplayName =
        f->AddEdit(u"字段名"_s, u"dbeFieldDisplayName"_s, u"F_FIELDDISPLAYNAME"_s, 40);
    dbeFieldVarName = f->AddEdit(u"变量名"_s, u"dbeFieldVarName"_s, u"F_FIELDVARNAME"_s, 40);
    // The key and the name of each choice are the same word, so F_VARTYPE stores the text the user
    // sees, for example 数值, and not a code.
    TClientDataSet types;
    types.AddFieldDef(u"F_ID"_s, ftString, 10);
    types.AddFieldDef(u"F_NAME"_s, ftString, 10);
    types.CreateDataSet();
    for (const QString& t : {u"数值"_s, u"文字"_s})
        types.AppendRecord({OleVariant(t), OleVariant(t)});
    dbcbVarType = f->AddLookup(u"变量类型"_s, u"dbcbVarType"_s, u"F_VARTYPE"_s, types);
    dbeLinkFieldName = f->AddEdit(u"对应字段"_s, u"dbeLinkFieldName"_s, u"F_LINKFIELDNAME"_s, 0);
    dbchkIsResult = f->AddCheck(u"是否返回值"_s, u"dbchkIsResult"_s, u"F_ISRESULT"_s);
    dbchkIsView = f->AddCheck(u"显示菜单"_s, u"dbchkIsView"_s, u"F_ISVIEW"_s);
    dbeRemark = f->AddEdit(u"备注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 200);
    cxgdMain->model()->setFooters({{u"F_FIELDDISPLAYNAME"_s, TGridFooter::Count, u"字段数:0"_s}});
    bbtnAdd->setText(u"新  增"_s);
    bbtnDelete->setText(u"删  除"_s);
    bbtnSave->setText(u"保 存"_s);
    bbtnRefresh->setText(u"刷  新"_s);
    // "删  除" on a row being typed drops the typing; only a row at rest is deleted.
    disconnect(bbtnDelete, &QPushButton::clicked, this, nullptr);
    // The disconnect above removes the clicked handlers the base class attached for this form;
    // leaving them would run two deletions for one click. In edit state the click cancels,
    // otherwise it goes to the inherited delete.
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] {
        if (Logic().Rows().State() == dsEdit)
            Logic().Rows().Cancel();
        else
            bbtnDeleteClick();
    });
    // The key is the server's and means nothing to the user.
    dbeID->setEnabled(false);
    resize(1000, 600);
    // Opening comes last, when the field editors, the footer and the replaced delete handler are
    // all in place.
    Open();
}

TCalMoneyParameterLisTForm::~TCalMoneyParameterLisTForm() = default;

// The key box is disabled, so a new row starts in the display name, the first field the user can
// fill.
QWidget* TCalMoneyParameterLisTForm::NewRowFocus() const
{
    return dbeFieldDisplayName;
}
