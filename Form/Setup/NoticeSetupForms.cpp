#include "NoticeSetupForms.h"

#include "FileEdiTFrm.h"
#include "FormRegistry.h"
#include "NoticeFrm.h"
#include "SystemSetupFrm.h"
#include "UpdateParameterFrm.h"

void RegisterNoticeSetupForms()
{
    TFormRegistry::RegisterOnce<TSystemSetupForm>();
    TFormRegistry::RegisterOnce<TUpdateParameterForm>();
    TFormRegistry::RegisterOnce<TNoticeBrowseForm>();
    TFormRegistry::RegisterOnce<TFileEdiTForm>();
}
