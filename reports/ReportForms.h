#pragma once

// Registers the report windows with the form registry under their class names, as the main
// menu's report rows open them, and installs the reports' entries of TReportsGateway. Each
// report window adds its line as it lands; an entry of the gateway is installed only once its
// window exists. Called by the shell with its other windows.
void RegisterReportForms();
