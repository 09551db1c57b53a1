#pragma once

class TClientDataSet;

// The workers a worker window offers to choose from: every worker without the three choice
// rows ("男", "女", "随意"), those of the station's shop only when aAllShops is false (a
// filter: the others stay for look-ups that drop it).
void LoadChoosableWorkers(TClientDataSet& aWorkers, bool aAllShops);
