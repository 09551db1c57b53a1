/*
 * Turns the state of a query window's controls into query arguments, and carries a grid's layout
 * and rows to and from files. TPeriodPresets writes both date-time edits and reads them back as
 * text, so the edits hold the period itself; Setup must run before a later Apply, because it
 * stores the day bounds that Apply uses. The layout functions both resolve their path through
 * ProgramFile, so that saving and restoring meet in the same file. The remaining functions keep no
 * state between calls.
 */
#include "WorkerQueueQueryWidgets.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"
#include "grid/cxGridMenuUnt.h"
#include "Exception.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace WorkerQueueQueryWidgets {
namespace {

// The text must fit kDateTimeFormat exactly; with any other text, fromString gives an invalid
// QDateTime.
QDateTime wqwMoment(const QString& aText)
{
    return QDateTime::fromString(aText, kDateTimeFormat.toString());
}

} // namespace

TPeriodPresets::TPeriodPresets(QComboBox* aPresets, QDateTimeEdit* aStart, QDateTimeEdit* aEnd)
    : m_presets(aPresets), m_start(aStart), m_end(aEnd)
{
}

void TPeriodPresets::Setup(const QString& aStart, const QString& aEnd)
{
    m_dayStart = aStart;
    m_dayEnd = aEnd;
    const bool free = HasRight(109);
    const QStringList choices = DayPresetChoices(free, HasRight(222));
    m_presets->clear();
    m_presets->addItems(choices);
    m_presets->setEnabled(!choices.isEmpty());
    m_start->setEnabled(free);
    m_end->setEnabled(free);
    // With an empty list no index is selected, yet Apply(0) below still runs, so the edits are
    // filled from preset 0 even for a user who may not choose one.
    if (!choices.isEmpty())
        m_presets->setCurrentIndex(0);
    Apply(0);
}

void TPeriodPresets::Apply(int aChoice)
{
    // The clock is read at every call, so a preset chosen again after midnight is worked out from
    // the new date.
    const TDayPresetRange r =
        DayPresetRange(aChoice, m_dayStart, m_dayEnd, Clock::currentDateTime());
    m_start->setDateTime(wqwMoment(r.Start));
    m_end->setDateTime(wqwMoment(r.End));
}

QString TPeriodPresets::StartText() const
{
    return m_start->dateTime().toString(kDateTimeFormat.toString());
}

QString TPeriodPresets::EndText() const
{
    return m_end->dateTime().toString(kDateTimeFormat.toString());
}

QDateTimeEdit* NewDateTimeEdit(const QString& aName, QWidget* aParent)
{
    auto* e = new QDateTimeEdit(aParent);
    e->setObjectName(aName);
    e->setDisplayFormat(kDateTimeFormat.toString());
    e->setCalendarPopup(true);
    // A narrow window squeezes its other controls, never the date and time.
    e->setMinimumWidth(e->sizeHint().width());
    return e;
}

QString CheckedShops(const TCheckComboBox* aShops)
{
    QStringList shops;
    for (int i = 0; i < aShops->ItemCount(); ++i)
        if (aShops->Checked(i))
            shops << aShops->ShortDescription(i);
    return TAppInfo::GetShopID(shops);
}

QString ProgramFile(const QString& aRelativePath)
{
    QString folder = stationFolder() + u'/';
    QString relative = aRelativePath;
    // Callers may write the path with backslashes: "ini\a.ini" ends as the station folder followed
    // by "/ini/a.ini".
    relative.replace(u'\\', u'/');
    return folder + relative;
}

bool RestoreGridLayout(TDataSetGrid& aGrid, const QString& aRelativePath)
{
    const QString file = ProgramFile(aRelativePath);
    // A missing file is the normal case before the first save: nothing is restored and it does not
    // count as a refusal.
    if (!QFileInfo::exists(file))
        return true;
    // Checked before the grid is touched, so an unreadable file never reaches LoadIni.
    if (TGridLayoutIni::IsReadable(file)) {
        TGridLayoutIni::LoadIni(aGrid, file);
        return true;
    }
    MsgBox(u"加载配置文件"_s + aRelativePath + u"失败，请关闭并重新打开界面！"_s,
           MB::ICONINFORMATION);
    // With the file gone, the next opening takes the missing-file path above instead of reporting
    // the same file again.
    if (!QFile::remove(file)) {
        MsgBox(u"删除配置文件"_s + aRelativePath + u"失败，请手动删除"_s, MB::ICONINFORMATION);
        windowServices().openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()).toString());
    }
    return false;
}

void SaveGridLayout(const TDataSetGrid& aGrid, const QString& aRelativePath)
{
    const QString file = ProgramFile(aRelativePath);
    try {
        QDir().mkpath(QFileInfo(file).absolutePath());
        TGridLayoutIni::SaveIni(aGrid, file);
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"SaveGridLayout "_s + aRelativePath + u": "_s + exceptionMessage(e));
    }
}

bool ExportGridToExcel(TDataSetGrid& aGrid, const QString& aDefaultName, const TChooseFile& aChoose,
                       QWidget* aParent)
{
    const QString filter = u"Excel文件(*.xls)"_s;
    const QString folder = QDir::currentPath();
    const QString file = aChoose ? aChoose(aDefaultName, filter)
                                 : QFileDialog::getSaveFileName(aParent, u"导出Excel"_s,
                                                                aDefaultName, filter);
    // A file dialog can change the working folder of the whole process. It is put back before the
    // cancel check, so both outcomes restore it.
    QDir::setCurrent(folder);
    if (file.isEmpty())
        return false;
    GridExport::toXlsx(*aGrid.model(), aGrid.visibleColumns(), file);
    return true;
}

void WidenColumnsToContents(TDataSetGrid& aGrid, int aMax)
{
    // The cells' width as the view measures them (public on the item view).
    const QAbstractItemView* view = aGrid.view();
    QHeaderView* header = aGrid.view()->horizontalHeader();
    for (const int c : aGrid.visibleColumns()) {
        // The larger of contents and caption, cut at aMax. With aMax 320, contents of 400 and a
        // caption of 90 need 320; a column already 350 wide is not below that and stays as it is.
        const int need =
            std::min(aMax, std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c)));
        if (header->sectionSize(c) < need)
            header->resizeSection(c, need);
    }
}

} // namespace WorkerQueueQueryWidgets
