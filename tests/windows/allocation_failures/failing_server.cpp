// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/allocation_failures/failing_server.h"

#include <cstdlib>

namespace {

// Loads the DLL that an environment variable names and looks up the entry points the tests call.
// The constructor reports nothing itself: it stops at the first stage that fails and leaves the
// later pointers null, and ready() and error() read that state afterwards.
template <typename Entry>
void Resolve(const PluginModule& module, const char* name, Entry& entry) {
    // Entry is deduced from the field, so the field's declared type must match the export's
    // signature and calling convention.
    entry = reinterpret_cast<Entry>(module.ExportNamed(name));
}

}  // namespace

FailingServer::FailingServer() {
    const char* path = std::getenv("QEL_FAILING_DECODERS_PATH");
    if (path == nullptr) return;
    module = std::make_unique<PluginModule>(path);
    if (!module->loaded()) return;
    Resolve(*module, "DllRegisterServer", registerServer);
    Resolve(*module, "DllUnregisterServer", unregisterServer);
    Resolve(*module, "DllInstall", install);
    Resolve(*module, "DllGetClassObject", getClassObject);
    Resolve(*module, "DllCanUnloadNow", canUnloadNow);
    Resolve(*module, "QelFailAllocationAfter", failAllocationAfter);
    Resolve(*module, "QelStopFailingAllocations", stopFailingAllocations);
}

bool FailingServer::ready() const {
    return module && module->loaded() && registerServer && unregisterServer && install && getClassObject &&
           canUnloadNow && failAllocationAfter && stopFailingAllocations;
}

std::string FailingServer::error() const {
    // Follows the constructor's stages in order. The last message is reached by elimination, so it
    // has meaning only while ready() is false.
    if (!module) return "QEL_FAILING_DECODERS_PATH names no DLL";
    if (!module->loaded()) return module->error();
    return "an export is missing: is this the test flavour of qelDecoders.dll?";
}
