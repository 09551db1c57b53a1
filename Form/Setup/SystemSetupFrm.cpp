/*
 * Builds the SMS settings form from the field table in TSmsSettingsLogic, which gives each field
 * its tab, caption, kind of control and governing switch. build creates the controls and records
 * them by name in m_controls; the other methods find them there. fill puts loaded values into them
 * and States collects them again, both as a map keyed by control name, for m_logic to load and
 * save. The order is fixed: the ticket flag, then build, then fill. Number edits are checked when
 * they lose the focus, and m_checking keeps that check quiet while an error message is open.
 */
#include "SystemSetupFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RecordForms.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Uses the programFolder service when one is set and otherwise the folder of the executable.
QString systemSetupFolder()
{
    return windowServices().programFolder ? windowServices().programFolder()
                                          : QCoreApplication::applicationDirPath();
}

// These kinds share a plain line edit that build makes narrow and puts under the check on leaving.
// A new number kind has to be added here to get both.
bool systemSetupIsNumberForm(TSmsFieldForm aForm)
{
    return aForm == TSmsFieldForm::Integer || aForm == TSmsFieldForm::NotComeDays ||
           aForm == TSmsFieldForm::Minutes || aForm == TSmsFieldForm::CardDigits;
}

// A caption "提前…天发送短信" is shown as the words before and after the edit.
std::pair<QString, QString> systemSetupCaptionParts(const QString& aCaption)
{
    // Looks for the single character U+2026, not three dots. In "提前…天发送短信" it is at 2, giving "提前"
    // and "天发送短信". A caption without it comes back whole as the first part, with the second empty.
    const qsizetype at = aCaption.indexOf(u'…');
    if (at < 0)
        return {aCaption, {}};
    return {aCaption.left(at), aCaption.mid(at + 1)};
}

// Display, fill and States share this format. If they differed, a time written by States could not
// be read back by fill.
constexpr auto kSystemSetupTimeFormat = "HH:mm:ss";

} // namespace

TSystemSetupForm::TSystemSetupForm(QWidget* parent)
    : TBaseForm(parent), m_logic(systemSetupFolder())
{
    setObjectName(u"SystemSetupForm"_s);
    setWindowTitle(u"短信设置"_s);
    // Set before build and fill, since both use it to leave out the gift ticket controls.
    m_withTickets = gSystemParameter.IsWithTicketBrowse;
    build();
    fill(m_logic.Load());
    resize(900, 600);
    if (QWidget* first = m_controls.value(TSmsSettingsLogic::Fields().first().control))
        first->setFocus();
}

// Walks the field table once, so the order of the table is the order on screen. Each field's tab
// number is an index into Tabs(). To be called once, as it sets the form's own layout.
void TSystemSetupForm::build()
{
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(u"pcMain"_s);
    QList<QVBoxLayout*> pages;
    for (const QString& tab : TSmsSettingsLogic::Tabs()) {
        auto* scroll = new QScrollArea(pcMain);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget(scroll);
        auto* v = new QVBoxLayout(page);
        scroll->setWidget(page);
        pcMain->addTab(scroll, tab);
        pages << v;
    }
    QHBoxLayout* row = nullptr;
    QList<std::pair<QHBoxLayout*, bool>> rows; // each row, and whether a control of it stretches
    int rowTab = -1;
    TSmsFieldForm previous = TSmsFieldForm::Switch;
    for (const TSmsField& f : TSmsSettingsLogic::Fields()) {
        // The layout was installed on the page, so its parent widget is that page, and the
        // controls are created as the page's children.
        QWidget* page = pages[f.tab]->parentWidget();
        const bool shortField = f.form == TSmsFieldForm::Text || systemSetupIsNumberForm(f.form) ||
                                f.form == TSmsFieldForm::SendTime;
        // Decides where a row begins. A switch, memo or radio pair always starts one; a short edit
        // after a switch joins the switch's row, but after a template, memo or radio pair it
        // starts its own. rowTab begins at -1, so the first field always opens a row and row is
        // never null below.
        const bool newRow = rowTab != f.tab || f.form == TSmsFieldForm::Switch ||
                            f.form == TSmsFieldForm::Memo || f.form == TSmsFieldForm::AllUsers ||
                            (shortField && (previous == TSmsFieldForm::Template ||
                                            previous == TSmsFieldForm::Memo ||
                                            previous == TSmsFieldForm::AllUsers));
        if (newRow) {
            row = new QHBoxLayout;
            pages[f.tab]->addLayout(row);
            // The row being filled is the last entry, which is why the wide controls below mark
            // rows.last().
            rows.append({row, false});
            rowTab = f.tab;
        }
        previous = f.form;
        const auto [before, after] = systemSetupCaptionParts(f.caption);
        QWidget* control = nullptr;
        QLabel* label = nullptr;
        switch (f.form) {
        case TSmsFieldForm::Switch: {
            auto* box = new QCheckBox(f.caption, page);
            const QString name = f.control;
            // clicked comes from the user only, not from setChecked. That is why fill calls
            // switchClicked itself. The name is copied because the handler outlives the loop.
            connect(box, &QCheckBox::clicked, this, [this, name] { switchClicked(name); });
            control = box;
            row->addWidget(box);
            break;
        }
        // Two buttons stand for one yes/no field, and rbAllUser carries its value and name. They
        // exclude each other because they have the same parent. Both are single members, so the
        // table can hold only one field of this kind.
        case TSmsFieldForm::AllUsers: {
            rbCurUser = new QRadioButton(u"当前收银员"_s, page);
            rbCurUser->setObjectName(u"rbCurUser"_s);
            rbAllUser = new QRadioButton(u"全部营业额"_s, page);
            connect(rbCurUser, &QRadioButton::clicked, this, &TSystemSetupForm::rbCurUserClick);
            connect(rbAllUser, &QRadioButton::clicked, this, &TSystemSetupForm::rbAllUserClick);
            row->addWidget(rbCurUser);
            row->addWidget(rbAllUser);
            control = rbAllUser;
            break;
        }
        case TSmsFieldForm::Memo: {
            label = new QLabel(f.caption, page);
            auto* memo = new QPlainTextEdit(page);
            // Room for three lines and a margin: with a line spacing of 16 the height is 3 * 16 +
            // 12 = 60.
            memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
            memo->setTabChangesFocus(true);
            row->addWidget(label);
            row->addWidget(memo, 1);
            rows.last().second = true;
            control = memo;
            break;
        }
        case TSmsFieldForm::SendTime: {
            auto* time = new QTimeEdit(page);
            time->setDisplayFormat(QString::fromLatin1(kSystemSetupTimeFormat));
            label = new QLabel(before, page);
            row->addWidget(label);
            row->addWidget(time);
            control = time;
            break;
        }
        default: {
            auto* edit = new QLineEdit(page);
            if (!before.isEmpty()) {
                label = new QLabel(before, page);
                row->addWidget(label);
            }
            if (systemSetupIsNumberForm(f.form)) {
                edit->setMaximumWidth(70);
                // Three characters allow values up to 999. The other number kinds get no length
                // limit here.
                if (f.form == TSmsFieldForm::NotComeDays || f.form == TSmsFieldForm::Minutes)
                    edit->setMaxLength(3);
                // Only number edits get the filter here, so leaving an ordinary text edit does not
                // start the number check.
                edit->installEventFilter(this);
            }
            if (f.control == u"edtBossMoveTel"_s)
                edit->setToolTip(u"多个手机号码请用分号隔开! "_s);
            else if (f.control == u"edtHandleIdeaMsg"_s)
                edit->setToolTip(u"替换字段：[卡号][姓名][电话][手机][投诉内容][时间]"_s);
            else if (f.control == u"edtGiveTicketMsg"_s)
                edit->setToolTip(u"替换字段：[金额][开始时间][结束时间][卡号][姓名][联系电话]"_s);
            // A wide edit takes the free width of its row. The row is marked so that the loop at
            // the end adds no stretch, which would share that width.
            const bool wide = f.form == TSmsFieldForm::Template || f.control == u"leVCode"_s;
            row->addWidget(edit, wide ? 1 : 0);
            if (wide)
                rows.last().second = true;
            if (!after.isEmpty())
                row->addWidget(new QLabel(after, page));
            control = edit;
            break;
        }
        }
        if (f.control == u"cbIsCustomMsgByHandOver"_s)
            control->setToolTip(u"请到自定义设置里面设置短信内容"_s);
        control->setObjectName(f.control);
        m_controls.insert(f.control, control);
        // Without tickets the control is still created and registered, only hidden, so lookups by
        // name keep working for it.
        if (TSmsSettingsLogic::IsGiftTicketControl(f.control) && !m_withTickets) {
            control->hide();
            if (label)
                label->hide();
        }
        if (label && f.control == u"edtGiveTicketMsg"_s)
            label->setObjectName(u"lblGiveTicket"_s);
    }
    // Rows of short controls keep them at their own width, on the left.
    for (const auto& [layout, stretches] : rows)
        if (!stretches)
            layout->addStretch(1);
    for (QVBoxLayout* v : pages)
        v->addStretch(1);
    // The loop registers rbAllUser for the pair, so the other button is added by hand to be found
    // by name too.
    m_controls.insert(u"rbCurUser"_s, rbCurUser);

    bbtnSaveSMSSetup = new QPushButton(u"保存(&S)"_s, this);
    bbtnSaveSMSSetup->setObjectName(u"bbtnSave"_s);
    // Keeps Enter, pressed in one of the edits, from pressing this button; the return button is
    // set the same way.
    bbtnSaveSMSSetup->setAutoDefault(false);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    bbtnReturn->setAutoDefault(false);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSaveSMSSetup);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addWidget(pcMain, 1);
    root->addLayout(buttons);
    guardedConnect(bbtnSaveSMSSetup, &QPushButton::clicked, this,
                   &TSystemSetupForm::bbtnSaveSMSSetupClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
}

// Sets the values first and runs the switches afterwards. The order matters: a switch that is off
// sets its send time back to 00:00:00, so a loaded 09:30:00 does not stay, and a value set later
// would undo that.
void TSystemSetupForm::fill(const QVariantMap& aStates)
{
    for (const TSmsField& f : TSmsSettingsLogic::Fields()) {
        QWidget* c = m_controls.value(f.control);
        // Hidden ticket controls keep their initial state, as the loaded values are not put into
        // them.
        if (!c || (TSmsSettingsLogic::IsGiftTicketControl(f.control) && !m_withTickets))
            continue;
        // A name missing from the map gives an invalid value, which reads as unchecked, as empty
        // text or as 00:00:00.
        const QVariant v = aStates.value(f.control);
        if (auto* box = qobject_cast<QCheckBox*>(c))
            box->setChecked(v.toBool());
        else if (f.form == TSmsFieldForm::AllUsers)
            (v.toBool() ? rbAllUser : rbCurUser)->setChecked(true);
        else if (auto* time = qobject_cast<QTimeEdit*>(c))
            time->setTime(
                v.toString().isEmpty()
                    ? QTime(0, 0)
                    : QTime::fromString(v.toString(), QString::fromLatin1(kSystemSetupTimeFormat)));
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(c))
            memo->setPlainText(v.toString());
        else if (auto* edit = qobject_cast<QLineEdit*>(c))
            edit->setText(v.toString());
    }
    // Setting a switch runs its click: the edits it governs follow it.
    for (const TSmsField& f : TSmsSettingsLogic::Fields())
        if (f.form == TSmsFieldForm::Switch)
            switchClicked(f.control);
}

// The reverse of fill, with the same names and the same tests of the control's kind. Hidden and
// disabled controls are included; Save is given m_withTickets beside the map.
QVariantMap TSystemSetupForm::States() const
{
    QVariantMap states;
    for (const TSmsField& f : TSmsSettingsLogic::Fields()) {
        QWidget* c = m_controls.value(f.control);
        if (auto* box = qobject_cast<QCheckBox*>(c))
            states[f.control] = box->isChecked();
        else if (f.form == TSmsFieldForm::AllUsers)
            states[f.control] = rbAllUser->isChecked();
        else if (auto* time = qobject_cast<QTimeEdit*>(c))
            states[f.control] = time->time().toString(QString::fromLatin1(kSystemSetupTimeFormat));
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(c))
            states[f.control] = memo->toPlainText();
        else if (auto* edit = qobject_cast<QLineEdit*>(c))
            states[f.control] = edit->text();
    }
    return states;
}

// Enables or disables the fields that name this switch as their enabler. It does not go further: a
// governed field that is itself a switch does not pass the change on. A name that is not a check
// box is ignored.
void TSystemSetupForm::switchClicked(const QString& aSwitch)
{
    auto* box = qobject_cast<QCheckBox*>(m_controls.value(aSwitch));
    if (!box)
        return;
    for (const TSmsField& f : TSmsSettingsLogic::Fields()) {
        if (f.enabler != aSwitch)
            continue;
        QWidget* c = m_controls.value(f.control);
        c->setEnabled(box->isChecked());
        // Unchecking a send time clears it: it is saved empty, which turns the job off.
        if (auto* time = qobject_cast<QTimeEdit*>(c); time && !box->isChecked())
            time->setTime(QTime(0, 0));
    }
}

// Passes the text now in the edit, typed changes included, through the logic and puts the result
// back. It runs on a user's click only, so fill does not rewrite a loaded message. The table must
// hold a line edit named edtHandOverMsg, as the cast result is used without a test.
void TSystemSetupForm::rbAllUserClick()
{
    auto* edit = qobject_cast<QLineEdit*>(m_controls.value(u"edtHandOverMsg"_s));
    edit->setText(TSmsSettingsLogic::HandOverForAllUsers(edit->text()));
}

void TSystemSetupForm::rbCurUserClick()
{
    auto* edit = qobject_cast<QLineEdit*>(m_controls.value(u"edtHandOverMsg"_s));
    edit->setText(TSmsSettingsLogic::HandOverForCurrentUser(edit->text()));
}

// Returns false only when the text is refused. Otherwise CheckNumberOnExit gives the text to keep,
// which may differ from what was typed.
bool TSystemSetupForm::checkNumberEdit(QWidget* aEdit)
{
    auto* edit = qobject_cast<QLineEdit*>(aEdit);
    if (!edit || m_checking)
        return true;
    const std::optional<QString> text =
        TSmsSettingsLogic::CheckNumberOnExit(edit->objectName(), edit->text());
    if (text) {
        // Written only when it differs, because setText would clear the undo history and move the
        // cursor for nothing.
        if (*text != edit->text())
            edit->setText(*text);
        return true;
    }
    // The message box takes the focus, which can bring another FocusOut to this check. The flag
    // makes that one return early, so a second message does not open on top of the first.
    m_checking = true;
    MsgBox(TSmsSettingsLogic::NotIntegerText(), msgBoxCaption(), MB::ICONERROR);
    edit->setFocus();
    edit->selectAll();
    m_checking = false;
    return false;
}

// Checks and then hands the event to the base class whatever the result. The refusal works by
// putting the focus back, not by stopping the event.
bool TSystemSetupForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut && aWatched->isWidgetType())
        checkNumberEdit(static_cast<QWidget*>(aWatched));
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Save answers in two ways: invalid names the control whose value was refused, and the returned
// text is the message. Both empty means saved; a text without a name is a failure that belongs to
// no single control.
void TSystemSetupForm::bbtnSaveSMSSetupClick()
{
    bbtnSaveSMSSetup->setEnabled(false);
    QString invalid;
    const QString failure = m_logic.Save(States(), m_withTickets, &invalid);
    bbtnSaveSMSSetup->setEnabled(true);
    if (!invalid.isEmpty()) {
        // Set for the same reason as in checkNumberEdit: a focus change caused by this message
        // must not open another.
        m_checking = true;
        MsgBox(failure, msgBoxCaption(), MB::ICONERROR);
        m_checking = false;
        if (QWidget* c = m_controls.value(invalid)) {
            // Brings the control's tab to the front before focusing it, since it may be on a page
            // that is not shown. The test looks through all levels, because the control lies
            // inside the page within the scroll area.
            for (int i = 0; i < pcMain->count(); ++i)
                if (pcMain->widget(i)->isAncestorOf(c))
                    pcMain->setCurrentIndex(i);
            c->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(c))
                edit->selectAll();
        }
        return;
    }
    if (!failure.isEmpty()) {
        MsgBox(failure, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
}
