#pragma once
// Gives device objects their key-assignment runtime: fills a device
// services' runtime factory with QvOTFProcessor.

#include "engine/devices/QvDeviceServices.h"

void installOTFProcessor(QvDeviceServices &services);
