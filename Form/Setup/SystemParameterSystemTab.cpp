// "系统设置": the system parameter rows, by category, searched, saved.
#include "SystemParameterEditFrm.h"

#include "MessageBox.h"
#include "datamodules/GetParameterUnt.h"
#include "grid/DataSetGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ParameterEdit;

// Empties the panel and builds it anew, so it can be called again when the categories change. The
// panel must already have a QVBoxLayout, since the cast is not checked. aShop decides which tab's
// methods the buttons call.
void TSystemParameterEdiTForm::fillCategoryButtons(QWidget* aPanel, const QStringList& aCategories,
                                                   bool aShop)
{
    auto* layout = static_cast<QVBoxLayout*>(aPanel->layout());
    // takeAt hands over the item but does not delete its widget, so both are deleted here; for the
    // stretch the widget is null, which delete accepts. The buttons go at once, so do not call
    // this from a category button's own click, as it would destroy the sender.
    while (layout->count() > 0) {
        QLayoutItem* item = layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    auto* title = new QLabel(u"分类"_s, aPanel);
    title->setStyleSheet(u"font-weight: bold; padding: 4px;"_s);
    layout->addWidget(title);
    auto add = [&](const QString& aCaption, std::function<void()> aClick) {
        auto* b = new QPushButton(aCaption, aPanel);
        b->setObjectName(u"btnCategory_"_s + aCaption);
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, std::move(aClick));
        layout->addWidget(b);
    };
    if (aShop) {
        add(u"显示全部"_s, [this] { ShowAllShop(); });
        // Each handler keeps its own copy of the caption, because it runs long after the loop
        // variable is gone. The same holds for the system branch.
        for (const QString& c : aCategories)
            add(c, [this, c] { ShopCategoryClick(c); });
    } else {
        add(u"显示全部"_s, [this] { ShowAllSystem(); });
        for (const QString& c : aCategories)
            add(c, [this, c] { SystemCategoryClick(c); });
    }
    layout->addStretch(1);
}

// Like buildShopTab, returns a page without a parent and reads no data. It has to run before the
// load methods, which use cxGrid1 and CategoryButtons1.
QWidget* TSystemParameterEdiTForm::buildSystemTab()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsSystem"_s);
    auto* row = new QHBoxLayout(page);
    CategoryButtons1 = new QWidget(page);
    CategoryButtons1->setObjectName(u"CategoryButtons1"_s);
    CategoryButtons1->setFixedWidth(150);
    new QVBoxLayout(CategoryButtons1);
    row->addWidget(CategoryButtons1);
    auto* right = new QVBoxLayout;
    row->addLayout(right, 1);
    auto* bar = new QHBoxLayout;
    right->addLayout(bar);
    auto* label = new QLabel(u"关键字&K"_s, page);
    edtMainKey = new QLineEdit(page);
    edtMainKey->setObjectName(u"edtMainKey"_s);
    label->setBuddy(edtMainKey);
    btnSelectMain = new QPushButton(u"查找(&F)"_s, page);
    btnSelectMain->setObjectName(u"btnSelectMain"_s);
    bbtnSave = new QPushButton(u"保存(&S)"_s, page);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    auto* back = new QPushButton(u"返回(&R)"_s, page);
    back->setObjectName(u"btnSystemReturn"_s);
    bar->addWidget(label);
    bar->addWidget(edtMainKey, 1);
    bar->addWidget(btnSelectMain);
    bar->addStretch(1);
    bar->addWidget(bbtnSave);
    bar->addWidget(back);
    cxGrid1 = new TDataSetGrid(&cdsSystem, page);
    cxGrid1->setObjectName(u"cxGrid1DBTableView1"_s);
    // LoadSystemParameterRows sets widths by position: 1 is F_REMARK and 3 is F_VALUE. The value
    // is one place further right than on the shop tab because F_TYPE stands before it.
    cxGrid1->model()->setColumns({{u"F_ID"_s, u"名称"_s},
                                  {u"F_REMARK"_s, u"说明"_s},
                                  {u"F_TYPE"_s, u"类型"_s},
                                  {u"F_VALUE"_s, u"值"_s, {}, false, true},
                                  {u"F_VERSION"_s, u"版本"_s},
                                  {u"F_ADDDATE"_s, u"添加日期"_s}});
    cxGrid1->view()->installEventFilter(this);
    right->addWidget(cxGrid1, 1);
    auto* menu = new QMenu(cxGrid1);
    QAction* copy = menu->addAction(u"复制"_s);
    connect(copy, &QAction::triggered, this, [this] { CopyFocusedCell(cxGrid1); });
    cxGrid1->setPopupMenu(menu);

    connect(edtMainKey, &QLineEdit::textChanged, this,
            [this](const QString& aKey) { SearchSystemParameters(aKey); });
    connect(btnSelectMain, &QPushButton::clicked, this,
            [this] { SearchSystemParameters(edtMainKey->text()); });
    connect(bbtnSave, &QPushButton::clicked, this, [this] { SaveSystemParameterRows(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// Reads the rows again and puts on a default-constructed view, so a category or key chosen before
// no longer applies. Unsaved edits are replaced. The filter is set while controls are disabled, so
// the grid does not show the unfiltered rows in between.
void TSystemParameterEdiTForm::LoadSystemParameterRows()
{
    // The goods are taken over only while the shared dataset is open; otherwise cdsVGoods keeps
    // what it had.
    if (CdsDSSM->cdsVGoods->Active())
        cdsVGoods.SetData(CdsDSSM->cdsVGoods->Data());
    cdsSystem.DisableControls();
    cdsSystem.Close();
    cdsSystem.SetData(Server::SystemRows());
    cdsSystem.Open();
    ApplySystemFilter(cdsSystem, {});
    cdsSystem.EnableControls();
    cxGrid1->view()->resizeColumnsToContents();
    if (cxGrid1->view()->columnWidth(1) > 420)
        cxGrid1->view()->setColumnWidth(1, 420);
    // The value is what is edited: room to read it.
    if (cxGrid1->view()->columnWidth(3) < 320)
        cxGrid1->view()->setColumnWidth(3, 320);
}

void TSystemParameterEdiTForm::LoadSystemCategories()
{
    fillCategoryButtons(CategoryButtons1, SystemCategories(Server::SystemTypes()), false);
}

// Goes back to the server, so it also drops edits not yet saved, unlike the category and key
// filters, which work on the loaded rows.
void TSystemParameterEdiTForm::ShowAllSystem()
{
    LoadSystemParameterRows();
}

// The caption of the button is the category itself. The one equal to kOthers selects the Others
// view, so that text must stay the same as the one SystemCategories puts in its list.
void TSystemParameterEdiTForm::SystemCategoryClick(const QString& aCategory)
{
    ApplySystemFilter(
        cdsSystem, {aCategory == kOthers ? TSystemView::Others : TSystemView::Category, aCategory});
}

void TSystemParameterEdiTForm::SearchSystemParameters(const QString& aKey)
{
    if (!cdsSystem.Active())
        return;
    // An empty key returns to the Default view instead of searching for nothing: "" gives Default,
    // "print" gives Key with "print".
    ApplySystemFilter(cdsSystem, {aKey.isEmpty() ? TSystemView::Default : TSystemView::Key, aKey});
}

void TSystemParameterEdiTForm::ShowSystemRows()
{
    ApplySystemFilter(cdsSystem, {TSystemView::SystemRows, {}});
}

// Saves the change log, as the shop tab does: an error keeps it for another try, a success merges
// it and reads the rows again. With nothing changed it ends without a message, where the shop tab
// shows one.
void TSystemParameterEdiTForm::SaveSystemParameterRows()
{
    if (!cdsSystem.Active())
        return;
    cxGrid1->gotoCurrentRow();
    // Tests the current row before CheckBrowseMode posts it, so a row with a blank id is refused
    // while it can still be corrected. An id of spaces counts as blank. With no rows there is no
    // field to read, hence the count first.
    if (cdsSystem.RecordCount() > 0 &&
        cdsSystem.FieldValue(u"F_ID").toString().trimmed().isEmpty()) {
        MsgBox(u"编号不能为空！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    cdsSystem.CheckBrowseMode();
    if (cdsSystem.ChangeCount() == 0)
        return;
    QString message;
    const int errors = Server::SaveSystemRows(cdsSystem.Delta(), message);
    if (errors != 0) {
        MsgBox(u"有错误产生，请检查！"_s + message, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    MsgBox(u"保存成功！"_s, msgBoxCaption(), MB::ICONINFORMATION);
    cdsSystem.MergeChangeLog();
    LoadSystemParameterRows();
    // Follows the save, so that the parameters are loaded from what the server now holds.
    LoadSystemParameters();
}
