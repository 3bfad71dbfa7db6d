/*
 * Keeps the process-wide list of modules that resources are looked up in, and loads dialog
 * templates, cursors and icons from the first module that has them. One locked state holds three
 * lists: extension modules registered by libraries, the resource chain, and an optional resource
 * source that takes the program's place as first module. SearchOrder snapshots them under the lock
 * into the order every lookup follows: resource source, program module, then the chain, with nulls
 * and duplicates dropped.
 */
#include "framework/Module.h"

#include "Internal.h"

#include <algorithm>
#include <vector>

namespace {

// Process-wide module state. Libraries register from DllMain, possibly on any thread,
// so the lists are guarded; lookups copy the chain before touching resources.
struct ModuleState {
    SRWLOCK lock = SRWLOCK_INIT;
    std::vector<HINSTANCE> extensionModules;   // registered, in registration order
    std::vector<HINSTANCE> chain;              // added to the resource chain, in order
    HINSTANCE resourceSource = nullptr;        // null: the program's module
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

class ExclusiveLock {
public:
    explicit ExclusiveLock(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK& m_lock;
};

// The modules to search, in order, without duplicates.
std::vector<HINSTANCE> SearchOrder() {
    ModuleState& state = State();
    // Reads take the same exclusive lock as writes.
    ExclusiveLock guard(state.lock);
    std::vector<HINSTANCE> order;
    auto add = [&order](HINSTANCE module) {
        if (module && std::find(order.begin(), order.end(), module) == order.end()) order.push_back(module);
    };
    add(state.resourceSource);
    add(FwGetInstanceHandle());
    // Example: with the resource source unset, program P and chain [A, P, B], the order is [P, A,
    // B].
    for (HINSTANCE module : state.chain) add(module);
    return order;
}

}  // namespace

std::vector<HINSTANCE> FwModuleSearchOrder() { return SearchOrder(); }

bool FwRegisterExtensionModule(HINSTANCE module) {
    if (!module) return false;
    ModuleState& state = State();
    ExclusiveLock guard(state.lock);
    // Registering a module twice returns false and keeps one entry.
    if (std::find(state.extensionModules.begin(), state.extensionModules.end(), module) != state.extensionModules.end())
        return false;
    state.extensionModules.push_back(module);
    return true;
}

void FwUnregisterExtensionModule(HINSTANCE module) {
    if (!module) return;
    ModuleState& state = State();
    ExclusiveLock guard(state.lock);
    auto& ext = state.extensionModules;
    ext.erase(std::remove(ext.begin(), ext.end(), module), ext.end());
    // The module also leaves the chain and stops being the resource source, so later lookups never
    // reach it.
    state.chain.erase(std::remove(state.chain.begin(), state.chain.end(), module), state.chain.end());
    if (state.resourceSource == module) state.resourceSource = nullptr;
}

bool FwAddToResourceChain(HINSTANCE module) {
    if (!module) return false;
    ModuleState& state = State();
    ExclusiveLock guard(state.lock);
    if (std::find(state.chain.begin(), state.chain.end(), module) != state.chain.end()) return false;
    state.chain.push_back(module);
    return true;
}

bool FwIsInResourceChain(HINSTANCE module) {
    ModuleState& state = State();
    ExclusiveLock guard(state.lock);
    return module && std::find(state.chain.begin(), state.chain.end(), module) != state.chain.end();
}

HINSTANCE FwGetInstanceHandle() { return GetModuleHandleW(nullptr); }

HINSTANCE FwGetResourceHandle() {
    ModuleState& state = State();
    ExclusiveLock guard(state.lock);
    return state.resourceSource ? state.resourceSource : FwGetInstanceHandle();
}

HINSTANCE FwSetResourceHandle(HINSTANCE module) {
    ModuleState& state = State();
    ExclusiveLock guard(state.lock);
    HINSTANCE previous = state.resourceSource ? state.resourceSource : FwGetInstanceHandle();
    // The program's own module is stored as null, so lookups keep following the program. The
    // return is the previous effective handle.
    state.resourceSource = (module == FwGetInstanceHandle()) ? nullptr : module;
    return previous;
}

HINSTANCE FwFindResourceModule(LPCWSTR name, LPCWSTR type) {
    if (!name || !type) return nullptr;
    for (HINSTANCE module : SearchOrder()) {
        // Returns the first module in search order that has the resource.
        if (FindResourceW(module, name, type)) return module;
    }
    return nullptr;
}

const DLGTEMPLATE* FwLoadDialogTemplate(LPCWSTR name, HINSTANCE* module) {
    if (module) *module = nullptr;
    HINSTANCE found = FwFindResourceModule(name, MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    if (!found) return nullptr;
    // Looked up again in the chosen module to get the handle for loading.
    HRSRC info = FindResourceW(found, name, MAKEINTRESOURCEW(5));
    HGLOBAL data = info ? LoadResource(found, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    // A resource smaller than the fixed header is rejected; *module stays null on every failure.
    if (!bytes || SizeofResource(found, info) < sizeof(DLGTEMPLATE)) return nullptr;
    if (module) *module = found;
    return static_cast<const DLGTEMPLATE*>(bytes);
}

HCURSOR FwLoadCursor(LPCWSTR name) {
    HINSTANCE module = FwFindResourceModule(name, MAKEINTRESOURCEW(12) /* RT_GROUP_CURSOR */);
    if (!module) return nullptr;
    return static_cast<HCURSOR>(LoadImageW(module, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HICON FwLoadIcon(LPCWSTR name, int width, int height) {
    HINSTANCE module = FwFindResourceModule(name, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    if (!module) return nullptr;
    // Default size only: a shared icon that must not be destroyed. Explicit sizes give a private
    // copy.
    UINT flags = (width == 0 && height == 0) ? (LR_DEFAULTSIZE | LR_SHARED) : 0;
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, width, height, flags));
}
