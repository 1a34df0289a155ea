#include "testing/configurator-fakes/QvRecordingOperationDelegate.h"
