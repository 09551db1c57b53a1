/*
 * Builds the controls and small helpers that several windows have in common: pick lists filled
 * from datasets, grid cell lookup, button lines and the appending of a coupon row. Pick lists
 * store the trimmed F_ID as item data behind a readable text, and SelectOrKeepCode later finds an
 * item by that data. The button lines come back as structs of pointers, and the calling window
 * connects the buttons that are still unwired.
 */
#include "CardTypeWindowParts.h"

#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

QComboBox*
CardTypeWindowParts::SharedChoices(TClientDataSet* aRows,
                                   const std::function<QString(const TClientDataSet&)>& aShown,
                                   QWidget* aParent)
{
    auto* c = new QComboBox(aParent);
    FillChoices(c, aRows, aShown);
    return c;
}

void CardTypeWindowParts::FillChoices(QComboBox* aBox, TClientDataSet* aRows,
                                      const std::function<QString(const TClientDataSet&)>& aShown,
                                      bool aKeepFilter)
{
    // Clearing also drops the selection, so a window that refills a box has to select its value
    // again. With a null or closed list only the blank item remains.
    aBox->clear();
    aBox->addItem(QString(), QString());
    if (!aRows || !aRows->Active())
        return;
    TClientDataSet walk;
    // The clone has its own cursor, so walking it leaves the current row of aRows where it was.
    // The second argument resets the clone's filter, hence the negation of aKeepFilter.
    walk.CloneCursor(aRows, !aKeepFilter);
    for (walk.First(); !walk.Eof(); walk.Next())
        aBox->addItem(aShown(walk), walk.FieldByName(u"F_ID"_s)->AsString().trimmed());
}

namespace {

// A column the dataset lacks reads as empty text, so the choice texts can be built from lists with
// differing layouts.
QString cardTypePartsText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

// A null amount gives empty text rather than a zero, which would read as a real price.
QString cardTypePartsMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency().toString() : QString();
}

} // namespace

QString CardTypeWindowParts::CouponTypeChoice(const TClientDataSet& aRow)
{
    const QString worth =
        cardTypePartsText(aRow, u"F_FACTORTYPE") == u"1"_s ? u"折扣"_s : u"金额"_s;
    // simplified() closes the gaps that empty parts leave: id 7, name "ABC", factor type 1 and a
    // null F_MONEY give "7 ABC 折扣".
    return QStringList({cardTypePartsText(aRow, u"F_ID"), cardTypePartsText(aRow, u"F_NAME"), worth,
                        cardTypePartsMoney(aRow, u"F_MONEY")})
        .join(u' ')
        .simplified();
}

QString CardTypeWindowParts::GoodsChoice(const TClientDataSet& aRow)
{
    // F_ShowID is preferred, and F_ID stands in when it is blank or the column is absent.
    QString code = cardTypePartsText(aRow, u"F_ShowID");
    if (code.isEmpty())
        code = cardTypePartsText(aRow, u"F_ID");
    return QStringList(
               {code, cardTypePartsText(aRow, u"F_NAME"), cardTypePartsMoney(aRow, u"F_PRICE")})
        .join(u' ')
        .simplified();
}

void CardTypeWindowParts::SelectOrKeepCode(QComboBox* aBox, const QString& aCode)
{
    // The code is compared as given, while FillChoices stores trimmed ids. An empty code finds the
    // blank first item of a box filled there.
    int i = aBox->findData(aCode);
    if (i < 0) {
        aBox->addItem(aCode, aCode);
        i = aBox->count() - 1;
    }
    aBox->setCurrentIndex(i);
}

QString CardTypeWindowParts::FilterQuoted(const QString& aText)
{
    // Inner quotes are doubled so that they do not end the literal: O'Neil becomes 'O''Neil'.
    return u'\'' + QString(aText).replace(u'\'', u"''"_s) + u'\'';
}

QString CardTypeWindowParts::CurrentCell(const TDataSetGrid* aGrid, int aColumn)
{
    const TDataSetModel* model = aGrid->model();
    if (model->rowCount() == 0)
        return QString();
    const QModelIndex current = aGrid->view()->currentIndex();
    return model->cellText(current.isValid() ? current.row() : 0, aColumn);
}

bool CardTypeWindowParts::SelectCell(TDataSetGrid* aGrid, int aColumn, const QString& aText)
{
    // The comparison is on the displayed cell text and must match exactly. When no row matches,
    // the current row is left as it was.
    TDataSetModel* model = aGrid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->cellText(r, aColumn) == aText) {
            aGrid->view()->setCurrentIndex(model->index(r, aColumn));
            return true;
        }
    return false;
}

// The buttons are returned unconnected; the shop box and the stopped tick box are made by the
// caller and only placed here.
CardTypeWindowParts::TBrowseBar CardTypeWindowParts::AddBrowseBar(QWidget* aForm, QBoxLayout* aRoot,
                                                                  const QString& aEditCaption,
                                                                  QLineEdit* aShop,
                                                                  QCheckBox* aStopped)
{
    TBrowseBar bar;
    auto* line = new QHBoxLayout;
    bar.Add = new QPushButton(u"新增(&A)"_s, aForm);
    bar.Edit = new QPushButton(aEditCaption, aForm);
    bar.Remove = new QPushButton(u"删除(&D)"_s, aForm);
    bar.Refresh = new QPushButton(u"刷新(&F)"_s, aForm);
    for (QWidget* w : std::initializer_list<QWidget*>{bar.Add, bar.Edit, bar.Remove, bar.Refresh})
        line->addWidget(w);
    line->addWidget(new QLabel(u"店号"_s, aForm));
    line->addWidget(aShop);
    line->addWidget(aStopped);
    line->addStretch();
    aRoot->addLayout(line);
    return bar;
}

// Only the close button is wired here. The caller connects Save and decides when the hidden notice
// is shown.
CardTypeWindowParts::TSaveLine CardTypeWindowParts::AddSaveLine(QDialog* aForm, QBoxLayout* aRoot)
{
    TSaveLine line;
    auto* buttons = line.Buttons = new QHBoxLayout;
    line.Saved = new QFrame(aForm);
    (new QHBoxLayout(line.Saved))->addWidget(new QLabel(u"恭喜,保存成功"_s, line.Saved));
    line.Saved->hide();
    buttons->addWidget(line.Saved);
    buttons->addStretch();
    line.Save = new QPushButton(u"保存(&S)"_s, aForm);
    line.Save->setObjectName(u"bbtnSave"_s);
    line.Close = new QPushButton(u"关闭(&C)"_s, aForm);
    buttons->addWidget(line.Save);
    buttons->addWidget(line.Close);
    aRoot->addLayout(buttons);
    QObject::connect(line.Close, &QPushButton::clicked, aForm, &QDialog::reject);
    return line;
}

void CardTypeWindowParts::AppendPackageCoupon(TClientDataSet& aRows, TClientDataSet& aTypes,
                                              const TClientDataSet& aPackage, int& aCounter,
                                              const QString& aTicketTypeID, int aAmount)
{
    aRows.Append();
    // The key is temporary and differs for successive rows because the counter moves on: starting
    // at -10000, the first row gets "-10000" and the next "-9999".
    aRows.FieldByName(u"F_ID")->SetAsString(QString::number(aCounter++));
    aRows.FieldByName(u"F_TicketTypeID")->SetAsString(aTicketTypeID);
    aRows.FieldByName(u"F_Amount")->SetAsInteger(aAmount);
    TField* name = aRows.FindField(u"F_NAME");
    // The name is a display copy, filled only when aRows has that column and the type is found.
    // Locate moves the current row of aTypes.
    if (name && aTypes.Active() && aTypes.Locate(u"F_ID"_s, OleVariant(aTicketTypeID)))
        name->SetAsString(aTypes.FieldByName(u"F_NAME")->AsString());
    // The link is taken from the current row of aPackage, so the package row must exist before its
    // coupons are appended.
    aRows.FieldByName(u"F_PackageTicketID")->SetAsString(aPackage.FieldByName(u"F_ID")->AsString());
    aRows.Post();
}
