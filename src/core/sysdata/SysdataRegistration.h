#pragma once

// Registers the system data list SDAT as a fixed list of the root.
void RegisterSysdataListKinds();
