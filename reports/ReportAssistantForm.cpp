/*
 * Helps write a report formula out of dataset field names. AddCds puts the names into
 * cdsFieldName, which holds the lasting ticks; the list widget is only a filtered view that
 * Filtering rebuilds from it. Data runs both ways: a tick in the list rewrites the formula text
 * through ComposeFromTicks, and CheckContent reads the text, ticks the names it knows and colours
 * the mistakes. The flag m_filling marks changes the code itself makes to the list, so that they
 * don't come back as the user's ticks.
 */
#include "ReportAssistantForm.h"

#include "MessageBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace report_assistant_form {

// The one assistant: cleared by QPointer when it is destroyed with its owner, so that the
// next window makes a new one instead of reaching a freed one.
QPointer<TReportAssistantForm>& current()
{
    // Handed out by reference, because Open stores the new window in it.
    static QPointer<TReportAssistantForm> p;
    return p;
}

bool isOperator(QChar c)
{
    // The set serves Check twice: a piece of text holding one of these is not looked up as a name,
    // and a dataset prefix ends at one. The full stop is in it so that the piece before a quoted
    // field, such as cdsA. with its stop, is skipped.
    static const QString operators = u"[].-+*%\\/"_s;
    return operators.contains(c);
}

constexpr int kColumns = 5;

} // namespace report_assistant_form

TReportAssistantForm::TReportAssistantForm(QWidget* aOwner) : QDialog(aOwner)
{
    setObjectName(u"ReportAssistantForm"_s);
    setWindowTitle(u"报表设计助手"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(false);
    // The window is still hidden here, so Qt delivers the resize event when it is first shown; by
    // then the list that resizeEvent works on exists.
    resize(1366, 768);

    cdsFieldName.AddFieldDef(u"F_Index"_s, ftInteger);
    cdsFieldName.AddFieldDef(u"F_Name"_s, ftString, 500);
    cdsFieldName.AddFieldDef(u"F_Checked"_s, ftInteger);
    cdsFieldName.CreateDataSet();
    // Rows are walked in F_Index order, the order in which fields were added. This decides both
    // the order of the list and that of the names in a composed formula.
    cdsFieldName.SetIndexFieldNames(u"F_Index"_s);

    edtFilter = new QLineEdit(this);
    edtFilter->setObjectName(u"edtFilter"_s);
    bbtnFilter = new QPushButton(u"过滤"_s, this);
    bbtnFilter->setObjectName(u"bbtnFilter"_s);
    lblFieldCount = new QLabel(u"0"_s, this);
    lblFieldCount->setObjectName(u"lblFieldCount"_s);
    bbtnCheckContent = new QPushButton(u"校验公式"_s, this);
    bbtnCheckContent->setObjectName(u"bbtnCheckContent"_s);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    rchedtContent = new QTextEdit(this);
    rchedtContent->setObjectName(u"rchedtContent"_s);
    // Pasted text loses its formatting, so colours in the text come from CheckContent.
    rchedtContent->setAcceptRichText(false);
    // Under this policy the editor emits customContextMenuRequested instead of showing its own
    // menu; the menu built below depends on it.
    rchedtContent->setContextMenuPolicy(Qt::CustomContextMenu);
    clbSetup = new QListWidget(this);
    clbSetup->setObjectName(u"clbSetup"_s);
    clbSetup->setFlow(QListView::LeftToRight);
    clbSetup->setWrapping(true);
    clbSetup->setResizeMode(QListView::Adjust);
    clbSetup->setUniformItemSizes(true);
    clbSetup->setTextElideMode(Qt::ElideMiddle);
    // The viewport can change width while the dialog does not, for instance when the vertical
    // scroll bar appears, so its own resize events are watched as well.
    clbSetup->viewport()->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"字段名:"_s, this));
    top->addWidget(edtFilter, 1);
    top->addWidget(bbtnFilter);
    top->addWidget(new QLabel(u"字段数:"_s, this));
    top->addWidget(lblFieldCount);
    top->addStretch(1);
    top->addWidget(bbtnCheckContent);
    top->addWidget(bbtnReturn);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(rchedtContent);
    split->addWidget(clbSetup);
    split->setSizes({200, 500});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);

    connect(bbtnFilter, &QPushButton::clicked, this, [this] { Filtering(); });
    connect(edtFilter, &QLineEdit::returnPressed, this, [this] { Filtering(); });
    connect(bbtnCheckContent, &QPushButton::clicked, this, [this] { CheckContent(); });
    // Hiding keeps the window, its text and its ticks for the next Open.
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::hide);
    connect(clbSetup, &QListWidget::itemChanged, this, &TReportAssistantForm::listTicked);
    connect(rchedtContent, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(u"复制所有"_s, this, [this] {
            rchedtContent->selectAll();
            rchedtContent->copy();
        });
        menu.addAction(u"复制"_s, rchedtContent, &QTextEdit::copy);
        menu.addAction(u"粘贴"_s, rchedtContent, &QTextEdit::paste);
        menu.addAction(u"全选"_s, rchedtContent, &QTextEdit::selectAll);
        menu.exec(rchedtContent->mapToGlobal(at));
    });
    edtFilter->setFocus();
}

TReportAssistantForm::~TReportAssistantForm() = default;

// Null before the first Open and after the window was destroyed; a window that is merely hidden is
// still returned.
TReportAssistantForm* TReportAssistantForm::Current()
{
    return report_assistant_form::current();
}

TReportAssistantForm*
TReportAssistantForm::Open(QWidget* aOwner,
                           const std::function<void(TReportAssistantForm&)>& aAddDataSets)
{
    QPointer<TReportAssistantForm>& p = report_assistant_form::current();
    // Owner and field names are taken only when the window is made. While it exists, a later call
    // just brings it to the front, and aOwner and aAddDataSets go unused.
    if (!p) {
        p = new TReportAssistantForm(aOwner);
        if (aAddDataSets)
            aAddDataSets(*p);
    }
    p->showMaximized();
    p->raise();
    p->activateWindow();
    return p;
}

void TReportAssistantForm::AddCds(const TClientDataSet& aCds, const QString& aCdsName)
{
    // Numbering goes on from the rows already there: after a first dataset of 3 fields the next
    // one starts at 4.
    int index = cdsFieldName.RecordCount();
    for (int i = 0; i < aCds.FieldCount(); ++i) {
        // The double quotes are part of the stored name, as in cdsA."F_X", or "F_X" without a
        // dataset name. Check builds the same form, so the two must change together.
        const QString quoted = u'"' + aCds.Field(i)->FieldName() + u'"';
        cdsFieldName.Append();
        cdsFieldName.FieldByName(u"F_Index")->SetAsInteger(++index);
        cdsFieldName.FieldByName(u"F_Name")->SetAsString(
            aCdsName.isEmpty() ? quoted : QString(aCdsName + u'.' + quoted));
        cdsFieldName.FieldByName(u"F_Checked")->SetAsInteger(0);
        cdsFieldName.Post();
    }
    Filtering();
}

void TReportAssistantForm::Filtering()
{
    const QString filter = edtFilter->text();
    // Creating items and setting their check state emits itemChanged. Without the flag, listTicked
    // would run in mid-fill, move the row of the dataset being walked and overwrite the formula
    // text.
    m_filling = true;
    clbSetup->clear();
    int shown = 0;
    for (cdsFieldName.First(); !cdsFieldName.Eof(); cdsFieldName.Next()) {
        const QString name = cdsFieldName.FieldByName(u"F_Name")->AsString();
        if (!filter.isEmpty() && !name.contains(filter, Qt::CaseInsensitive))
            continue;
        // The constructor adds the item to the list, which then owns it; clear() above deletes
        // those of the previous fill.
        auto* item = new QListWidgetItem(name, clbSetup);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(
            cdsFieldName.FieldByName(u"F_Checked")->AsInteger() == 1 ? Qt::Checked : Qt::Unchecked);
        ++shown;
    }
    lblFieldCount->setText(QString::number(shown));
    m_filling = false;
}

void TReportAssistantForm::setChecked(const QString& aName, bool aChecked)
{
    // Locate moves the current row, so this must not be called from inside a First/Next walk over
    // cdsFieldName. A name without a row changes nothing.
    if (cdsFieldName.Locate(u"F_Name"_s, OleVariant(aName))) {
        cdsFieldName.Edit();
        cdsFieldName.FieldByName(u"F_Checked")->SetAsInteger(aChecked ? 1 : 0);
        cdsFieldName.Post();
    }
}

void TReportAssistantForm::listTicked(QListWidgetItem* /*aItem*/)
{
    if (m_filling)
        return;
    // The entries shown decide their rows; rows hidden by the filter keep their ticks.
    for (int i = 0; i < clbSetup->count(); ++i)
        setChecked(clbSetup->item(i)->text(), clbSetup->item(i)->checkState() == Qt::Checked);
    ComposeFromTicks();
}

void TReportAssistantForm::ComposeFromTicks()
{
    QStringList names;
    for (cdsFieldName.First(); !cdsFieldName.Eof(); cdsFieldName.Next())
        if (cdsFieldName.FieldByName(u"F_Checked")->AsInteger() == 1)
            names << cdsFieldName.FieldByName(u"F_Name")->AsString();
    // Replaces the whole text. Ticked rows 1 and 3 named "A" and "C" give "A"+"C", in row order
    // and not in the order of ticking; rows hidden by the filter count too, and no tick at all
    // leaves the text empty.
    rchedtContent->setPlainText(names.join(u'+'));
}

TReportAssistantForm::TCheck
TReportAssistantForm::Check(const QString& aText, const std::function<bool(const QString&)>& aKnown)
{
    using report_assistant_form::isOperator;
    TCheck out;
    // Splitting at the quotes yields the names and what stands between them: cdsA."F_X"+"F_Y"
    // gives cdsA. and F_X and + and F_Y and an empty piece. Just F_X and F_Y get past the test
    // below.
    for (const QString& piece : aText.split(u'"')) {
        if (piece.isEmpty() || std::any_of(piece.cbegin(), piece.cend(), isOperator))
            continue;
        QString name = QString(u'"' + piece + u'"');
        const qsizetype p = aText.indexOf(name);
        if (p > 0 && aText.at(p - 1) == u'.') {
            // A dataset prefix: back from before the full stop to an operator or the start.
            qsizetype from = p - 2;
            // In cdsA."F_X" the opening quote is at 5 and the stop at 4, so the walk starts at 3
            // and ends at -1; the five characters from 0 on are put before the name.
            while (from >= 0 && !isOperator(aText.at(from)))
                --from;
            name = QString(aText.mid(from + 1, p - (from + 1)) + name);
        }
        // A space is no operator, so one typed between a plus sign and the prefix was taken along
        // and has to go before the lookup.
        name = name.trimmed();
        if (aKnown(name)) {
            out.found << name;
            continue;
        }
        const qsizetype at = aText.indexOf(name);
        // A word typed without quotes isn't in the text in its quoted form, so it may count as an
        // error with nothing to colour; errors can exceed the number of red ranges.
        if (at >= 0)
            out.red.append({int(at), int(name.size())});
        ++out.errors;
    }
    // Typographic quotes don't split the text, so they are looked for separately. Each of the four
    // kinds counts once, at its first place.
    for (const QChar quote : {QChar(u'‘'), QChar(u'’'), QChar(u'”'), QChar(u'“')}) {
        const qsizetype at = aText.indexOf(quote);
        if (at >= 0) {
            out.red.append({int(at), 1});
            ++out.errors;
        }
    }
    return out;
}

int TReportAssistantForm::CheckContent()
{
    // Black first: the colours of an earlier check go.
    QTextCursor all(rchedtContent->document());
    all.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    // Merging sets the foreground alone and leaves other character formatting as it is.
    all.mergeCharFormat(black);
    rchedtContent->setFocus();

    const TCheck check = Check(rchedtContent->toPlainText(), [this](const QString& aName) {
        return cdsFieldName.Locate(u"F_Name"_s, OleVariant(aName));
    });
    for (const QString& name : check.found) {
        // The dataset row is ticked first because the filter may hide the name from the list; the
        // tick then shows at the next Filtering. Names missing from the text keep their ticks.
        setChecked(name, true);
        for (int i = 0; i < clbSetup->count(); ++i)
            if (clbSetup->item(i)->text() == name) {
                // Without the flag this tick would reach ComposeFromTicks, which would replace the
                // formula being checked.
                m_filling = true;
                clbSetup->item(i)->setCheckState(Qt::Checked);
                m_filling = false;
            }
    }
    QTextCharFormat red;
    red.setForeground(Qt::red);
    for (const auto& [start, length] : check.red) {
        QTextCursor c(rchedtContent->document());
        // The ranges are offsets into the plain text taken above and serve as document positions,
        // so the text must not change between the check and the colouring.
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        c.mergeCharFormat(red);
    }
    if (check.errors > 0)
        MsgBox(u"经检测，有【 %1 】处错误！"_s.arg(check.errors), MB::ICONINFORMATION);
    return check.errors;
}

void TReportAssistantForm::resizeEvent(QResizeEvent* aEvent)
{
    QDialog::resizeEvent(aEvent);
    updateColumns();
}

bool TReportAssistantForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == clbSetup->viewport() && aEvent->type() == QEvent::Resize)
        updateColumns();
    // The event is only observed; the base class decides, so the viewport still handles its own
    // resize.
    return QDialog::eventFilter(aWatched, aEvent);
}

// Five columns across whatever width the list has.
void TReportAssistantForm::updateColumns()
{
    // Four pixels are held back before dividing: a viewport of 1004 gives cells of 200. The
    // minimum of 80 takes over below 404, where fewer than five cells fit in a row.
    const int width =
        qMax(80, (clbSetup->viewport()->width() - 4) / report_assistant_form::kColumns);
    const QSize grid(width, clbSetup->fontMetrics().height() + 8);
    // A new grid size lays the list out again, which can resize the viewport and lead back here;
    // the comparison ends that circle.
    if (clbSetup->gridSize() != grid)
        clbSetup->setGridSize(grid);
}
