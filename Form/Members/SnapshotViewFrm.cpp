/*
 * Shows a list's rows beside the server record behind the selected one. SetData hands over rows,
 * columns, kind and key field; from then on a change of the current row runs ShowCurrentRecord,
 * which reads the key, queries the server and rebuilds the form on the right. Install registers
 * two callbacks that open the window for other parts of the program, so it has to run before they
 * are used.
 */
#include "SnapshotViewFrm.h"

#include "CheckoutGateway.h"

#include "MoneyLogTab.h"
#include "SnapshotViewLogic.h"

#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TSnapshotViewForm::TSnapshotViewForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TSnapshotViewForm"_s);
    setWindowTitle(u"青鸾瞭望"_s);
    resize(1100, 640);
    auto* root = new QVBoxLayout(this);
    lblSource = new QLabel(this);
    lblSource->setObjectName(u"lblSource"_s);
    root->addWidget(lblSource);

    auto* split = new QSplitter(Qt::Horizontal, this);
    grdRows = new TDataSetGrid(&cdsRows, split);
    grdRows->setObjectName(u"grdRows"_s);
    split->addWidget(grdRows);

    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* infoBox = new QGroupBox(u"单子数据"_s, right);
    auto* scroll = new QScrollArea(infoBox);
    // Lets the form fill the scroll area's width and scroll only when the record is longer than
    // the box.
    scroll->setWidgetResizable(true);
    auto* infoPanel = new QWidget(scroll);
    flInfo = new QFormLayout(infoPanel);
    scroll->setWidget(infoPanel);
    auto* infoLayout = new QVBoxLayout(infoBox);
    infoLayout->addWidget(scroll);
    rightLayout->addWidget(infoBox, 1);
    auto* photoBox = new QGroupBox(u"抓拍照片"_s, right);
    auto* photoLayout = new QVBoxLayout(photoBox);
    // The pictures are taken and kept by the camera task of the monitoring station, which
    // this station does not reach; the record above is what the server holds.
    lblPhotos = new QLabel(u"本站未接入抓拍摄像机，没有可查看的照片"_s, photoBox);
    lblPhotos->setObjectName(u"lblPhotos"_s);
    lblPhotos->setAlignment(Qt::AlignCenter);
    photoLayout->addWidget(lblPhotos);
    rightLayout->addWidget(photoBox);
    split->addWidget(right);
    // Spare width is shared 3 to 2 between the list and the record.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    root->addWidget(split, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto* btnClose = new QPushButton(u"关闭(&C)"_s, this);
    bar->addWidget(btnClose);
    root->addLayout(bar);
    guardedConnect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

QString TSnapshotViewForm::SourceCaption(int aSourceKind)
{
    static const QStringList kSources{u"营业流水报表"_s, u"转卡换卡"_s, u"充值管理"_s,
                                      u"挂账管理"_s,     u"积分兑换"_s, u"改单删单"_s,
                                      u"会员修改"_s};
    // Kinds count from 1: 3 reads index 2 and gives "来源:充值管理", while 0 and 8 give an empty text.
    if (aSourceKind < 1 || aSourceKind > kSources.size())
        return {};
    return u"来源:"_s + kSources.at(aSourceKind - 1);
}

const QStringList& TSnapshotViewForm::HiddenFields()
{
    static const QStringList kHidden{
        u"F_TRANSMITGROUP"_s, u"F_LASTDATE"_s,        u"F_ISCHECKED"_s, u"F_ISDATAUPLOAD"_s,
        u"F_CONSUMEID"_s,     u"F_CONSUMEWORKERID"_s, u"F_IsUpload"_s,  u"F_PLATFORMTYPE"_s,
        u"F_OLDROOMID"_s,     u"F_OLDRECEIVEID"_s,    u"F_TABLENAME"_s, u"F_AUTOID"_s};
    return kHidden;
}

void TSnapshotViewForm::SetData(TClientDataSet& aRows, const TDataSetGrid& aGrid, int aSourceKind,
                                const QString& aKeyField)
{
    // Kind and key field are stored before the selection is touched, because setCurrentIndex below
    // can already run ShowCurrentRecord, which reads both.
    m_kind = aSourceKind;
    m_keyField = aKeyField;
    cdsRows.CloneCursor(&aRows, false);
    grdRows->model()->setColumns(aGrid.model()->columns());
    grdRows->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdRows);
    lblSource->setText(SourceCaption(aSourceKind));
    // SetData may run again on the same selection model; without this, a row change would then
    // query the server once more for each earlier call.
    disconnect(grdRows->view()->selectionModel(), nullptr, this, nullptr);
    connect(grdRows->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowCurrentRecord(); });
    if (grdRows->model()->rowCount() > 0)
        grdRows->view()->setCurrentIndex(grdRows->model()->index(0, 0));
    // Needed for an empty list, where no row change is signalled: it clears what an earlier record
    // left in the form.
    ShowCurrentRecord();
}

void TSnapshotViewForm::ShowCurrentRecord()
{
    // removeRow also deletes the row's widgets, so the labels of the last record do not pile up.
    // Emptying comes first, so the early returns below leave no stale record on view.
    while (flInfo->rowCount() > 0)
        flInfo->removeRow(0);
    // gotoCurrentRow has to succeed before the key is read, since the field is read from the
    // dataset's record, not from the grid's selection.
    if (!cdsRows.Active() || cdsRows.IsEmpty() || !grdRows->gotoCurrentRow())
        return;
    const TField* keyField = cdsRows.FindField(m_keyField);
    const QString key = keyField ? keyField->AsString().trimmed() : QString();
    if (key.isEmpty())
        return;
    try {
        cdsInfo.SetData(SnapshotView::RecordOf(key, m_kind));
    } catch (const std::exception& e) {
        MsgBox(u"查询单子数据发生异常:%1"_s.arg(exceptionMessage(e)), MB::ICONERROR);
        return;
    }
    if (!cdsInfo.Active() || cdsInfo.IsEmpty()) {
        flInfo->addRow(new QLabel(u"服务器上没有单子 %1 的数据"_s.arg(key)));
        return;
    }
    cdsInfo.First();
    for (int i = 0; i < cdsInfo.FieldCount(); ++i) {
        const TField* f = cdsInfo.Field(i);
        // Compared without case, as the list itself mixes F_IsUpload with upper-case names.
        if (HiddenFields().contains(f->FieldName(), Qt::CaseInsensitive))
            continue;
        auto* value = new QLabel(f->DisplayText());
        // The label carries the field's name, so findChild can get at a single value.
        value->setObjectName(f->FieldName());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        flInfo->addRow(f->DisplayLabel() + u':', value);
    }
}

void TSnapshotViewForm::Install()
{
    TMoneyLogTab::CaptureViewer() = [](QWidget* aOwner, TClientDataSet& aLog, TDataSetGrid& aGrid,
                                       int aSourceKind, const QString& aKeyField) {
        // The window is a local object, destroyed when the callback returns, so it has to be shown
        // modally.
        TSnapshotViewForm w(aOwner);
        w.SetData(aLog, aGrid, aSourceKind, aKeyField);
        TMoneyLogTab::ShowJump()(w);
    };
    // The business-flow list's "青鸾瞭望" opens the same window, modally.
    TSnapshotGateway::Install([](QWidget* aOwner, TClientDataSet& aRows, const TDataSetGrid& aGrid,
                                 int aSourceKind, const QString& aKeyField) {
        TSnapshotViewForm w(aOwner);
        w.SetData(aRows, aGrid, aSourceKind, aKeyField);
        w.exec();
    });
}
