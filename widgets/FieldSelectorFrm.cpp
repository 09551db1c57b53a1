#include "FieldSelectorFrm.h"

#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void copyRow(const TClientDataSet& from, TClientDataSet& to)
{
    to.Append();
    for (int i = 0; i < to.FieldCount(); ++i) {
        TField* target = to.Field(i);
        if (const TField* source = from.FindField(target->FieldName()))
            target->SetValue(source->Value());
    }
    to.Post();
}

QList<TGridColumn> idAndName(TDataSetModel* model)
{
    QList<TGridColumn> columns;
    for (const TGridColumn& c : model->columns()) {
        if (c.fieldName.compare(u"F_ID"_s, Qt::CaseInsensitive) == 0 ||
            c.fieldName.compare(u"F_NAME"_s, Qt::CaseInsensitive) == 0) {
            TGridColumn shown = c;
            shown.editable = false;
            shown.caption = c.fieldName.compare(u"F_ID"_s, Qt::CaseInsensitive) == 0 ? u"编号"_s
                                                                                     : u"名称"_s;
            columns.append(shown);
        }
    }
    return columns;
}

} // namespace

TFieldSelectorForm::TFieldSelectorForm(const TClientDataSet& aSet, const QString& aSelected,
                                       QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(u"FieldSelectorForm"_s);
    setWindowTitle(u"字段选择器"_s);
    SetOriginCaption(windowTitle());
    resize(560, 420);

    cdsSource.SetData(aSet.Data());
    cdsDest.SetData(aSet.Data());
    cdsDest.EmptyDataSet();
    cdsDest.MergeChangeLog();
    for (const QString& part : aSelected.split(u',')) {
        if (cdsSource.Locate(u"F_NAME"_s, OleVariant(part))) {
            copyRow(cdsSource, cdsDest);
            cdsSource.Delete();
        }
    }

    auto* hint = new QLabel(u"请把需要的项目选择到右边框"_s, this);
    m_sourceGrid = new TDataSetGrid(&cdsSource, this);
    m_sourceGrid->setObjectName(u"grdSource"_s);
    m_destGrid = new TDataSetGrid(&cdsDest, this);
    m_destGrid->setObjectName(u"grdDest"_s);
    for (TDataSetGrid* g : {m_sourceGrid, m_destGrid}) {
        g->model()->setColumns(idAndName(g->model()));
        g->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* right = button(u"-->"_s, "btnRight");
    QPushButton* allRight = button(u"==>"_s, "btnAllRight");
    QPushButton* left = button(u"<--"_s, "btnLeft");
    QPushButton* allLeft = button(u"<=="_s, "btnAllLeft");
    QPushButton* ok = button(u"确　定"_s, "btnOK");
    QPushButton* cancel = button(u"取　消"_s, "btnCancel");
    m_lblResult = new QLabel(this);
    m_lblResult->setObjectName(u"lblResult"_s);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {right, allRight, left, allLeft})
        middle->addWidget(b);
    middle->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_sourceGrid, 1);
    lists->addLayout(middle);
    lists->addWidget(m_destGrid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_lblResult, 1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    guardedConnect(right, &QPushButton::clicked, this, &TFieldSelectorForm::moveRight);
    guardedConnect(allRight, &QPushButton::clicked, this, &TFieldSelectorForm::moveAllRight);
    guardedConnect(left, &QPushButton::clicked, this, &TFieldSelectorForm::moveLeft);
    guardedConnect(allLeft, &QPushButton::clicked, this, &TFieldSelectorForm::moveAllLeft);
    guardedConnect(ok, &QPushButton::clicked, this, &TFieldSelectorForm::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(m_sourceGrid->view(), &QAbstractItemView::doubleClicked, this,
                   &TFieldSelectorForm::moveRight);
    guardedConnect(m_destGrid->view(), &QAbstractItemView::doubleClicked, this,
                   &TFieldSelectorForm::moveLeft);
    listsChanged();
}

void TFieldSelectorForm::moveCurrent(TClientDataSet& aFrom, TClientDataSet& aTo)
{
    if (aFrom.IsEmpty())
        return;
    copyRow(aFrom, aTo);
    aFrom.Delete();
}

void TFieldSelectorForm::moveFocused(const TDataSetGrid* aGrid, TClientDataSet& aFrom,
                                     TClientDataSet& aTo)
{
    const QModelIndex current = aGrid->view()->currentIndex();
    if (current.isValid())
        aFrom.SetRecNo(current.row() + 1);
    moveCurrent(aFrom, aTo);
    listsChanged();
}

void TFieldSelectorForm::moveAll(TClientDataSet& aFrom, TClientDataSet& aTo)
{
    aFrom.First();
    while (!aFrom.IsEmpty())
        moveCurrent(aFrom, aTo);
    listsChanged();
}

void TFieldSelectorForm::moveRight()
{
    moveFocused(m_sourceGrid, cdsSource, cdsDest);
}

void TFieldSelectorForm::moveAllRight()
{
    moveAll(cdsSource, cdsDest);
}

void TFieldSelectorForm::moveLeft()
{
    moveFocused(m_destGrid, cdsDest, cdsSource);
}

void TFieldSelectorForm::moveAllLeft()
{
    moveAll(cdsDest, cdsSource);
}

void TFieldSelectorForm::listsChanged()
{
    QStringList names;
    const TBookmark mark = cdsDest.GetBookmark();
    for (cdsDest.First(); !cdsDest.Eof(); cdsDest.Next())
        names.append(cdsDest.FieldByName(u"F_NAME")->AsString());
    if (cdsDest.BookmarkValid(mark))
        cdsDest.GotoBookmark(mark);
    m_result = names.join(u',');
    m_lblResult->setText(m_result);
    cdsSource.MergeChangeLog();
    cdsDest.MergeChangeLog();
}

void TFieldSelectorForm::btnOKClick()
{
    listsChanged();
    m_answer = m_result;
    accept();
}

void ShowFieldSelector(const TClientDataSet& aSet, const QString& aSelected, QString& aResult)
{
    TFieldSelectorForm form(aSet, aSelected);
    form.exec();
    aResult = form.answer();
}
