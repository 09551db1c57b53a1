/*
 * Keeps one process-wide factory for the order entry window and calls it on every request, so
 * reusing a single window is the factory's task. The recording double installs itself as that
 * factory and restores the former one when destroyed.
 */
#include "OrderEntryGateway.h"

#include "Log4Kiv.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace OrderEntryGateway {

TOrderEntryGateway::Factory& factory()
{
    static TOrderEntryGateway::Factory f;
    return f;
}

} // namespace OrderEntryGateway

IOrderEntryWindow* TOrderEntryGateway::Window()
{
    if (!OrderEntryGateway::factory()) {
        LogInfo(u"录单窗口尚未接入"_s);
        return nullptr;
    }
    return OrderEntryGateway::factory()();
}

void TOrderEntryGateway::Show(IOrderEntryWindow& aWindow)
{
    aWindow.Window().show();
    aWindow.Window().raise();
}

void TOrderEntryGateway::Install(Factory aFactory)
{
    OrderEntryGateway::factory() = std::move(aFactory);
}

bool TOrderEntryGateway::IsInstalled()
{
    return bool(OrderEntryGateway::factory());
}

// The former factory is copied before Install overwrites it, so doubles that overlap must end in
// reverse order.
TRecordingOrderEntry::TRecordingOrderEntry() : m_saved(OrderEntryGateway::factory())
{
    TOrderEntryGateway::Install([this] { return this; });
}

TRecordingOrderEntry::~TRecordingOrderEntry()
{
    TOrderEntryGateway::Install(std::move(m_saved));
}

void TRecordingOrderEntry::SetTile(bool aIsRoom, const QString& aTileID)
{
    // The + binds before <<, so room 8 gives the single entry "SetTile:room:8".
    Calls << (aIsRoom ? u"SetTile:room:"_s : u"SetTile:hand:"_s) + aTileID;
}

bool TRecordingOrderEntry::SetReceiveID(const QString& aReceiveID)
{
    Calls << u"SetReceiveID:"_s + aReceiveID;
    m_receiveID = aReceiveID;
    return true;
}

void TRecordingOrderEntry::SetCallBack(std::function<void()> aCallBack)
{
    Calls << u"SetCallBack"_s;
    CallBack = std::move(aCallBack);
}

bool TRecordingOrderEntry::ModifyReceiveInfo()
{
    Calls << u"ModifyReceiveInfo:"_s + m_receiveID;
    return true;
}

QWidget& TRecordingOrderEntry::Window()
{
    // Built on demand because a QWidget needs a QApplication, which tests not asking for the
    // window can do without.
    if (!m_window)
        m_window = std::make_unique<QWidget>();
    return *m_window;
}
