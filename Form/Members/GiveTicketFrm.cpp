/*
 * Edits one coupon record, held by m_logic, through plain boxes with no live binding between the
 * two. showRecord copies the record into the boxes and storeRecord copies the boxes back, so code
 * that lets the logic change the record has to store first and show afterwards, as edtClientIDExit
 * does. A caller presets card, name and phone with SetValue, leaving the card box looks the member
 * up, and OK stores and saves. The history grid reads a second dataset of the same logic object
 * and is queried only while its box is ticked.
 */
#include "GiveTicketFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "TicketRecord.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGiveTickeTForm::TGiveTickeTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GiveTicketForm"_s);
    setWindowTitle(u"赠券"_s);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int row = 0;
    // Puts a caption and its box into the next grid row. The row counter moves on after the box is
    // placed, so the order of the calls below is the order on screen.
    const auto line = [&](const QString& aCaption, QWidget* aBox) {
        g->addWidget(new QLabel(aCaption, this), row, 0);
        g->addWidget(aBox, row++, 1);
    };
    edtSNID = new QLineEdit(this);
    edtSNID->setReadOnly(true);
    line(u"消费券号"_s, edtSNID);
    cbbType = new QComboBox(this);
    line(u"类   型"_s, cbbType);
    edtMoney = new QLineEdit(this);
    line(u"金   额"_s, edtMoney);
    dtpStart = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpStart"_s, this);
    line(u"开始时间"_s, dtpStart);
    dtpEnd = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpEnd"_s, this);
    line(u"过期时间"_s, dtpEnd);
    edtClientID = new QLineEdit(this);
    line(u"受赠卡号"_s, edtClientID);
    edtName = new QLineEdit(this);
    line(u"姓   名"_s, edtName);
    edtPhone = new QLineEdit(this);
    line(u"联系电话"_s, edtPhone);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(200);
    line(u"备注"_s, edtRemark);
    root->addLayout(g);

    auto* buttons = new QHBoxLayout;
    chkShowHistory = new QCheckBox(u"显示赠券记录"_s, this);
    buttons->addWidget(chkShowHistory);
    buttons->addStretch(1);
    bbtnOk = new QPushButton(u"确定(&S)"_s, this);
    bbtnCancel = new QPushButton(u"取消(&R)"_s, this);
    for (QPushButton* b : {bbtnOk, bbtnCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    grdHistory = new TDataSetGrid(&m_logic.cdsHistory, this);
    grdHistory->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistory->model()->setColumns({{u"F_SNID"_s, u"消费券号"_s},
                                     {u"F_MONEY"_s, u"金额"_s},
                                     {u"F_CLIENTID"_s, u"卡号"_s},
                                     {u"F_NAME"_s, u"姓名"_s},
                                     {u"F_PHONE"_s, u"电话"_s},
                                     {u"F_STATE"_s, u"状态"_s}});
    root->addWidget(grdHistory, 1);

    m_logic.LoadTicketTypes();
    // An entry shows F_NAME and carries F_ID as its data. showRecord and storeRecord match on that
    // data, so two types with the same name stay apart.
    for (TClientDataSet& t = m_logic.cdsTicketType; t.Active() && !t.Eof(); t.Next())
        cbbType->addItem(t.FieldByName(u"F_NAME")->AsString(), t.FieldByName(u"F_ID")->AsString());
    // Qt selects the first entry when an empty combo box is filled. Setting -1 undoes that, so
    // F_TYPE is stored empty until the user picks a type.
    cbbType->setCurrentIndex(-1);

    resize(420, 560);
    // The history grid is hidden until asked for: the window is its boxes only.
    m_fullHeight = height();
    grdHistory->hide();
    resize(width(), m_fullHeight - 260);

    // These three boxes report the loss of focus to eventFilter, which starts the member lookup or
    // a new history query.
    for (QWidget* w : {static_cast<QWidget*>(edtClientID), static_cast<QWidget*>(edtName),
                       static_cast<QWidget*>(edtPhone)})
        w->installEventFilter(this);
    guardedConnect(bbtnOk, &QPushButton::clicked, this, [this] { bbtnOkClick(); });
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(chkShowHistory, &QCheckBox::toggled, this,
                   [this](bool aOn) { showHistory(aOn); });
}

void TGiveTickeTForm::SetValue(const QString& aClientId, const QString& aName,
                               const QString& aPhone)
{
    // The logic fills the record first, then the boxes follow from it, and the history comes last
    // because RefreshHistory takes its search values from the boxes.
    m_logic.SetValue(aClientId, aName, aPhone);
    showRecord();
    RefreshHistory();
}

void TGiveTickeTForm::showRecord()
{
    const TClientDataSet& t = m_logic.cdsTicket;
    const auto text = [&t](QStringView f) { return TTicketEditLogic::TextOf(t, f); };
    edtSNID->setText(text(u"F_SNID"));
    const TField* money = t.FindField(u"F_MONEY");
    // A missing field or a null amount leaves the box empty, so it can be told apart from an
    // amount of 0.00.
    edtMoney->setText(money && !money->IsNull() ? money->AsCurrency().toString(2) : QString());
    dtpStart->setDateTime(TTicketEditLogic::DateTimeOf(t, u"F_STARTDATE"));
    dtpEnd->setDateTime(TTicketEditLogic::DateTimeOf(t, u"F_ENDDATE"));
    // findData gives -1 for a type that is not in the list, which leaves the box without a
    // selection.
    cbbType->setCurrentIndex(cbbType->findData(text(u"F_TYPE")));
    edtClientID->setText(text(u"F_CLIENTID"));
    edtName->setText(text(u"F_NAME"));
    edtPhone->setText(text(u"F_PHONE"));
    edtRemark->setText(text(u"F_REMARK"));
}

// Copies the boxes into the current record without posting it. With the dataset closed it does
// nothing.
void TGiveTickeTForm::storeRecord()
{
    TClientDataSet& t = m_logic.cdsTicket;
    if (!t.Active())
        return;
    // Fields can be written only while the record is being inserted or edited, so a record at rest
    // is put into edit first and a new one is left in its insert.
    if (t.State() != dsInsert && t.State() != dsEdit)
        t.Edit();
    // Writes a field only when its text differs, so an untouched box does not mark the record as
    // changed. Emptied text becomes null, and a field the dataset lacks is skipped.
    const auto put = [&t](QStringView f, const QString& aText) {
        if (TField* field = t.FindField(f); field && field->AsString() != aText) {
            if (aText.isEmpty())
                field->Clear();
            else
                field->SetAsString(aText);
        }
    };
    put(u"F_TYPE", cbbType->currentData().toString());
    // Text that does not parse as an amount is passed over, and F_MONEY keeps the value it had.
    if (const std::optional<Currency> v = Currency::parse(edtMoney->text().trimmed()))
        t.FieldByName(u"F_MONEY")->SetAsCurrency(*v);
    t.FieldByName(u"F_STARTDATE")->SetAsDateTime(TDateTime::fromDateTime(dtpStart->dateTime()));
    t.FieldByName(u"F_ENDDATE")->SetAsDateTime(TDateTime::fromDateTime(dtpEnd->dateTime()));
    put(u"F_CLIENTID", edtClientID->text().trimmed());
    put(u"F_NAME", edtName->text().trimmed());
    put(u"F_PHONE", edtPhone->text().trimmed());
    put(u"F_REMARK", edtRemark->text().trimmed());
}

void TGiveTickeTForm::RefreshHistory()
{
    // Only while it is asked for: an unticked box sends no query.
    if (!chkShowHistory->isChecked())
        return;
    // Searches by what stands in the boxes, not by the record, so values typed but not yet stored
    // count as well.
    m_logic.LoadHistory(edtClientID->text(), edtName->text(), edtPhone->text());
    grdHistory->model()->refresh();
}

void TGiveTickeTForm::showHistory(bool aOn)
{
    grdHistory->setVisible(aOn);
    resize(width(), aOn ? m_fullHeight : m_fullHeight - 260);
    // The box already has its new state when toggled arrives, so ticking runs the query and
    // unticking returns at once.
    RefreshHistory();
}

void TGiveTickeTForm::edtClientIDExit()
{
    const QString card = edtClientID->text().trimmed();
    // An empty card means a guest without one, and nothing is looked up. QWidget::focusWidget
    // already names the child the focus is going to, so pressing Cancel does not bring up the
    // message about an unknown card.
    if (card.isEmpty() || focusWidget() == bbtnCancel)
        return;
    // showRecord below rewrites the boxes from the record. Without storing first, an amount, a
    // date or a remark typed so far would be lost.
    storeRecord();
    if (!m_logic.LookupMember(card)) {
        MsgBox(u"卡号不存在！"_s);
        edtClientID->setFocus();
        return;
    }
    showRecord();
    // The focus goes to the first thing still missing: the name, then the phone, and the type when
    // both are known.
    if (edtName->text().isEmpty())
        edtName->setFocus();
    else if (edtPhone->text().isEmpty())
        edtPhone->setFocus();
    else
        cbbType->setFocus();
    RefreshHistory();
}

bool TGiveTickeTForm::bbtnOkClick()
{
    // Save works on the record and does not see the boxes, so they are stored first.
    storeRecord();
    QString message;
    // NoType and Nothing leave the window open for another try. The other two results go on to
    // accept().
    switch (m_logic.Save(message)) {
    case TGiveTicketLogic::SaveStep::NoType:
        MsgBox(u"请选择类型！"_s);
        cbbType->setFocus();
        return false;
    case TGiveTicketLogic::SaveStep::Nothing:
        return false;
    case TGiveTicketLogic::SaveStep::Refused:
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        break;
    case TGiveTicketLogic::SaveStep::Saved:
        break;
    }
    accept();
    return true;
}

bool TGiveTickeTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The focus loss is only observed: the event still goes to the base class, so the line edit
    // finishes its own handling. Name and phone start a new history query only when they hold
    // text.
    if (aEvent->type() == QEvent::FocusOut) {
        runGuarded(u"TGiveTickeTForm"_s, [&] {
            if (aWatched == edtClientID)
                edtClientIDExit();
            else if ((aWatched == edtName || aWatched == edtPhone) && focusWidget() != bbtnCancel &&
                     !static_cast<QLineEdit*>(aWatched)->text().trimmed().isEmpty())
                RefreshHistory();
        });
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TGiveTickeTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter moves on like Tab. It is consumed here because QDialog would otherwise use it to press
    // a default button.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
