#pragma once

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariant>

// The caption of room extension screen aScreen (1 to 3): the maker's service line and the
// screen's number, the one text by which the main window and the command name the screen.
QString RoomMonitorCaption(int aScreen);

// The main window's command surface as data: what every command checks, which window it
// opens and how, and where its items and buttons sit. The dispatcher runs the rows; the
// main window builds its menus, popups and buttons from them.

enum class TLinkCheck : quint8
{
    None,
    Local, // the local server link
    Remote // the local link, then the server's link to the remote server
};

enum class TCommandShape : quint8
{
    None,   // the item has no command
    Modal,  // created, preset, shown modally, freed
    Single, // one instance, shown modelessly, freed (or hidden when kept) on close
    Choice, // a parameter chooses between two windows
    Popup,  // opens a popup menu at the cursor
    Coded   // the main window's own code (a handler installed on the dispatcher)
};

enum class TFormOwner : quint8
{
    None,
    Main,
    Application
};

enum class TFormState : quint8
{
    Unchanged,
    Normal,
    Maximised
};

// One value set on a window before it is shown: a property ("AutoID"), a property of a
// named child ("chkSendTime.checked") or a method call ("LoadDataSource()", with value as
// its one argument when valid). fromItemCaption takes the value from the item's caption
// at the moment the command runs.
struct TFormPreset
{
    QByteArray name;
    QVariant value;
    bool fromItemCaption = false;
};

struct TFormBranch
{
    QString formClass;
    bool modal = true;
    TFormOwner owner = TFormOwner::None;
    TFormState state = TFormState::Unchanged;
    bool kept = false; // a single window that only hides when closed
    QList<TFormPreset> presets;
};

struct TMainCommand
{
    QString handler;
    TLinkCheck link = TLinkCheck::None;
    QString linkAction;
    QList<int> rights;         // tested in this order, each with its message
    bool silentRights = false; // tested without a message
    TCommandShape shape = TCommandShape::None;
    TFormBranch form;  // the window; for a choice, the one when the condition holds
    TFormBranch other; // a choice's window when the condition does not hold
    QString condition; // a choice's parameter (see TMainCommands::ConditionHolds)
    QString popup;     // a popup's menu
    QString opener;    // the shared opener the row stands for, when it does
};

enum class TMenuKind : quint8
{
    Item,
    Submenu,
    Separator
};

// One item of the menu bar or of a popup. parent is the top-level menu, the submenu or the
// popup it sits in (empty: a top-level entry of the menu bar).
struct TMenuEntry
{
    QString item;
    QString parent;
    QString caption;
    QString handler;
    TMenuKind kind = TMenuKind::Item;
    bool hidden = false;
    bool disabled = false;
    QString action; // the action the item is bound to, when it has one
    QKeySequence shortcut;
};

struct TButtonEntry
{
    QString button;
    QString handler;
    QString caption;
};

// An action of the action list (QAction in the main window) with its category.
struct TActionEntry
{
    QString action;
    QString category;
    QString handler; // empty: no handler
    QKeySequence shortcut;
};

class TMainCommands
{
public:
    TMainCommands() = delete;

    static const QList<TMainCommand>& Commands();
    static const TMainCommand* Find(const QString& aHandler);
    static const QList<TMenuEntry>& Menus();
    static const QList<TButtonEntry>& Buttons();
    static const QList<TActionEntry>& Actions();
    // The top-level entries of the menu bar and the popups, in order.
    static const QStringList& TopLevel();
    static const QStringList& Popups();

    // A choice's parameter at this moment ("IsUseVODMode|IsUseRoomStateWithFilter": any).
    static bool ConditionHolds(const QString& aCondition);
    // Every form class a row names.
    static QStringList FormClasses();
    // The properties and methods (with "()") the rows preset on a form class, child
    // properties left out.
    static QList<QByteArray> PresetNames(const QString& aFormClass);
    // Problems of the table itself, empty when it is sound.
    static QStringList Integrity();
};

// The management codes of the IP camera settings, kept in System.ini [IPCamera]
// ManageCode1/ManageCode2 as "salt:digest" (SHA-256 of salt and code, hex), never in clear.
class TManageCode
{
public:
    TManageCode() = delete;
    static QString Stored(const QString& aCode, const QString& aSalt);
    // True when aStored is set and aTyped is its code.
    static bool Matches(const QString& aStored, const QString& aTyped);
};
