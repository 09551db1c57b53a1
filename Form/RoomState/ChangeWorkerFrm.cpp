#include "ChangeWorkerFrm.h"

#include "RoomStateBoardLogic.h"

#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RadioGroup.h"
#include "SharedLookups.h"
#include "proxies/RoomRuleClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString cwfText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// The names of the board's headships in list order, with their ids.
QList<std::pair<QString, QString>> cwfHeadShips(const TDispatchBoardLink& b)
{
    QList<std::pair<QString, QString>> out;
    if (!b.Logic || !b.Logic->cdsHeadShipTmp.Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(&b.Logic->cdsHeadShipTmp, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out.append({cwfText(walk, u"F_ID"), cwfText(walk, u"F_NAME")});
    return out;
}

const QString kRecordCaption = u"退钟记录 "_s;

} // namespace

TChangeWorkerForm::TChangeWorkerForm(QWidget* parent) : TBaseForm(parent)
{
    SetEnterMovesFocus(true);
    setObjectName(u"ChangeWorkerForm"_s);
    setWindowTitle(u"换员工"_s);
    SetOriginCaption(windowTitle());
    auto* grid = new QGridLayout(this);

    rgHeadShipByChangeWorker = new TRadioGroup(u"职务"_s, 4, this);
    rgHeadShipByChangeWorker->setObjectName(u"rgHeadShipByChangeWorker"_s);
    grid->addWidget(rgHeadShipByChangeWorker, 0, 0, 1, 4);

    grid->addWidget(new QLabel(u"退钟员工"_s, this), 1, 0);
    edtReturnWorkerID = new QLineEdit(this);
    edtReturnWorkerID->setObjectName(u"edtReturnWorkerID"_s);
    grid->addWidget(edtReturnWorkerID, 1, 1);
    cbPunish = new QCheckBox(u"罚钟"_s, this);
    cbPunish->setObjectName(u"cbPunish"_s);
    grid->addWidget(cbPunish, 1, 2);

    grid->addWidget(new QLabel(u"上钟员工"_s, this), 2, 0);
    edtReplaceWorkerID = new QComboBox(this);
    edtReplaceWorkerID->setObjectName(u"edtReplaceWorkerID"_s);
    edtReplaceWorkerID->setEditable(true);
    edtReplaceWorkerID->addItems({u"男"_s, u"女"_s, u"随意"_s});
    edtReplaceWorkerID->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(edtReplaceWorkerID, 2, 1);
    cbReplaceWorkerIsNamed = new QCheckBox(u"指定"_s, this);
    cbReplaceWorkerIsNamed->setObjectName(u"cbReplaceWorkerIsNamed"_s);
    grid->addWidget(cbReplaceWorkerIsNamed, 2, 2);

    rgWorkerByChangeWorker = new TRadioGroup(u"按排钟选择上钟员工"_s, 3, this);
    rgWorkerByChangeWorker->setObjectName(u"rgWorkerByChangeWorker"_s);
    rgWorkerByChangeWorker->SetItems({u"女"_s, u"男"_s, u"随意"_s});
    grid->addWidget(rgWorkerByChangeWorker, 3, 0, 1, 4);

    lblChangeWorkerList = new QLabel(kRecordCaption, this);
    lblChangeWorkerList->setObjectName(u"lblChangeWorkerList"_s);
    lblChangeWorkerList->setWordWrap(true);
    grid->addWidget(lblChangeWorkerList, 4, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbtnOK = new QPushButton(u"确认(&O)"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    bbtnOK->setAutoDefault(false);
    bbtnCancel = new QPushButton(u"取消(&Q)"_s, this);
    bbtnCancel->setObjectName(u"bbtnCancel"_s);
    bbtnCancel->setAutoDefault(false);
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnCancel);
    grid->addLayout(buttons, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    guardedConnect(rgWorkerByChangeWorker, &TRadioGroup::clicked, this,
                   &TChangeWorkerForm::rgWorkerByChangeWorkerClick);
    guardedConnect(bbtnOK, &QPushButton::clicked, this, &TChangeWorkerForm::bbtnOKClick);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
}

QString TChangeWorkerForm::ReturnWorkerID() const
{
    return edtReturnWorkerID->text();
}

void TChangeWorkerForm::SetReturnWorkerID(const QString& aNumber)
{
    edtReturnWorkerID->setText(aNumber);
}

QString TChangeWorkerForm::HeadShipID() const
{
    return headShipIdOfName(board(), rgHeadShipByChangeWorker->ItemText());
}

void TChangeWorkerForm::SetHeadShipID(const QString& aID)
{
    const QList<std::pair<QString, QString>> heads = cwfHeadShips(board());
    int index = -1;
    for (int i = 0; i < heads.size(); ++i)
        if (heads[i].first == aID.trimmed())
            index = rgHeadShipByChangeWorker->Items().indexOf(heads[i].second);
    rgHeadShipByChangeWorker->SetItemIndex(index);
}

void TChangeWorkerForm::Prepare(const QString& aReturnNumber, const QString& aHeadShipID)
{
    QStringList names;
    for (const auto& h : cwfHeadShips(board()))
        names << h.second;
    rgHeadShipByChangeWorker->SetItems(names);
    rgWorkerByChangeWorker->SetItemIndex(-1);
    edtReplaceWorkerID->setCurrentText(QString());
    lblChangeWorkerList->setText(kRecordCaption);
    edtReturnWorkerID->setText(aReturnNumber);
    SetHeadShipID(aHeadShipID);
    // The returned technician is usually given; the cashier types the replacement.
    if (aReturnNumber.isEmpty())
        edtReturnWorkerID->setFocus();
    else
        edtReplaceWorkerID->setFocus();
}

TDispatchBoardLink TChangeWorkerForm::board() const
{
    return Board ? Board() : TDispatchBoardLink::FilterBoard(parentWidget());
}

QString TChangeWorkerForm::headShipIdOfName(const TDispatchBoardLink& aBoard,
                                            const QString& aName) const
{
    if (aName.isEmpty())
        return {};
    for (const auto& h : cwfHeadShips(aBoard))
        if (h.second == aName)
            return h.first;
    return {};
}

TChangeWorkerSources TChangeWorkerForm::sources(const TDispatchBoardLink& b) const
{
    TChangeWorkerSources s;
    s.ShopId = b.CurShopId;
    s.IsDynamicQueue = gShopWorkerQueueParameter.WorkerQueueType == 1;
    if (b.Logic) {
        s.Lines = &b.Logic->cdsVConsumeStateTmp;
        s.NotFinished = &b.Logic->cdsWQSTATISTICSNOTFINISHED;
        s.DynamicQueue = &b.Logic->cdsWorkerQueueByDynamic;
        s.FixedQueue = &b.Logic->cdsVWorkerQueueClone;
        s.Select = &b.Logic->cdsSelectWorker;
    }
    return s;
}

void TChangeWorkerForm::rgWorkerByChangeWorkerClick()
{
    const TDispatchBoardLink b = board();
    const QString headship = headShipIdOfName(b, rgHeadShipByChangeWorker->ItemText());
    if (headship.isEmpty())
        return;
    const TReplacementPick pick = TChangeWorkerLogic::PickReplacementWorker(
        sources(b), edtReturnWorkerID->text().trimmed(), headship,
        rgWorkerByChangeWorker->ItemText());
    if (!pick.Message.isEmpty()) {
        edtReplaceWorkerID->setCurrentText(QString());
        MsgBox(pick.Message, MB::ICONINFORMATION);
        return;
    }
    lblChangeWorkerList->setText(kRecordCaption + pick.Record);
    edtReplaceWorkerID->setCurrentText(pick.Replacement);
    if (b.DrawGrid)
        b.DrawGrid();
}

void TChangeWorkerForm::bbtnOKClick()
{
    const QString returned = edtReturnWorkerID->text().trimmed();
    const QString replace = edtReplaceWorkerID->currentText().trimmed();
    if (returned.isEmpty()) {
        MsgBox(u"请您输入退钟员工！"_s, MB::ICONINFORMATION);
        edtReturnWorkerID->clear();
        edtReturnWorkerID->setFocus();
        return;
    }
    if (replace.isEmpty()) {
        MsgBox(u"请您输入上钟员工！"_s, MB::ICONINFORMATION);
        edtReplaceWorkerID->setCurrentText(QString());
        edtReplaceWorkerID->setFocus();
        return;
    }
    if (MsgBox(TChangeWorkerLogic::ConfirmText(returned, replace), msgBoxCaption(),
               MB::YESNO | MB::ICONWARNING) != IDYES)
        return;
    const TDispatchBoardLink b = board();
    TChangeClockRequest r;
    r.ReturnArchivesId = GetArchivesIDByWorkerID(returned);
    r.ReturnNumber = returned;
    r.ReplaceText = replace;
    // A placeholder has no technician yet: the server is given the sex alone.
    const bool placeholder = replace == u"男"_s || replace == u"女"_s || replace == u"随意"_s;
    r.ReplaceArchivesId = placeholder ? QString() : GetArchivesIDByWorkerID(replace);
    r.Named = cbReplaceWorkerIsNamed->isChecked() ? u"1"_s : u"0"_s;
    r.Punish = cbPunish->isChecked() ? u"1"_s : u"0"_s;
    r.HeadShipId = headShipIdOfName(b, rgHeadShipByChangeWorker->ItemText());
    if (TChangeWorkerLogic::ChangeClockWorker(sources(b), r))
        accept();
}


bool OpenChangeWorkerForm(QWidget* aOwner, const TDispatchBoardLink& aBoard,
                          const QString& aReturnNumber, const QString& aHeadShipID,
                          const std::function<void(bool)>& aPauseRefresh,
                          const std::function<int(QDialog&)>& aExec)
{
    if (!aBoard.Logic || !aBoard.Logic->cdsHeadShipTmp.Active() ||
        aBoard.Logic->cdsHeadShipTmp.IsEmpty()) {
        MsgBox(u"您没有设置基础信息[职务]，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    std::unique_ptr<QWidget> w(TFormRegistry::Create<TChangeWorkerForm>(aOwner));
    auto* form = qobject_cast<TChangeWorkerForm*>(w.get());
    if (!form)
        return false;
    form->Board = [aBoard] { return aBoard; };
    form->Prepare(aReturnNumber, aHeadShipID);
    if (aPauseRefresh)
        aPauseRefresh(true);
    int result = QDialog::Rejected;
    {
        // The refresh comes back however the dialog ends.
        struct Resume
        {
            const std::function<void(bool)>& pause;
            ~Resume()
            {
                if (pause)
                    pause(false);
            }
        } resume{aPauseRefresh};
        result = aExec ? aExec(*form) : form->exec();
    }
    if (result != QDialog::Accepted)
        return false;
    try {
        TRoomRuleClient().AsyncNotifyGenerateRoom(aBoard.CurShopId);
    } catch (const std::exception&) {
        // The change is made; the other boards catch up at their next refresh.
    }
    return true;
}
