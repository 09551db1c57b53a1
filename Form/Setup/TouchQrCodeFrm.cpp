/*
 * Lets the user keep the shop's QR code rows in a client dataset, change them with the combos and
 * save them together. Each edit is posted to cdsQrCode alone; send() passes the collected changes
 * to SaveQrCodes and then loads the rows anew. Before a save, rows lacking a short link go through
 * linkRows, which hands row numbers and rooms to a worker thread and writes the results back on
 * the user-interface thread. The dataset's current record ties it together: the grid moves it,
 * showRow mirrors it in the combos, and the Pick methods change it.
 */
#include "TouchQrCodeFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;
using namespace TouchScreen;

namespace {

QPushButton* touchQrButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// A missing field and a null value both read as an empty string, so callers test with isEmpty()
// and a following toInt() gives 0.
QString touchQrText(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

TTouchSmartQrCodeForm::TTouchSmartQrCodeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TouchSmartQrCodeForm"_s);
    setWindowTitle(u"Q7二维码设置"_s);
    btnAdd = touchQrButton(this, u"btnAdd"_s, u"新增"_s);
    btnEdit = touchQrButton(this, u"btnEdit"_s, u"修改"_s);
    btnDelete = touchQrButton(this, u"btnDelete"_s, u"删除"_s);
    btnClose = touchQrButton(this, u"btnClose"_s, u"关闭"_s);
    btnRefresh = touchQrButton(this, u"btnRefresh"_s, u"刷新"_s);
    btnSave = touchQrButton(this, u"btnSave"_s, u"保存"_s);
    btnBatchAdd = touchQrButton(this, u"btnBatchAdd"_s, u"批量新增"_s);
    btnBatchDelete = touchQrButton(this, u"btnBatchDelete"_s, u"批量删除"_s);
    btnRegenerate = touchQrButton(this, u"btnRegenerate"_s, u"重新生成选中"_s);
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(u"LabeledEdit1"_s);
    LabeledEdit1->setMaxLength(100);
    cbAddress = new QComboBox(this);
    cbAddress->setObjectName(u"cbAddress"_s);
    cbRoom = new QComboBox(this);
    cbRoom->setObjectName(u"cbRoom"_s);
    cbKind = new QComboBox(this);
    cbKind->setObjectName(u"cbKind"_s);
    // Item index and kind number are the same here, 0 to 12; showRow and PickKind pass one for the
    // other, so the items must stay in this order without gaps.
    for (int k = 0; k <= 12; ++k)
        cbKind->addItem(QString::number(k), k);
    Label3 = new QLabel(this);
    Label3->setObjectName(u"Label3"_s);
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label4 = new QLabel(this);
    Label4->setObjectName(u"Label4"_s);
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cxGrid1 = new TDataSetGrid(&cdsQrCode, this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->view()->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(u"提示语"_s, this));
    fields->addWidget(LabeledEdit1, 2);
    fields->addWidget(new QLabel(u"设备地址"_s, this));
    fields->addWidget(cbAddress, 1);
    fields->addWidget(new QLabel(u"房间"_s, this));
    fields->addWidget(cbRoom, 1);
    fields->addWidget(new QLabel(u"二维码类别"_s, this));
    fields->addWidget(cbKind);
    auto* links = new QFormLayout;
    links->addRow(u"长链接:"_s, Label3);
    links->addRow(u"短链接:"_s, Label4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh, btnSave, btnBatchAdd,
                           btnBatchDelete, btnRegenerate})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addWidget(cxGrid1, 1);
    root->addLayout(links);
    root->addLayout(buttons);
    resize(1200, 680);

    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TTouchSmartQrCodeForm::AddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TTouchSmartQrCodeForm::EditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TTouchSmartQrCodeForm::DeleteClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TTouchSmartQrCodeForm::LoadQrCodes);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TTouchSmartQrCodeForm::SaveClick);
    guardedConnect(btnBatchAdd, &QPushButton::clicked, this, &TTouchSmartQrCodeForm::BatchAddClick);
    guardedConnect(btnBatchDelete, &QPushButton::clicked, this,
                   &TTouchSmartQrCodeForm::BatchDeleteClick);
    guardedConnect(btnRegenerate, &QPushButton::clicked, this,
                   &TTouchSmartQrCodeForm::RegenerateClick);
    guardedConnect(cbAddress, &QComboBox::activated, this,
                   [this](int aIndex) { PickAddress(cbAddress->itemData(aIndex).toInt()); });
    guardedConnect(cbRoom, &QComboBox::activated, this,
                   [this](int aIndex) { PickRoom(cbRoom->itemText(aIndex)); });
    guardedConnect(cbKind, &QComboBox::activated, this, [this](int aIndex) { PickKind(aIndex); });

    runGuarded(u"TTouchSmartQrCodeForm.FormCreate"_s, [this] {
        cdsRoom.SetData(LoadQrRooms());
        cdsDevice.SetData(LoadQrDevices());
        QHash<QString, QString> shown;
        for (cdsRoom.First(); !cdsRoom.Eof(); cdsRoom.Next())
            shown.insert(touchQrText(cdsRoom, u"F_ID"), touchQrText(cdsRoom, u"F_SHOWID"));
        m_filling = true;
        // The blank entry with address 0 must stay at index 0: showRow falls back to it for an
        // unknown address, and BatchAddClick starts at index 1 to pass over it.
        cbAddress->addItem(QString(), 0);
        for (cdsDevice.First(); !cdsDevice.Eof(); cdsDevice.Next()) {
            const QString room = shown.value(touchQrText(cdsDevice, u"F_ROOMID"));
            // A device at address 12 in the room shown as A01 reads "12 (A01)"; one whose room id
            // is not in the map reads just "12".
            cbAddress->addItem(room.isEmpty()
                                   ? touchQrText(cdsDevice, u"F_ADDRESS")
                                   : u"%1 (%2)"_s.arg(touchQrText(cdsDevice, u"F_ADDRESS"), room),
                               touchQrText(cdsDevice, u"F_ADDRESS").toInt());
            // The room is kept beside the address under a second role, so PickAddress and
            // BatchAddClick need not parse the caption.
            cbAddress->setItemData(cbAddress->count() - 1, room, Qt::UserRole + 1);
        }
        cbRoom->addItem(QString());
        for (cdsRoom.First(); !cdsRoom.Eof(); cdsRoom.Next())
            cbRoom->addItem(touchQrText(cdsRoom, u"F_SHOWID"));
        m_filling = false;
        LoadQrCodes();
    });
    // Connected after the first load, so filling the grid does not run it. During an edit or
    // insert the record stays put, since moving the cursor would end the pending edit.
    guardedConnect(cxGrid1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] {
                       if (cdsQrCode.State() != dsBrowse)
                           return;
                       cxGrid1->gotoCurrentRow();
                       showRow();
                   });
    QTimer::singleShot(0, this, [this] { LabeledEdit1->setFocus(); });
}

// Replaces the local rows with freshly loaded ones, so changes not yet sent are dropped; the
// refresh button comes straight here.
void TTouchSmartQrCodeForm::LoadQrCodes()
{
    cdsQrCode.Close();
    // The namespace is spelled out because the method's own name hides the function it needs.
    cdsQrCode.SetData(TouchScreen::LoadQrCodes());
    cxGrid1->model()->setColumns({{u"F_ADDRESS"_s, u"设备地址"_s},
                                  {u"F_QRCODETYPE"_s, u"二维码类别"_s},
                                  {u"F_ROOMSHOWID"_s, u"房间"_s},
                                  {u"F_TITLE"_s, u"提示语"_s},
                                  {u"F_CONTENT"_s, u"内容"_s},
                                  {u"F_SHORTURL"_s, u"短链接"_s},
                                  {u"F_SHOPCODE"_s, u"店CODE"_s},
                                  {u"F_CRMID"_s, u"CRM编号"_s},
                                  {u"F_SHOPID"_s, u"店号"_s}});
    cxGrid1->model()->setFooters({{u"F_ADDRESS"_s, TGridFooter::Count, u"数量:0"_s}});
    cxGrid1->updateStrips();
    cxGrid1->view()->setColumnWidth(4, 380);
    cxGrid1->view()->setColumnWidth(5, 220);
    showRow();
}

// Copies the current record into the three combos and disables them when there is none. m_filling
// is raised meanwhile so that the Pick methods return at once and do not write the shown values
// back.
void TTouchSmartQrCodeForm::showRow()
{
    m_filling = true;
    const bool row = cdsQrCode.Active() && !cdsQrCode.IsEmpty();
    const int address = row ? touchQrText(cdsQrCode, u"F_ADDRESS").toInt() : 0;
    // findData gives -1 for an address without a device; max turns that into 0, the blank entry.
    // The room lookup below works alike.
    cbAddress->setCurrentIndex(std::max(0, cbAddress->findData(address)));
    cbRoom->setCurrentIndex(
        std::max(0, cbRoom->findText(row ? touchQrText(cdsQrCode, u"F_ROOMSHOWID") : QString())));
    cbKind->setCurrentIndex(row ? touchQrText(cdsQrCode, u"F_QRCODETYPE").toInt() : 0);
    for (QWidget* w : std::initializer_list<QWidget*>{cbAddress, cbRoom, cbKind})
        w->setEnabled(row);
    m_filling = false;
}

QString TTouchSmartQrCodeForm::prompt() const
{
    const QString text = LabeledEdit1->text().trimmed();
    return text.isEmpty() ? u"请扫二维码"_s : text;
}

// Fills a new row but leaves it unposted: the caller must call Post(). With an empty room
// F_ROOMSHOWID is not set at all, and the row starts as kind 0 with no links.
void TTouchSmartQrCodeForm::appendRow(int aAddress, const QString& aRoom)
{
    cdsQrCode.Append();
    cdsQrCode.FieldByName(u"F_ADDRESS")->SetAsInteger(aAddress);
    cdsQrCode.FieldByName(u"F_QRCODETYPE")->SetAsInteger(0);
    cdsQrCode.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    cdsQrCode.FieldByName(u"F_SHOPCODE")
        ->SetAsString(gShopWorkerQueueParameter.OnlineDestineTenantCode);
    cdsQrCode.FieldByName(u"F_CRMID")->SetAsString(gShopWorkerQueueParameter.OnlineDestineTenantId);
    cdsQrCode.FieldByName(u"F_TITLE")->SetAsString(prompt());
    if (!aRoom.isEmpty())
        cdsQrCode.FieldByName(u"F_ROOMSHOWID")->SetAsString(aRoom);
}

void TTouchSmartQrCodeForm::AddClick()
{
    cdsQrCode.CheckBrowseMode();
    appendRow(0, QString());
    cdsQrCode.Post();
    cxGrid1->model()->refresh();
    // RecNo counts from 1 and the view from 0, so record 5 is view row 4.
    cxGrid1->view()->selectRow(cdsQrCode.RecNo() - 1);
    showRow();
    cbAddress->setFocus();
}

void TTouchSmartQrCodeForm::EditClick()
{
    if (!cdsQrCode.IsEmpty())
        cdsQrCode.Edit();
    showRow();
}

void TTouchSmartQrCodeForm::DeleteClick()
{
    if (cdsQrCode.IsEmpty())
        return;
    cdsQrCode.CheckBrowseMode();
    cdsQrCode.Delete();
    cxGrid1->model()->refresh();
    showRow();
}

// Keeps an edit already begun by EditClick instead of opening it a second time.
void TTouchSmartQrCodeForm::editRow()
{
    if (cdsQrCode.State() == dsBrowse)
        cdsQrCode.Edit();
}

// Takes the room along with the address. A device without a room leaves the row's F_ROOMSHOWID
// unchanged, and so does an address that is not in the combo.
void TTouchSmartQrCodeForm::PickAddress(int aAddress)
{
    if (m_filling || cdsQrCode.IsEmpty())
        return;
    const int index = cbAddress->findData(aAddress);
    editRow();
    cdsQrCode.FieldByName(u"F_ADDRESS")->SetAsInteger(aAddress);
    const QString room =
        index >= 0 ? cbAddress->itemData(index, Qt::UserRole + 1).toString() : QString();
    if (!room.isEmpty())
        cdsQrCode.FieldByName(u"F_ROOMSHOWID")->SetAsString(room);
    cdsQrCode.Post();
    cxGrid1->model()->refresh();
    showRow();
}

void TTouchSmartQrCodeForm::PickRoom(const QString& aRoomShowID)
{
    if (m_filling || cdsQrCode.IsEmpty())
        return;
    editRow();
    cdsQrCode.FieldByName(u"F_ROOMSHOWID")->SetAsString(aRoomShowID);
    cdsQrCode.Post();
    cxGrid1->model()->refresh();
}

void TTouchSmartQrCodeForm::PickKind(int aKind)
{
    if (m_filling || cdsQrCode.IsEmpty())
        return;
    editRow();
    cdsQrCode.FieldByName(u"F_QRCODETYPE")->SetAsInteger(aKind);
    cdsQrCode.Post();
    cxGrid1->model()->refresh();
}

// Closing is blocked as well, because linkRows is still inside its wait loop and uses the form's
// members afterwards.
void TTouchSmartQrCodeForm::setBusy(bool aBusy)
{
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh, btnSave, btnBatchAdd,
                           btnBatchDelete, btnRegenerate, btnClose})
        b->setEnabled(!aBusy);
    cxGrid1->setEnabled(!aBusy);
}

bool TTouchSmartQrCodeForm::linkRows(const QList<int>& aRows)
{
    cdsQrCode.CheckBrowseMode();
    if (aRows.isEmpty())
        return true;
    // A template that is not the three places is refused before any request leaves.
    QString probe, why;
    if (!FormatQrCodeUrl(gShopWorkerQueueParameter.Q7QrCodeURL, QString(), QString(), QString(),
                         probe, why)) {
        MsgBox(why, MB::ICONINFORMATION);
        return false;
    }
    QList<TQrLinkJob> jobs;
    // The rooms are read here, on the user-interface thread, so the worker gets plain copies and
    // never touches the dataset.
    for (int row : aRows) {
        cdsQrCode.SetRecNo(row);
        jobs.append({row, touchQrText(cdsQrCode, u"F_ROOMSHOWID")});
    }
    setBusy(true);
    DataLoadShow();
    // Undoes the busy state on every way out, including an exception rethrown by watcher.result().
    const auto done = qScopeGuard([this] {
        DataLoadHide();
        setBusy(false);
    });
    // The requests wait on the network: off the user-interface thread, which keeps painting.
    QFutureWatcher<TQrLinkPass> watcher;
    QEventLoop wait;
    // Connected before setFuture(), so the finished signal cannot be missed.
    connect(&watcher, &QFutureWatcherBase::finished, &wait, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&LinkQrRooms, jobs));
    // A pass that is already done needs no loop. While waiting, clicks and keys are held back, so
    // the user cannot shift the rows whose numbers are in the jobs.
    if (!watcher.isFinished())
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    const TQrLinkPass pass = watcher.result();
    // Runs for a partly failed pass too: with rows 2, 4 and 7 requested and 7 failing, 2 and 4
    // still get their links.
    for (const TQrLinked& l : pass.Linked) {
        cdsQrCode.SetRecNo(l.Row);
        cdsQrCode.Edit();
        cdsQrCode.FieldByName(u"F_CONTENT")->SetAsString(l.LongUrl);
        cdsQrCode.FieldByName(u"F_SHORTURL")->SetAsString(l.ShortUrl);
        cdsQrCode.Post();
        Label3->setText(l.LongUrl);
        Label4->setText(l.ShortUrl);
    }
    cxGrid1->model()->refresh();
    // Both texts are tested, as a row without a room can fail with an empty FailedRoom.
    if (pass.FailedRoom.isEmpty() && pass.Failure.isEmpty())
        return true;
    // What got its links stays: the rest get theirs at the next save.
    send(true);
    MsgBox(QrLinkFailureText(pass), MB::ICONINFORMATION);
    return false;
}

// Without pending changes it returns silently and keeps the rows. Otherwise it reloads whether or
// not the save succeeded; aQuiet holds back the success message but not a failure.
void TTouchSmartQrCodeForm::send(bool aQuiet)
{
    cdsQrCode.CheckBrowseMode();
    if (cdsQrCode.ChangeCount() == 0)
        return;
    QString message;
    if (SaveQrCodes(cdsQrCode, message)) {
        if (!aQuiet)
            MsgBox(u"保存成功"_s, MB::ICONINFORMATION);
    } else {
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
    }
    LoadQrCodes();
}

// Links the rows that have no short link, then sends everything. If all have one, linkRows returns
// true at once and just the other edits are sent.
void TTouchSmartQrCodeForm::SaveClick()
{
    cdsQrCode.CheckBrowseMode();
    QList<int> rows;
    for (cdsQrCode.First(); !cdsQrCode.Eof(); cdsQrCode.Next())
        if (touchQrText(cdsQrCode, u"F_SHORTURL").isEmpty())
            rows << cdsQrCode.RecNo();
    if (linkRows(rows))
        send();
}

// Links the current row even if it has a short link, which SaveClick would pass over; needed when
// the room changed after linking.
void TTouchSmartQrCodeForm::RegenerateClick()
{
    cdsQrCode.CheckBrowseMode();
    if (cdsQrCode.IsEmpty())
        return;
    if (linkRows({cdsQrCode.RecNo()}))
        send();
}

void TTouchSmartQrCodeForm::BatchAddClick()
{
    if (MsgBox(u"本操作耗时较长, 请耐心等待,  请在保证网络情况良好的情况下, "
               u"并事先使用批量删除清空所有数据的前提下进行操作!\n是否确认?"_s,
               u"警告"_s, MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) != IDYES)
        return;
    cdsQrCode.CheckBrowseMode();
    // Adds a row for each device with a room, without looking for an existing row of that address,
    // so a filled table would get duplicates.
    for (int i = 1; i < cbAddress->count(); ++i) {
        const QString room = cbAddress->itemData(i, Qt::UserRole + 1).toString();
        if (room.isEmpty())
            continue;
        appendRow(cbAddress->itemData(i).toInt(), room);
        cdsQrCode.Post();
    }
    QList<int> rows;
    // Record numbers are collected after all appends. Unlike SaveClick this skips rows without a
    // room, but it takes in older rows still lacking a link.
    for (cdsQrCode.First(); !cdsQrCode.Eof(); cdsQrCode.Next())
        if (!touchQrText(cdsQrCode, u"F_ROOMSHOWID").isEmpty() &&
            touchQrText(cdsQrCode, u"F_SHORTURL").isEmpty())
            rows << cdsQrCode.RecNo();
    if (linkRows(rows))
        send();
}

// Deletes until no record is left, then passes all the deletions on in one save. An empty table
// without pending changes ends in send() without a message.
void TTouchSmartQrCodeForm::BatchDeleteClick()
{
    cdsQrCode.CheckBrowseMode();
    cdsQrCode.First();
    while (!cdsQrCode.IsEmpty())
        cdsQrCode.Delete();
    send();
}
