/*
 * Holds the process-wide replace policy for conversions in an atomic, starting as Ask.
 */
#include "project/ContainerConversion.h"

#include <atomic>

namespace {
std::atomic<ConversionReplace> g_policy {ConversionReplace::Ask};
}  // namespace

void SetConversionReplace(ConversionReplace policy) { g_policy = policy; }

ConversionReplace GetConversionReplace() { return g_policy; }
