#pragma once
// Per-user settings of the product: the numeric settings addressed by an index (hints 73, zoom
// 75, see KVSParameterIds.h) and the names of the other values kept beside them. They live in the
// user's settings store (platform/SettingsStore.h: ~/.config/Korvalis-works/KVSOstrel.settings).
// UI thread and module start-up only.
//
// A numeric setting is the 4 bytes of an IEEE single-precision float, little-endian, under the
// name "KVSOstrel: <index>"; valid values lie in 0..1.

// Names of the values beside the numeric settings.
constexpr const char* kSettingsMemoName = "MemoA";            // preset memo (Copy/Paste)
constexpr const char* kSettingsManualPathName = "ManualPath"; // user manual, a string

// The value name of a numeric setting ("KVSOstrel: 75"); out holds at least 32 characters.
void getSettingValueName(int index, char* out);

// Reads setting `index` into *value when the stored float lies in 0..1; otherwise (missing store
// or value, a value that is not 4 bytes long, a number outside 0..1 or NaN) *value keeps what the
// caller put there. Creates nothing. Answers 0 when the store could be read, else the store's
// status code (ostrel::platform::SettingsStatus).
int readRegistrySetting(int index, double* value);

// Stores `value` as a float (not limited) under setting `index`, creating the store when it is
// missing. Answers 0, or the store's status code when nothing was written.
int writeRegistrySetting(int index, double value);
