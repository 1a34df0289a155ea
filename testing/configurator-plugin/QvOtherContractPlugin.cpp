#include "testing/configurator-plugin/QvOtherContractPlugin.h"
