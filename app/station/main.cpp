/*
 * Starts the station program, readying the local zone before the application object exists.
 */
#include "CalCycMoneyRuleUnt.h"
#include "KivApplication.h"
#include "LocalZone.h"
#include "StationMain.h"

int main(int argc, char* argv[])
{
    readyLocalZone();
    TKivApplication app(argc, argv);
    InstallStationServices();
    InstallCalCycMoneyScripts();
    return RunStation();
}
