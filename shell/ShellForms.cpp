#include "ShellForms.h"

#include "AbouTFrm.h"
#include "DownloadLogViewerFrm.h"
#include "TempLoginFrm.h"
#include "TestFrm.h"

#include "CashPro/CashProFrm.h"
#include "FormRegistry.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/PopRoomCallFrm.h"
#include "Receive/GratistConsumeEdiTFrm.h"
#include "System/TcpClientFrm.h"

using namespace Qt::StringLiterals;

namespace shellFormsParts {

template <class Form>
void registerOnce(const QString& aClassName)
{
    if (!TFormRegistry::IsRegistered(aClassName))
        TFormRegistry::RegisterClass<Form>(aClassName);
}

} // namespace shellFormsParts

void RegisterShellForms()
{
    shellFormsParts::registerOnce<TAbouTForm>(u"TAbouTForm"_s);
    shellFormsParts::registerOnce<TDownloadLogViewerForm>(u"TDownloadLogViewerForm"_s);
    shellFormsParts::registerOnce<TTestForm>(u"TTestForm"_s);
    shellFormsParts::registerOnce<TTcpClientForm>(u"TTcpClientForm"_s);
    shellFormsParts::registerOnce<TRoomStateWithFilterForm>(u"TRoomStateWithFilterForm"_s);
    shellFormsParts::registerOnce<TPopRoomCallForm>(u"TPopRoomCallForm"_s);
    shellFormsParts::registerOnce<TGratistConsumeEdiTForm>(u"TGratistConsumeEdiTForm"_s);
    // Order entry asks another user's one-time authorisation through the
    // shell's window (it cannot reach the shell itself).
    if (!TCashProForm::TempAuthorization())
        TCashProForm::TempAuthorization() = [](int aPopedom, const QString& aFromForm,
                                               const QString& aSummary) {
            return RequestTempAuthorization(aPopedom, aFromForm, aSummary, true);
        };
}
