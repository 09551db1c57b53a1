/*
 * Builds the edit panel for one time point of the re-arrangement and ties each control to a field
 * of the selected row. Edits travel from a control's signal through setField, one field at a time;
 * showRow goes the other way and loads the controls from Logic. The check boxes are handled as a
 * group through m_flags, which pairs each box with its field, so loading and storing them need no
 * code per box.
 */
#include "AutoWorkerQueueTimeFrm.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "SharedLookups.h"
#include "Kiv.WorkerQueue.Arrange.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>

using namespace Qt::StringLiterals;

TAutoWorkerQueueTimeForm::TAutoWorkerQueueTimeForm(QWidget* parent)
    : TWorkerQueueTimeSetupForm(TWorkerQueueTimeSetupLogic::Kind::ArrangementTimes,
                                u"AutoWorkerQueueTimeForm"_s, u"自动整理时间设置"_s, parent)
{
    auto* form = new QFormLayout;
    edtName = new QLineEdit(pnlEdit);
    edtName->setObjectName(u"edtName"_s);
    tmeTime = new QTimeEdit(pnlEdit);
    tmeTime->setObjectName(u"tmeTime"_s);
    tmeTime->setDisplayFormat(u"HH:mm:ss"_s);
    cbbWorkerQueueType = new QComboBox(pnlEdit);
    cbbWorkerQueueType->setObjectName(u"cbbWorkerQueueType"_s);
    cbbWorkerQueueType->addItems(TWorkerQueueArrange::Modes());
    // Filling the combo box selects its first entry; -1 clears that, so no mode appears chosen
    // before a row is shown.
    cbbWorkerQueueType->setCurrentIndex(-1);
    cbbZeroClearing = new TCheckComboBox(pnlEdit);
    cbbZeroClearing->setObjectName(u"cbbZeroClearing"_s);
    // The cached headships, loaded at start-up.
    if (TClientDataSet* heads = CdsDataSet(&TCdsDSSM::cdsHeadShip); heads && heads->Active())
        FillCheckComboFromCds(cbbZeroClearing, heads);
    form->addRow(u"时间点名:"_s, edtName);
    form->addRow(u"时 间 点:"_s, tmeTime);
    form->addRow(u"整理方式:"_s, cbbWorkerQueueType);
    form->addRow(u"职务清零:"_s, cbbZeroClearing);
    m_editLayout->addLayout(form);
    // Takes the member pointer by reference, so one call creates the box, stores it in the member
    // and registers it in m_flags. A further option needs a call here and, to appear in the list,
    // a column in finish.
    auto check = [this](QCheckBox*& aBox, const QString& aName, const QString& aCaption,
                        const QString& aField) {
        aBox = new QCheckBox(aCaption, pnlEdit);
        aBox->setObjectName(aName);
        m_editLayout->addWidget(aBox);
        m_flags.push_back({aBox, aField});
    };
    check(chkIsClearAllRecord, u"chkIsClearAllRecord"_s, u"清除所有记录(动排有效)"_s,
          u"F_IsClearAllRecord"_s);
    check(chkIsBySchedule, u"chkIsBySchedule"_s, u"按班次整理"_s, u"F_IsBySchedule"_s);
    check(chkIsCheckSchedule, u"chkIsCheckSchedule"_s, u"班次校准"_s, u"F_IsCheckSchedule"_s);
    check(chkFilterOverTime, u"chkFilterOverTime"_s, u"过滤加班(合班有效)"_s,
          u"F_FILTEROVERTIME"_s);
    check(chkIsScheduleToDispose, u"chkIsScheduleToDispose"_s, u"班次同步到排班表"_s,
          u"F_ISScheduleToDispose"_s);
    check(chkIsTomorrow, u"chkIsTomorrow"_s, u"为第二天排(固定排)"_s, u"F_IsTomorrow"_s);
    m_firstEdit = edtName;

    // textEdited fires for typing only, so the setText in showRow does not come back here. The
    // signals of the time, mode and flag controls also fire when code changes their values, which
    // is why showRow raises m_showing.
    guardedConnect(edtName, &QLineEdit::textEdited, this,
                   [this](const QString& aText) { setField(u"F_NAME"_s, aText); });
    guardedConnect(tmeTime, &QTimeEdit::timeChanged, this, [this](const QTime& aTime) {
        setField(u"F_TIME"_s, TDateTime::fromTime(aTime));
    });
    guardedConnect(cbbWorkerQueueType, &QComboBox::currentTextChanged, this,
                   [this](const QString& aText) {
                       // An empty text, as when no entry is selected, is stored as null and not as
                       // an empty string.
                       setField(u"F_WORKERQUEUETYPE"_s,
                                aText.isEmpty() ? OleVariant() : OleVariant(aText));
                   });
    // Rebuilds the whole value on each change. With the first and third entries checked, their two
    // descriptions are joined in list order; the field thus holds descriptions, although its name
    // speaks of ids.
    guardedConnect(cbbZeroClearing, &TCheckComboBox::checkedChanged, this, [this] {
        QStringList names;
        for (int i = 0; i < cbbZeroClearing->ItemCount(); ++i)
            if (cbbZeroClearing->Checked(i))
                names << cbbZeroClearing->Description(i);
        setField(u"F_ZEROCLEARINGHEADSHIPIDS"_s, TWorkerQueueTimeSetupLogic::JoinNames(names));
    });
    // Connected after all boxes are registered. The field name is captured by value, so the
    // handler does not depend on the loop variable.
    for (const Flag& f : std::as_const(m_flags))
        guardedConnect(f.box, &QCheckBox::toggled, this, [this, field = f.field](bool aOn) {
            setField(field, aOn ? 1 : 0);
        });

    // Comes last because showRow uses every control and m_flags, and so must not run before they
    // are set up.
    finish({{u"F_ID"_s, u"编号"_s},
            {u"F_NAME"_s, u"时间点名"_s},
            {u"F_TIME"_s, u"时间"_s},
            {u"F_SHOPID"_s, u"店号"_s},
            {u"F_IsClearAllRecord"_s, u"清除所有记录"_s, {}, true},
            {u"F_IsBySchedule"_s, u"根据班次整理"_s, {}, true},
            {u"F_IsCheckSchedule"_s, u"班次校准"_s, {}, true},
            {u"F_ZEROCLEARINGHEADSHIPIDS"_s, u"清零职务"_s},
            {u"F_WORKERQUEUETYPE"_s, u"整理方式"_s},
            {u"F_FILTEROVERTIME"_s, u"过滤加班"_s, {}, true},
            {u"F_ISScheduleToDispose"_s, u"班次同步到排班表"_s, {}, true},
            {u"F_IsTomorrow"_s, u"为第二天排"_s, {}, true}});
}

// Loads the row with the given key into the controls. An empty key disables the panel, but the
// controls are still set from whatever Logic returns for it.
void TAutoWorkerQueueTimeForm::showRow(const QString& aId)
{
    // Marks the time during which change signals come from loading and not from the user. It has
    // to be raised before the first control is set and lowered after the last.
    m_showing = true;
    pnlEdit->setEnabled(!aId.isEmpty());
    edtName->setText(Logic.Field(aId, u"F_NAME"_s).toString());
    const OleVariant time = Logic.Field(aId, u"F_TIME"_s);
    // A null time is shown as 00:00:00.
    tmeTime->setTime(time.isNull() ? QTime(0, 0) : time.toDateTime().time());
    // A mode that is not in the list gives index -1, so the box shows no selection instead of
    // keeping the previous row's.
    cbbWorkerQueueType->setCurrentIndex(
        cbbWorkerQueueType->findText(Logic.Field(aId, u"F_WORKERQUEUETYPE"_s).toString()));
    const QStringList zeroed =
        TWorkerQueueTimeSetupLogic::SplitNames(Logic.Field(aId, u"F_ZEROCLEARINGHEADSHIPIDS"_s)
                                                   .toString());
    // Sets every entry, checked or not, so nothing is left over from the row shown before.
    for (int i = 0; i < cbbZeroClearing->ItemCount(); ++i)
        cbbZeroClearing->SetChecked(i, zeroed.contains(cbbZeroClearing->Description(i)));
    for (const Flag& f : std::as_const(m_flags)) {
        const OleVariant v = Logic.Field(aId, f.field);
        // Only the value 1 checks the box; null and any other number leave it clear.
        f.box->setChecked(!v.isNull() && v.toInt() == 1);
    }
    m_showing = false;
}
