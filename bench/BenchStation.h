#pragma once

#include "AppInfo.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"

#include <memory>

// A back-office window's station: the administrator, holding every right, at a station of shop
// 001 whose files live in aFolder, with its shared data modules over the benchmark's server.
inline std::unique_ptr<TSharedDataModules> adminStationOfShop001(const QString& aFolder)
{
    using namespace Qt::StringLiterals;
    gShopID = u"001"_s;
    gShopList = u"'001'"_s;
    gUserName = u"admin"_s;
    gPopedomValue = QString(400, u'6');
    windowServices().programFolder = [aFolder] { return aFolder; };
    return std::make_unique<TSharedDataModules>(aFolder);
}
