// Compiles every interface header on its own, so each stays self-contained.
#include "core/KVSBaseAudioProcessor.h"
#include "core/KVSBaseEditor.h"
#include "core/KVSBaseParametersController.h"
#include "core/KVSHostTimeInfo.h"
#include "core/KVSMasterAudioProcessor.h"
#include "core/KVSMasterController.h"
#include "core/KVSParameterIds.h"
