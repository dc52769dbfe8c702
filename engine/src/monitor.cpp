/*
 * Keeps one process-wide Monitor pointer, atomic and unowned; null means none.
 */
#include "engine/monitor.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<Monitor*> g_monitor{nullptr};
}
Monitor* monitor() { return g_monitor.load(); }
void setMonitor(Monitor* m) { g_monitor.store(m); }
}  // namespace engine
