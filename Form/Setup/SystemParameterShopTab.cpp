// "店内设置": one shop's parameter rows, by category, searched, saved, copied to another
// shop, exported and imported.
#include "SystemParameterEditFrm.h"

#include "AppInfo.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "RecordFormLogic.h"
#include "datamodules/GetParameterUnt.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ParameterEdit;

// Creates the page without a parent and returns it, so the caller has to place it in one. Nothing
// is read here: the shop boxes and the category panel stay empty until other methods fill them.
// LoadShopParameterRows, LoadShopCategories and ShowCopyPanel use the members set here without a
// test, so this has to run before them.
QWidget* TSystemParameterEdiTForm::buildShopTab()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsShopParameter"_s);
    auto* row = new QHBoxLayout(page);
    CategoryButtons2 = new QWidget(page);
    CategoryButtons2->setObjectName(u"CategoryButtons2"_s);
    CategoryButtons2->setFixedWidth(150);
    // Passing the panel to the constructor installs the layout on it. fillCategoryButtons casts
    // that layout to QVBoxLayout, so the panel needs one of this type before categories are
    // loaded.
    new QVBoxLayout(CategoryButtons2);
    row->addWidget(CategoryButtons2);
    auto* right = new QVBoxLayout;
    row->addLayout(right, 1);

    auto* top = new QHBoxLayout;
    right->addLayout(top);
    auto* shopLabel = new QLabel(u"店号"_s, page);
    cxlcbShopId = new QComboBox(page);
    cxlcbShopId->setObjectName(u"cxlcbShopId"_s);
    cxlcbShopId->setMinimumWidth(120);
    shopLabel->setBuddy(cxlcbShopId);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, page);
    btnRefresh->setObjectName(u"btnRefresh"_s);
    auto* keyLabel = new QLabel(u"关键字&K"_s, page);
    edtKey = new QLineEdit(page);
    edtKey->setObjectName(u"edtKey"_s);
    keyLabel->setBuddy(edtKey);
    edtKey->installEventFilter(this);
    btnSelect = new QPushButton(u"查找"_s, page);
    btnSelect->setObjectName(u"btnSelect"_s);
    btnSaveForShop = new QPushButton(u"保存(&S)"_s, page);
    btnSaveForShop->setObjectName(u"btnSaveForShop"_s);
    bbtnOutExcel = new QPushButton(u"导出XML"_s, page);
    bbtnOutExcel->setObjectName(u"bbtnOutExcel"_s);
    bbtnInExcel = new QPushButton(u"导入XML"_s, page);
    bbtnInExcel->setObjectName(u"bbtnInExcel"_s);
    auto* back = new QPushButton(u"返回(&R)"_s, page);
    back->setObjectName(u"btnShopReturn"_s);
    top->addWidget(shopLabel);
    top->addWidget(cxlcbShopId);
    top->addWidget(btnRefresh);
    top->addSpacing(16);
    top->addWidget(keyLabel);
    top->addWidget(edtKey, 1);
    top->addWidget(btnSelect);
    top->addStretch(1);
    top->addWidget(btnSaveForShop);
    top->addWidget(bbtnOutExcel);
    top->addWidget(bbtnInExcel);
    top->addWidget(back);

    cxGrid2 = new TDataSetGrid(&cdsWorkerQueueParameter, page);
    cxGrid2->setObjectName(u"cxGrid2DBTableView1"_s);
    // LoadShopParameterRows sets widths by position, 1 for F_REMARK and 2 for F_VALUE. Moving a
    // column here means changing those numbers too.
    cxGrid2->model()->setColumns({{u"F_ID"_s, u"编号"_s, {}, false, true},
                                  {u"F_REMARK"_s, u"功能"_s},
                                  {u"F_VALUE"_s, u"值"_s, {}, false, true},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_VERSION"_s, u"版本"_s},
                                  {u"F_ADDDATE"_s, u"添加日期"_s}});
    cxGrid2->view()->installEventFilter(this);
    right->addWidget(cxGrid2, 1);
    pmGrid = new QMenu(cxGrid2);
    mniCopy = pmGrid->addAction(u"复制"_s);
    mniCopy->setObjectName(u"mniCopy"_s);
    connect(mniCopy, &QAction::triggered, this, [this] { CopyFocusedCell(cxGrid2); });
    cxGrid2->setPopupMenu(pmGrid);

    pnlBottom = new QGroupBox(u"按店复制参数"_s, page);
    pnlBottom->setObjectName(u"pnlBottom"_s);
    auto* copyRow = new QHBoxLayout(pnlBottom);
    cbbFromShop = new QComboBox(pnlBottom);
    cbbFromShop->setObjectName(u"cbbFromShop"_s);
    cbbToShop = new QComboBox(pnlBottom);
    cbbToShop->setObjectName(u"cbbToShop"_s);
    // Editable boxes accept a shop that is not in the list; boxShop turns such text into a shop
    // id.
    for (QComboBox* box : {cbbFromShop, cbbToShop}) {
        box->setMinimumWidth(160);
        box->setEditable(true);
    }
    btnCopy = new QPushButton(u"复制"_s, pnlBottom);
    btnCopy->setObjectName(u"btnCopy"_s);
    auto* cancel = new QPushButton(u"取消"_s, pnlBottom);
    cancel->setObjectName(u"btnCopyCancel"_s);
    copyRow->addWidget(new QLabel(u"从店号"_s, pnlBottom));
    copyRow->addWidget(cbbFromShop);
    copyRow->addWidget(new QLabel(u"复制到店号"_s, pnlBottom));
    copyRow->addWidget(cbbToShop);
    copyRow->addWidget(btnCopy);
    copyRow->addWidget(cancel);
    copyRow->addStretch(1);
    pnlBottom->setVisible(false);
    right->addWidget(pnlBottom);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { LoadShopParameterRows(); });
    // The search runs on each change of the text. The button below applies the same text again,
    // which is of use after a category click has replaced the filter while the key stayed as it
    // was.
    connect(edtKey, &QLineEdit::textChanged, this,
            [this](const QString& aKey) { SearchShopParameters(aKey); });
    connect(btnSelect, &QPushButton::clicked, this,
            [this] { SearchShopParameters(edtKey->text()); });
    connect(btnSaveForShop, &QPushButton::clicked, this, [this] {
        // The button is off while the save runs, so a second click cannot start another one. Both
        // ways out enable it again, and an exception is passed on after that.
        btnSaveForShop->setEnabled(false);
        try {
            SaveShopParameterRows();
        } catch (...) {
            btnSaveForShop->setEnabled(true);
            throw;
        }
        btnSaveForShop->setEnabled(true);
    });
    connect(bbtnOutExcel, &QPushButton::clicked, this, [this] { ExportShopParameters(); });
    connect(bbtnInExcel, &QPushButton::clicked, this, [this] { ImportShopParameters(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { CopyBetweenShops(); });
    connect(cancel, &QPushButton::clicked, pnlBottom, &QWidget::hide);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// Replaces the dataset with the rows the server returns for the shop in the box. What was edited
// and not saved is lost, so callers save or merge first, or mean to drop it.
void TSystemParameterEdiTForm::LoadShopParameterRows()
{
    cdsWorkerQueueParameter.DisableControls();
    cdsWorkerQueueParameter.Close();
    cdsWorkerQueueParameter.SetData(Server::ShopRows(shopBoxText()));
    cdsWorkerQueueParameter.Open();
    cdsWorkerQueueParameter.EnableControls();
    // The filter goes first, so that the widths below are taken with the chosen rows in the grid.
    ApplyShopParameterFilter();
    cxGrid2->view()->resizeColumnsToContents();
    // The remark column is capped and, below, the value column gets a floor. Remarks measured at
    // 600 are cut to 420; values measured at 180 grow to 320, while values measured at 500 keep
    // 500.
    if (cxGrid2->view()->columnWidth(1) > 420)
        cxGrid2->view()->setColumnWidth(1, 420);
    // The value is what is edited: room to read it.
    if (cxGrid2->view()->columnWidth(2) < 320)
        cxGrid2->view()->setColumnWidth(2, 320);
}

// FShopState yields the filter for each kind of request, here the one for a plain reload, and
// ApplyShopFilter puts it on the dataset. The category, search and toggle methods below go the
// same way and do not ask the server for rows.
void TSystemParameterEdiTForm::ApplyShopParameterFilter()
{
    ApplyShopFilter(cdsWorkerQueueParameter, FShopState.Normal());
}

void TSystemParameterEdiTForm::LoadShopCategories()
{
    fillCategoryButtons(CategoryButtons2, ShopCategories(Server::ShopTypes()), true);
}

// Changes the filter over the rows already loaded. ShowAllSystem on the other tab differs: it
// reads its rows from the server again.
void TSystemParameterEdiTForm::ShowAllShop()
{
    ApplyShopFilter(cdsWorkerQueueParameter, FShopState.ShowAll());
}

void TSystemParameterEdiTForm::ShopCategoryClick(const QString& aCategory)
{
    ApplyShopFilter(cdsWorkerQueueParameter, FShopState.Category(aCategory));
}

void TSystemParameterEdiTForm::SearchShopParameters(const QString& aKey)
{
    // The key edit can change before any rows are loaded; there is nothing to filter then.
    if (!cdsWorkerQueueParameter.Active())
        return;
    ApplyShopFilter(cdsWorkerQueueParameter, FShopState.Key(aKey));
}

void TSystemParameterEdiTForm::ToggleHiddenShopRows()
{
    ApplyShopFilter(cdsWorkerQueueParameter, FShopState.ToggleHidden());
}

void TSystemParameterEdiTForm::ShowCopyPanel()
{
    // A disabled shop box also bars copying between shops, and ImportShopParameters makes the same
    // test. Code that enables or disables cxlcbShopId therefore decides on these two actions as
    // well.
    if (!cxlcbShopId->isEnabled())
        return;
    pnlBottom->setVisible(true);
    // The target starts as this station's shop. If the list has no item with that id as its data,
    // the id is put in as typed text, and boxShop reads it back from there.
    const int at = cbbToShop->findData(RecordFrame::StationShop());
    if (at >= 0)
        cbbToShop->setCurrentIndex(at);
    else
        cbbToShop->setEditText(RecordFrame::StationShop());
    cbbFromShop->setFocus();
}

// Sends the change log, not the whole dataset. After an error the log is left alone, so the user
// can correct the rows and save again; after a success it is merged and the rows are read afresh.
void TSystemParameterEdiTForm::SaveShopParameterRows()
{
    TClientDataSet& rows = cdsWorkerQueueParameter;
    if (!rows.Active())
        return;
    // Ends an edit still open in the current row, so that ChangeCount and Delta below include it.
    rows.CheckBrowseMode();
    const QString shop = shopBoxText();
    if (rows.ChangeCount() == 0) {
        MsgBox(ShopUnchangedText(shop), msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    QString message;
    const int errors = Server::SaveShopRows(rows.Delta(), message);
    if (errors != 0) {
        MsgBox(u"有错误产生，请检查！"_s + message, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    MsgBox(u"保存成功！"_s, msgBoxCaption(), MB::ICONINFORMATION);
    rows.MergeChangeLog();
    LoadShopParameterRows();
    // Loads the parameters of the station's own shop, whichever shop was edited in the grid.
    LoadShopParameters(RecordFrame::StationShop());
}

namespace shop_tab {

// Gets a shop id from an editable box. Text equal to an item's gives that item's data; other text
// gives its first word, so " 012 East " is trimmed and yields "012". An empty text that matches no
// item yields an empty id, which goes on to CopyRefusal.
QString boxShop(QComboBox* aBox)
{
    // The item is looked up by text because the current index of an editable box can still point
    // at an earlier choice while something else is typed.
    const int at = aBox->findText(aBox->currentText());
    if (at >= 0 && aBox->itemData(at).isValid())
        return aBox->itemData(at).toString();
    // Typed: the shop id is the first word.
    return aBox->currentText().trimmed().section(u' ', 0, 0);
}

} // namespace shop_tab

using namespace shop_tab;

// Runs in a fixed order: check the two ids, ask, copy on the server, then write the record file.
// Each step that fails or is declined ends the method, so no record is written for a copy that did
// not take place.
void TSystemParameterEdiTForm::CopyBetweenShops()
{
    const QString from = boxShop(cbbFromShop);
    const QString to = boxShop(cbbToShop);
    const QString refusal = CopyRefusal(from, to);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    // The second button, No, is the default, so pressing Enter at once does not start the copy.
    if (MsgBox(CopyQuestion(from, to), msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // This text has two uses: after a failed copy it is the reason shown, after a successful one
    // it is the content of the record file.
    QString message;
    if (!Server::CopyBetweenShops(from, to, message)) {
        MsgBox(message, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    const QString file = CopyRecordFile(ProgramFolder(), from, to);
    // The copy is already done at this point and a write error does not undo it, which is why the
    // message says so. QSaveFile puts the file in place only at commit, so a failed write leaves
    // an earlier record as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(message.toUtf8()) < 0 || !out.commit()) {
        MsgBox(u"参数已复制, 处理记录写入失败:"_s + file, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    MsgBox(u"操作成功!处理记录在:"_s + QDir::toNativeSeparators(file), msgBoxCaption(),
           MB::ICONINFORMATION);
}

void TSystemParameterEdiTForm::ExportShopParameters()
{
    const QString folder = ProgramFolder();
    TAppInfo(folder).CheckConfigureFile(u"XML"_s);
    const QString proposed = ExportProposal(folder, shopBoxText());
    // ChooseExportFile, when set, answers in place of the dialog. An empty answer from either one
    // cancels the export.
    const QString chosen =
        ChooseExportFile
            ? ChooseExportFile(proposed)
            : QFileDialog::getSaveFileName(this, QString(), proposed, u"XML文件(*.xml)"_s);
    if (chosen.isEmpty())
        return;
    // The scratch dataset takes the grid's data but is given no filter, so the XML is not made
    // from the filtered dataset and the grid's view and position are left alone.
    TClientDataSet all;
    all.SetData(cdsWorkerQueueParameter.Data());
    QSaveFile out(ExportFileOf(chosen));
    // The steps run left to right and stop at the first failure. An existing file of that name is
    // replaced only when commit succeeds.
    if (!out.open(QIODevice::WriteOnly) || out.write(all.XMLData()) < 0 || !out.commit()) {
        MsgBox(u"导出失败:"_s + out.errorString(), msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    MsgBox(u"导出保存成功！"_s, msgBoxCaption(), MB::ICONINFORMATION);
}

// Checks the file as a whole, compares it with the shop's rows on the server, asks, and saves the
// values that differ. For a row the shop already has, only F_VALUE is taken from the file; its
// remark, type and hidden flag are not.
void TSystemParameterEdiTForm::ImportShopParameters()
{
    if (!cxlcbShopId->isEnabled())
        return;
    const QString folder = ProgramFolder() + u"XML"_s;
    const QString chosen = ChooseImportFile ? ChooseImportFile(folder)
                                            : QFileDialog::getOpenFileName(this, QString(), folder,
                                                                           u"XML文件(*.xml)"_s);
    if (chosen.isEmpty())
        return;
    QFile file(chosen);
    QByteArray bytes;
    // Reads at most one byte past the limit, so an oversized file shows by its length without
    // being loaded whole. With a limit of 100, a file of 100 bytes gives 100 and one of 5000 gives
    // 101.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(kImportMaxBytes + 1);
    QList<TImportRow> rows;
    QString error;
    // An open error is set first and keeps ReadImportFile from running, so the message names the
    // real cause and not a fault in empty content.
    if (!file.isOpen())
        error = file.errorString();
    if (!error.isEmpty() || !ReadImportFile(bytes, rows, error)) {
        // Refused whole: nothing has changed.
        MsgBox(u"导入失败:"_s + error, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    cdsCopy.SetXMLData(bytes);
    const QString shop = shopBoxText();
    // The comparison uses a fresh server copy, not the grid. The delta sent below therefore holds
    // differences from the file only, and no unsaved edits of the grid.
    TClientDataSet work;
    work.SetData(Server::ShopRows(shop));
    TClientDataSet& grid = cdsWorkerQueueParameter;
    grid.CheckBrowseMode();
    QList<TImportRow> pending;
    for (const TImportRow& r : std::as_const(rows)) {
        if (work.Locate(u"F_ID"_s, OleVariant(r.id))) {
            // Equal values are skipped to keep them out of the change log. If the shop has 5=1 and
            // 7=0 and the file has 5=1, 7=1 and 9=2, only row 7 is changed, ChangeCount is 1, and
            // row 9 goes to pending.
            if (work.FieldValue(u"F_VALUE").toString() != r.value) {
                work.Edit();
                work.SetFieldValue(u"F_VALUE", OleVariant(r.value));
                work.Post();
            }
        } else {
            pending << r;
        }
    }
    // The answer covers the changed values of existing rows only. After No they are dropped with
    // the work dataset, while the pending rows are still added to the grid below.
    if (MsgBox(u"是否保存店内参数？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONINFORMATION | MB::DEFBUTTON2) == IDYES) {
        if (work.ChangeCount() > 0) {
            QString message;
            const int errors = Server::SaveShopRows(work.Delta(), message);
            if (errors != 0)
                MsgBox(u"保存失败，请检查！"_s + message, msgBoxCaption(), MB::ICONINFORMATION);
            else
                MsgBox(ImportedText(shop), msgBoxCaption(), MB::ICONINFORMATION);
        } else {
            MsgBox(ShopNotChangedByImportText(shop), msgBoxCaption(), MB::ICONINFORMATION);
        }
    }
    // The grid is read again so that it shows what the shop now holds and a later save
    // sends no stale rows; the file's rows the shop lacks stay as new rows to save.
    LoadShopParameterRows();
    // Has to follow the reload, which would otherwise wipe these rows. Once posted they count as
    // changes, and the save button sends them.
    for (const TImportRow& r : std::as_const(pending)) {
        grid.Append();
        grid.SetFieldValue(u"F_ID", OleVariant(r.id));
        grid.SetFieldValue(u"F_VALUE", OleVariant(r.value));
        grid.SetFieldValue(u"F_REMARK", OleVariant(r.remark));
        grid.SetFieldValue(u"F_ISHIDE", OleVariant(r.isHide));
        grid.SetFieldValue(u"F_TYPE", OleVariant(r.type));
        // Without a shop id the field is left unset, not filled with an empty text.
        if (!shop.isEmpty())
            grid.SetFieldValue(u"F_SHOPID", OleVariant(shop));
        grid.Post();
    }
    LoadSystemParameterRows();
    LoadShopParameters(RecordFrame::StationShop());
}
