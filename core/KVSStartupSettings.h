#pragma once
// Module-wide settings read from the settings store when the module loads: the zoom new editors
// start from and the hints (tooltips) switch. Written and read on the UI thread only.

// Zoom in percent that a new preset manager starts from; updated whenever a zoom is stored.
extern int gZoomPercent;
// 1 when tooltips are shown; written back to the settings by the preset manager's destructor.
extern int gHintsEnabled;

// Reads settings 75 (zoom x 0.1) and 73 (hints) into the two globals. Runs once at module load;
// callable again (tests point the settings store at a temporary home first).
void loadStartupSettings();
