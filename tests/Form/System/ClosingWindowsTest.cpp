/*
 * Runs a list of windows one after another through show, close and destruction while the program
 * folder refuses writes. The window services, the log writer and the message window are replaced
 * first, so whatever a window does on its way out lands in a string list or a recorder. After the
 * loop the test reads both: the recorder has to be empty, and the list has to name the two saves
 * that could not be made. The log writer refers to locals of the test, so it is taken away before
 * they go out of scope.
 */
#include "AfficheFrm.h"
#include "BalloonHint.h"
#include "BaseFrm.h"
#include "ChangePrimaryKeyFrm.h"
#include "CheckComboBox.h"
#include "DataWatingFrm.h"
#include "FieldSelectorFrm.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "Kiv.Message.Alert.h"
#include "MsgFrm.h"
#include "OKCANCL2.h"
#include "SearchFrm.h"
#include "ServerOnlineFrm.h"
#include "System/GetLocalDataFrm.h"
#include "System/TcpClientFrm.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// A station folder nobody can write to, as when the station is started from one. Root
// writes through a read-only folder's permissions, so for root the folder lies under a
// regular file instead, where nothing can be made either.
class UnwritableFolder
{
public:
    UnwritableFolder()
    {
        const QString folder = m_dir.filePath(u"station"_s);
        QDir().mkdir(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        m_readOnly = folder;
        // Permission bits alone don't tell whether this user is held back, so a real attempt to
        // create a file decides which of the two paths is used.
        QFile probe(folder + u"/probe"_s);
        if (!probe.open(QIODevice::WriteOnly)) {
            m_path = folder;
            return;
        }
        probe.close();
        probe.remove();
        QFile plain(m_dir.filePath(u"plain"_s));
        if (plain.open(QIODevice::WriteOnly))
            plain.write("not a folder");
        // With "plain" being a regular file, neither "plain/station" nor anything below it can be
        // created, whatever rights the user has.
        m_path = m_dir.filePath(u"plain/station"_s);
    }
    ~UnwritableFolder()
    {
        // Members are destroyed after this body, so the folder is writable again by the time m_dir
        // removes its tree. m_readOnly is set on both branches of the constructor, m_path may name
        // the other place.
        QFile::setPermissions(m_readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_readOnly;
    QString m_path;
};

// A window with a grid and its menu pool, freed before the grid as the windows do.
class GridWindow : public TBaseForm
{
public:
    explicit GridWindow(TClientDataSet* aData)
    {
        setObjectName(u"MemberForm"_s);
        auto* grid = new TDataSetGrid(aData, this);
        grid->setObjectName(u"cxGrid1"_s);
        m_pool = std::make_unique<TcxGridMenuPool>(grid, true, true);
    }

private:
    // Members go before the QWidget base deletes its children, so the pool is freed while the grid
    // it points to is still alive.
    std::unique_ptr<TcxGridMenuPool> m_pool;
};

std::unique_ptr<TClientDataSet> baseList()
{
    auto cds = std::make_unique<TClientDataSet>();
    cds->AddFieldDef(u"F_ID"_s, ftString, 10);
    cds->AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    cds->AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
    cds->AddFieldDef(u"F_AVAILABLE"_s, ftInteger);
    cds->CreateDataSet();
    cds->AppendRecord({u"1"_s, u"足三里"_s, 1, 1});
    // Merging makes the appended row part of the original data, so the list starts without pending
    // changes.
    cds->MergeChangeLog();
    return cds;
}

} // namespace

TEST(ClosingWindows, EveryWindowClosesInAFolderNobodyCanWriteToAndLogsWhatItCouldNotSave)
{
    // Declared before the services, because the programFolder callback holds a reference to it and
    // must not outlive it.
    const UnwritableFolder folder;
    TScopedWindowServices services;
    services->programFolder = [&] { return folder.path(); };
    QTemporaryDir logDir;
    TKivLogger::InitSynLog(logDir.filePath(u"log"_s), logDir.path());
    // Guards the list below: the writer takes it for each line, and the checks at the end take it
    // before reading.
    std::mutex mutex;
    QStringList logged;
    TKivLogger::SetCustomWriter([&](const QString& line) {
        std::lock_guard lock(mutex);
        logged << line;
    });
    RecordingMsgForm windows;
    const auto data = baseList();

    // Factories instead of finished windows, so each one is built after the replacements are in
    // place and is gone before the next is made. The grid and field selector entries borrow the
    // data set, which outlives the loop.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> all[] = {
        {"grid", [&] { return std::make_unique<GridWindow>(data.get()); }},
        {"affiche",
         [] {
             auto bar = std::make_unique<TAfficheForm>();
             bar->SetIniFileName(u"Affiche.ini"_s);
             return bar;
         }},
        {"base", [] { return std::make_unique<TBaseForm>(); }},
        {"balloon", [] { return std::make_unique<TBalloonHint>(); }},
        {"primary key", [] { return std::make_unique<TChangePrimaryKeyForm>(); }},
        {"check combo", [] { return std::make_unique<TCheckComboBox>(); }},
        {"waiting", [] { return std::make_unique<TDataWatingForm>(); }},
        {"field selector",
         [&] { return std::make_unique<TFieldSelectorForm>(*data, u"足三里"_s); }},
        {"input box",
         [] {
             return std::make_unique<TInputBoxDialog>(nullptr, u"输入"_s, QStringList{u"值"_s},
                                                      QStringList{QString()}, InputBoxOptions{});
         }},
        {"alert", [] { return std::make_unique<TAlertWindow>(u"提示"_s, u"内容"_s); }},
        {"message", [] { return std::make_unique<TMsgForm>(); }},
        {"connection state", [] { return std::make_unique<TOKRightDlg>(); }},
        {"search", [] { return std::make_unique<TSearchFrame>(); }},
        {"server online", [] { return std::make_unique<TServerOnlineForm>(); }},
        {"download", [&] { return std::make_unique<TGetLocalDataForm>(nullptr, folder.path()); }},
        {"relay console", [] { return std::make_unique<TTcpClientForm>(); }},
    };
    for (const auto& [name, make] : all) {
        // Puts the entry's name, such as "grid", into the message of a failure raised during this
        // round.
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> window = make();
        window->show();
        window->close();
        // Closing a widget need not destroy it. Freeing it here runs its destructor while the log
        // writer is still listening.
        window.reset();
    }
    TKivLogger::SetCustomWriter({});
    TKivLogger::CloseSynLog();

    // Nothing reached the user: a window that goes away has nobody to tell.
    EXPECT_TRUE(windows.shown().isEmpty());
    std::lock_guard lock(mutex);
    // One line exactly for each failed save: none would mean the failure was swallowed, two that
    // it was reported twice.
    EXPECT_EQ(logged.filter(u"TcxGridMenuPool::SaveIni"_s).size(), 1) << logged.join(u'\n').toStdString();
    EXPECT_EQ(logged.filter(u"TAfficheForm font"_s).size(), 1) << logged.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(folder.path() + u"/GridIni"_s));
}
